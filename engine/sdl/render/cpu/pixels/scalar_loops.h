// The blend loops one pixel at a time: the reference every wider set of loops
// (sse2_loops.cpp, avx2_loops.cpp, neon_loops.cpp) must match bit for bit, and the loop that finishes
// whatever a wider one leaves of a row. The frame is 32 bits without alpha (its top byte
// stays as it is); pictures are ARGB8888, premultiplied unless a name says straight.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine::sdl::pixels {

// a * b / 255 for bytes, rounded.
inline uint32_t mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A byte 0..255 as a factor 0..256 of the packed operations below.
inline uint32_t factor(uint32_t a) {
  return a + (a >> 7);
}

// The four channels of `p` times k / 256 (k: 0..256), two at a time. Premultiplied
// pixels stay premultiplied: no channel exceeds the alpha, so no sum below carries.
inline uint32_t scaled(uint32_t p, uint32_t k) {
  uint32_t rb = ((p & 0xFF00FF) * k >> 8) & 0xFF00FF;
  uint32_t ag = (((p >> 8) & 0xFF00FF) * k) & 0xFF00FF00;
  return ag | rb;
}

// A colour to multiply premultiplied pixels by, as factors 0..256 of each channel: red,
// green and blue times the alpha, and the alpha.
struct Tint {
  uint32_t r, g, b, a;
  explicit Tint(SDL_Color c)
      : r(factor(mul255(c.r, c.a))), g(factor(mul255(c.g, c.a))), b(factor(mul255(c.b, c.a))),
        a(factor(c.a)) {}
  bool none() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

// `p` tinted: each channel times its factor / 256, as `scaled` does with one factor.
// A premultiplied pixel stays premultiplied, since no colour factor exceeds the alpha's.
inline uint32_t tinted(uint32_t p, const Tint& t) {
  return ((p >> 24) * t.a >> 8) << 24 | (((p >> 16) & 255) * t.r >> 8) << 16 |
         (((p >> 8) & 255) * t.g >> 8) << 8 | ((p & 255) * t.b >> 8);
}

// From p (at f = 0) to q (at f = 256).
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
  uint32_t rb = ((p & 0xFF00FF) * (256 - f) + (q & 0xFF00FF) * f) >> 8 & 0xFF00FF;
  uint32_t ag = (((p >> 8) & 0xFF00FF) * (256 - f) + ((q >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
  return ag | rb;
}

// The premultiplied pixel `s` over the opaque frame pixel `d` (whose top byte stays).
inline uint32_t over(uint32_t d, uint32_t s) {
  uint32_t under = scaled(d, 256 - factor(s >> 24)) & 0xFFFFFF;
  return (d & 0xFF000000) | (under + (s & 0xFFFFFF));
}

// The straight-alpha pixel `s`, its alpha times k / 256 (k: 0..256), over the opaque
// frame pixel `d` (whose top byte stays).
inline uint32_t overStraight(uint32_t d, uint32_t s, uint32_t k) {
  uint32_t a = s >> 24;
  if (k < 256) a = a * k >> 8;
  return (d & 0xFF000000) | (mix(d, s, factor(a)) & 0xFFFFFF);
}

// A picture's pixels as the loops read them.
struct Pixels {
  const uint32_t* data;
  int w, h, stride;                  // stride in pixels
  uint32_t at(int x, int y) const {  // clear outside the picture
    return unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h) ? data[size_t(y) * stride + x]
                                                                  : 0;
  }
};

// A row's walk through a picture: pixel i of the row samples at (fu + i du, fv + i dv),
// fixed point with 16 fraction bits, the picture's pixel (0, 0) at (0, 0).
struct Walk {
  int32_t fu, fv, du, dv;
  // Whether all four texels of pixel i's sample lie inside a w x h picture.
  bool inside(int i, int w, int h) const {
    int32_t u = fu + i * du, v = fv + i * dv;
    return u >= 0 && v >= 0 && (u >> 16) + 1 < w && (v >> 16) + 1 < h;
  }
};

// The bilinear sample at fixed-point (fu, fv) of texels that may lie outside the picture
// (clear there), tinted, over `d`.
inline uint32_t sampledOver(const Pixels& p, int32_t fu, int32_t fv, const Tint& tint,
                            uint32_t d) {
  int ix = fu >> 16, iy = fv >> 16;
  uint32_t p00 = p.at(ix, iy), p10 = p.at(ix + 1, iy);
  uint32_t p01 = p.at(ix, iy + 1), p11 = p.at(ix + 1, iy + 1);
  if ((p00 | p10 | p01 | p11) == 0) return d;
  uint32_t fx = (uint32_t(fu) >> 8) & 255, fy = (uint32_t(fv) >> 8) & 255;
  uint32_t s = mix(mix(p00, p10, fx), mix(p01, p11, fx), fy);
  return over(d, tinted(s, tint));
}

// The row loops. Each does pixels [i, n) of a row and returns n.

// Premultiplied `src`, tinted, over `dst`.
inline int blendRow(int i, int n, const uint32_t* src, uint32_t* dst, const Tint& tint) {
  for (; i < n; ++i) {
    uint32_t s = src[i];
    if (s == 0) continue;
    if (tint.none() && s >> 24 == 255)
      dst[i] = (dst[i] & 0xFF000000) | (s & 0xFFFFFF);
    else
      dst[i] = over(dst[i], tinted(s, tint));
  }
  return n;
}

// One premultiplied colour over `dst`.
inline int fillRow(int i, int n, uint32_t* dst, uint32_t colour) {
  for (; i < n; ++i) dst[i] = over(dst[i], colour);
  return n;
}

// Straight-alpha `src`, read from src[0] by `step` (1, or -1 along a mirrored row), its
// alpha times k / 256, over `dst`.
inline int blendStraightRow(int i, int n, const uint32_t* src, int step, uint32_t* dst,
                            uint32_t k) {
  for (; i < n; ++i) {
    uint32_t p = src[i * step];
    if (p >> 24 == 0) continue;
    dst[i] = k == 256 && p >> 24 == 255 ? (dst[i] & 0xFF000000) | (p & 0xFFFFFF)
                                        : overStraight(dst[i], p, k);
  }
  return n;
}

// The bilinear samples of `p` along `walk`, tinted, over `dst`. The wider loops take only
// pixels whose four texels all lie inside the picture (Walk::inside).
inline int sampleRow(int i, int n, const Pixels& p, const Walk& walk, const Tint& tint,
                     uint32_t* dst) {
  for (; i < n; ++i) dst[i] = sampledOver(p, walk.fu + i * walk.du, walk.fv + i * walk.dv, tint, dst[i]);
  return n;
}

}  // namespace engine::sdl::pixels
