// Colours as 0..1 floats; the app writes them as 0..255 through Color::rgb.
#pragma once

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
  }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
