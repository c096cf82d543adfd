// Sizes the core cannot know by itself: picture sizes and how a text lays out.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/text.h"

namespace engine {

class Metrics {
 public:
  virtual ~Metrics() = default;
  // The picture's size in pixels; 0 x 0 (and one log line) when it is missing.
  virtual Size imageSize(const std::string& path) = 0;
  // The text laid out in its box, at the size fitting chose (see fitText).
  virtual TextLayout textLayout(const TextStyle& style) = 0;
  Size textSize(const TextStyle& style) { return textLayout(style).size; }
};

}  // namespace engine
