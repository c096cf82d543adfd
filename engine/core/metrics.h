// Sizes the core cannot know by itself: picture sizes and the size of a set text.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

struct TextStyle;

class Metrics {
 public:
  virtual ~Metrics() = default;
  // The picture's size in pixels; 0 x 0 (and one log line) when it is missing.
  virtual Size imageSize(const std::string& path) = 0;
  virtual Size textSize(const TextStyle& style) = 0;
};

}  // namespace engine
