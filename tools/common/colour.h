// Colours of the house style: warm dark-brown outlines, lighter or darker shading bands.
#pragma once

#include <algorithm>

namespace tools {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1

  static constexpr Rgb of(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
  }
  // amount 0..1 of the way towards white / black: the tones of a shading band
  constexpr Rgb lighter(double amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
  }
  constexpr Rgb darker(double amount) const {
    return {r * (1 - amount), g * (1 - amount), b * (1 - amount)};
  }
  constexpr Rgb mix(Rgb other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
  }
};

namespace house {
inline constexpr Rgb outline = Rgb::of(70, 40, 35);   // every outline
inline constexpr Rgb cream = Rgb::of(255, 214, 139);  // the app's background
inline constexpr Rgb white = Rgb::of(255, 255, 255);
inline constexpr double outlineShare = 0.03;  // of the object's height
inline constexpr double minimumOutline = 3;   // px: no hairlines

// The outline width for an object of this height in px.
inline double outlineWidth(double objectHeight) {
  return std::max(minimumOutline, objectHeight * outlineShare);
}
}  // namespace house

}  // namespace tools
