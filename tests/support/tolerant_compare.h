// Two frames of the same scene drawn by different renderers, compared with a tolerance
// that forgives an edge placed or anti-aliased differently by up to a pixel, but not a
// shape that ends elsewhere or an edge rimmed in a colour of its own: a pixel differs when
// its colour lies outside the range of the other frame's 3 x 3 pixels around it (each
// channel's lowest to highest, a one-pixel dilation) by more than `levels`, either way
// round. The differing pixels are then counted and gathered into connected patches
// (8-neighbours).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tobbelkin::test {

struct FrameDifference {
  int width = 0, height = 0;
  int64_t differing = 0;        // pixels
  int largestPatch = 0;         // pixels in the largest connected patch of them
  SDL_Rect largestPatchBox{};   // its bounding box
  std::vector<uint8_t> mask;    // 1 where a pixel differs, row by row

  double share() const {
    return width > 0 && height > 0 ? double(differing) / (double(width) * height) : 0;
  }
};

namespace detail {

inline uint32_t at(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[size_t(y) * (s->pitch / 4) + x];
}

inline bool near(uint32_t a, uint32_t b, int levels) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > levels) return false;
  return true;
}

// Whether each channel of `p` lies within `levels` of the range of that channel in the
// pixels of `s` within one of (x, y).
inline bool withinNeighbours(const SDL_Surface* s, int x, int y, uint32_t p, int levels) {
  for (int shift : {0, 8, 16}) {
    int lo = 255, hi = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int qx = x + dx, qy = y + dy;
        if (qx < 0 || qy < 0 || qx >= s->w || qy >= s->h) continue;
        const int c = int((at(s, qx, qy) >> shift) & 255);
        lo = std::min(lo, c), hi = std::max(hi, c);
      }
    const int c = int((p >> shift) & 255);
    if (c < lo - levels || c > hi + levels) return false;
  }
  return true;
}

}  // namespace detail

// `a` and `b`: ARGB8888 surfaces of one size (the alpha byte is ignored).
inline FrameDifference compareTolerantly(const SDL_Surface* a, const SDL_Surface* b,
                                         int levels = 24) {
  FrameDifference d;
  d.width = a->w;
  d.height = a->h;
  if (a->w != b->w || a->h != b->h) {
    d.differing = int64_t(a->w) * a->h;
    return d;
  }
  d.mask.assign(size_t(d.width) * d.height, 0);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const uint32_t pa = detail::at(a, x, y), pb = detail::at(b, x, y);
      if (detail::near(pa, pb, levels)) continue;
      if (detail::withinNeighbours(b, x, y, pa, levels) &&
          detail::withinNeighbours(a, x, y, pb, levels))
        continue;
      d.mask[size_t(y) * d.width + x] = 1;
      ++d.differing;
    }
  // The patches, by a flood from each differing pixel not yet reached.
  std::vector<uint8_t> seen(d.mask.size(), 0);
  std::vector<int> stack;
  for (size_t start = 0; start < d.mask.size(); ++start) {
    if (!d.mask[start] || seen[start]) continue;
    int size = 0, x0 = d.width, y0 = d.height, x1 = -1, y1 = -1;
    stack.assign(1, int(start));
    seen[start] = 1;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % d.width, y = i / d.width;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= d.width || qy >= d.height) continue;
          const size_t q = size_t(qy) * d.width + qx;
          if (d.mask[q] && !seen[q]) {
            seen[q] = 1;
            stack.push_back(int(q));
          }
        }
    }
    if (size > d.largestPatch) {
      d.largestPatch = size;
      d.largestPatchBox = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
  }
  return d;
}

}  // namespace tobbelkin::test
