// Sizes for the core: pictures from their files, texts as SDL2_ttf lays them out.
#pragma once

#include "engine/core/metrics.h"
#include "engine/core/text.h"
#include "engine/sdl/image_store.h"
#include "engine/sdl/text_shaper.h"

namespace engine::sdl {

class SdlMetrics : public Metrics {
 public:
  SdlMetrics(ImageStore& images, TextShaper& texts) : images_(images), texts_(texts) {}
  Size imageSize(const std::string& path) override;
  Size textSize(const TextStyle& style) override;

 private:
  ImageStore& images_;
  TextShaper& texts_;
};

// The shaper's request for a core text style.
TextRequest textRequest(const TextStyle& style);

}  // namespace engine::sdl
