// How a shape is filled: nothing, a solid colour, a picture (stretched or tiled), or a
// linear gradient between two colours.
#pragma once

#include <string>

#include "engine/core/color.h"

namespace engine {

enum class GradientDirection { down, up, left, right };

struct Paint {
  enum class Kind { none, solid, image, gradient };
  Kind kind = Kind::none;
  Color color;                                            // solid; the gradient's first colour
  Color color2;                                           // the gradient's second colour
  GradientDirection direction = GradientDirection::down;  // from `color` towards `color2`
  std::string image{};                                    // resource path of an image fill
  bool repeat = false;                                    // tile the image instead of stretching it
  double scaleX = 1, scaleY = 1;                          // texture scale of a tiled fill

  static Paint none() { return {}; }
  static Paint solid(Color c) {
    Paint p;
    p.kind = Kind::solid;
    p.color = c;
    return p;
  }
  static Paint imageFill(std::string path) {
    Paint p;
    p.kind = Kind::image;
    p.image = std::move(path);
    return p;
  }
  static Paint tiled(std::string path, double scaleX = 1, double scaleY = 1) {
    Paint p = imageFill(std::move(path));
    p.repeat = true;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
  }
  static Paint gradient(Color from, Color to,
                        GradientDirection direction = GradientDirection::down) {
    Paint p;
    p.kind = Kind::gradient;
    p.color = from;
    p.color2 = to;
    p.direction = direction;
    return p;
  }
  bool operator==(const Paint&) const = default;
};

// "down", "up", "left", "right"; anything else is "down".
GradientDirection gradientDirectionFromName(const std::string& name);

}  // namespace engine
