// Small sums the tree walk and the backends share about where and in what colour an item
// lands on the output.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/display_object.h"
#include "engine/core/geometry.h"

namespace engine::sdl {

// The pixel an edge falls on, rounding halves the same way on both sides of zero: with
// lround, -1276.5 and 373.5 would part, and two pictures laid edge to edge (the menu's
// landscape tiles) would open a one-pixel seam between them.
inline int pixelEdge(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// The whole pixels a picture `v` pixels long takes on the software frame: rounded up, so
// that two pictures laid edge to edge meet or overlap by a pixel at any scale.
inline int wholePixels(double v) {
  return static_cast<int>(std::ceil(v - 1e-6));
}

// The most pixels a copy of a picture shown larger than itself is kept at (16 MB).
inline constexpr int64_t kLargestEnlargedCopy = int64_t(4) << 20;

// Whether a picture of `picture` pixels shown upright at w x h is larger than itself and
// a copy of it at that size would be over kLargestEnlargedCopy: the software frame blends
// such a one as drawn, from the picture, rather than from a copy resized to whole pixels.
inline bool largeAndEnlarged(int w, int h, SDL_Point picture) {
  const int64_t pixels = int64_t(w) * h;
  return pixels > int64_t(picture.x) * picture.y && pixels > kLargestEnlargedCopy;
}

// A map that turns a square into something other than a rectangle.
inline bool isSkewed(const Affine& m) {
  return std::abs(m.a * m.c + m.b * m.d) > 1e-6 * (std::abs(m.determinant()) + 1e-12);
}

// The turn of a map in degrees, clockwise, after any mirroring.
inline double angleOf(const Affine& m) {
  constexpr double kPi = 3.14159265358979323846;
  const bool mirrored = m.determinant() < 0;
  return (mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) * 180 / kPi;
}

inline double pixelScaleOf(const Affine& m) {
  return std::max(lengthOf(m.a, m.b), lengthOf(m.c, m.d));
}

inline Uint8 toByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

inline SDL_Color byteColor(Color c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

inline Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// An object's frame of `size()` about its anchor, in its own units.
inline Bounds anchoredBox(const DisplayObject& o) {
  Size s = o.size();
  return {-o.anchorX * s.width, -o.anchorY * s.height, (1 - o.anchorX) * s.width,
          (1 - o.anchorY) * s.height};
}

}  // namespace engine::sdl
