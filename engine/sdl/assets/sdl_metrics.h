// Sizes for the core: pictures from their files, texts as Pango lays them out.
#pragma once

#include "engine/core/metrics.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/text_shaper.h"

namespace engine::sdl {

class SdlMetrics : public Metrics {
 public:
  SdlMetrics(ImageStore& images, TextShaper& texts) : images_(images), texts_(texts) {}
  Size imageSize(const std::string& path) override;
  TextLayout textLayout(const TextStyle& style) override { return texts_.layout(style); }

 private:
  ImageStore& images_;
  TextShaper& texts_;
};

}  // namespace engine::sdl
