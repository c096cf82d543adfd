// The blend loops eight pixels at a time on ARM (NEON, part of every arm64 processor):
// vld4 splits eight pixels into a plane of each channel, so a pixel's alpha needs no
// shuffle, and each channel is widened to 16 bits for the same sums as the scalar
// loops, so the same pixels. Bilinear samples gather their texels one pixel at a time
// and mix them eight at a time.
#include "engine/sdl/render/cpu/pixels/pixel_loops.h"

#if defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>

namespace engine::sdl::pixels {
namespace {

// Eight pixels, a plane a channel: val[0] blue, val[1] green, val[2] red, val[3] alpha
// (ARGB8888 in memory on a little-endian processor).
using Planes = uint8x8x4_t;

// One channel of eight pixels widened to 16 bits.
uint16x8_t wide(uint8x8_t c) {
  return vmovl_u8(c);
}

// (c * k) >> 8 a lane, for c up to 255 and k up to 256 (the product fits 16 bits).
uint16x8_t times(uint16x8_t c, uint16x8_t k) {
  return vshrq_n_u16(vmulq_u16(c, k), 8);
}

// A byte 0..255 as a factor 0..256, as `factor` does.
uint16x8_t factors(uint16x8_t a) {
  return vaddq_u16(a, vshrq_n_u16(a, 7));
}

bool allClear(const Planes& p) {
  return vmaxv_u8(vorr_u8(vorr_u8(p.val[0], p.val[1]), vorr_u8(p.val[2], p.val[3]))) == 0;
}

// The premultiplied channels s[0..2] (alpha `a`) over the frame's planes `d`, whose alpha
// plane stays as it is; a sum that would pass 255 saturates as the x86 loops' packs do.
Planes overFrame(const uint16x8_t (&s)[3], uint16x8_t a, const Planes& d) {
  const uint16x8_t keep = vsubq_u16(vdupq_n_u16(256), factors(a));
  Planes out = d;
  for (int c = 0; c < 3; ++c) out.val[c] = vqmovn_u16(vaddq_u16(s[c], times(wide(d.val[c]), keep)));
  return out;
}

// The premultiplied planes `s`, tinted by the factors of `t`, over `d`.
Planes tintedOver(const Planes& s, const Tint& t, const Planes& d) {
  const uint16x8_t k[3] = {vdupq_n_u16(uint16_t(t.b)), vdupq_n_u16(uint16_t(t.g)),
                           vdupq_n_u16(uint16_t(t.r))};
  const uint16x8_t ch[3] = {times(wide(s.val[0]), k[0]), times(wide(s.val[1]), k[1]),
                            times(wide(s.val[2]), k[2])};
  return overFrame(ch, times(wide(s.val[3]), vdupq_n_u16(uint16_t(t.a))), d);
}

// From p (at f = 0) to q (at f = 256), a lane, as `mix` does a channel.
uint16x8_t lerp(uint16x8_t p, uint16x8_t q, uint16x8_t f) {
  return vshrq_n_u16(vaddq_u16(vmulq_u16(p, vsubq_u16(vdupq_n_u16(256), f)), vmulq_u16(q, f)), 8);
}

int blendRow8(int i, int n, const uint32_t* src, uint32_t* dst, const Tint& tint) {
  for (; i + 8 <= n; i += 8) {
    const Planes s = vld4_u8(reinterpret_cast<const uint8_t*>(src + i));
    if (allClear(s)) continue;
    uint8_t* d = reinterpret_cast<uint8_t*>(dst + i);
    vst4_u8(d, tintedOver(s, tint, vld4_u8(d)));
  }
  return i;
}

int fillRow8(int i, int n, uint32_t* dst, uint32_t colour) {
  const uint16x8_t c[3] = {vdupq_n_u16(uint16_t(colour & 255)),
                           vdupq_n_u16(uint16_t(colour >> 8 & 255)),
                           vdupq_n_u16(uint16_t(colour >> 16 & 255))};
  const uint16x8_t a = vdupq_n_u16(uint16_t(colour >> 24));
  for (; i + 8 <= n; i += 8) {
    uint8_t* d = reinterpret_cast<uint8_t*>(dst + i);
    vst4_u8(d, overFrame(c, a, vld4_u8(d)));
  }
  return i;
}

int blendStraightRow8(int i, int n, const uint32_t* src, int step, uint32_t* dst, uint32_t k) {
  const uint16x8_t kk = vdupq_n_u16(uint16_t(k)), full = vdupq_n_u16(256);
  for (; i + 8 <= n; i += 8) {
    Planes s;
    if (step > 0) {
      s = vld4_u8(reinterpret_cast<const uint8_t*>(src + i));
    } else {  // src[-i - 7 .. -i], turned round
      s = vld4_u8(reinterpret_cast<const uint8_t*>(src - i - 7));
      for (uint8x8_t& c : s.val) c = vrev64_u8(c);
    }
    if (vmaxv_u8(s.val[3]) == 0) continue;  // all clear
    uint8_t* d = reinterpret_cast<uint8_t*>(dst + i);
    Planes out = vld4_u8(d);
    uint16x8_t a = wide(s.val[3]);
    if (k < 256) a = times(a, kk);
    const uint16x8_t f = factors(a), keep = vsubq_u16(full, f);
    for (int c = 0; c < 3; ++c) {
      const uint16x8_t sum = vaddq_u16(vmulq_u16(wide(s.val[c]), f), vmulq_u16(wide(out.val[c]), keep));
      out.val[c] = vshrn_n_u16(sum, 8);
    }
    vst4_u8(d, out);
  }
  return i;
}

// Eight pixels at a time, whose samples lie wholly inside the picture: the four texels
// of each and its fractions gathered, then mixed, tinted and blended as planes.
int sampleRow8(int i, int end, const Pixels& p, const Walk& w, const Tint& tint, uint32_t* dst) {
  for (; i + 8 <= end; i += 8) {
    uint32_t texels[4][8];  // upper left, upper right, lower left, lower right
    uint16_t fx[8], fy[8];
    uint32_t any = 0;
    for (int j = 0; j < 8; ++j) {
      const int32_t u = w.fu + (i + j) * w.du, v = w.fv + (i + j) * w.dv;
      const uint32_t* up = p.data + size_t(v >> 16) * p.stride + (u >> 16);
      texels[0][j] = up[0];
      texels[1][j] = up[1];
      texels[2][j] = up[p.stride];
      texels[3][j] = up[p.stride + 1];
      any |= texels[0][j] | texels[1][j] | texels[2][j] | texels[3][j];
      fx[j] = uint16_t((uint32_t(u) >> 8) & 255);
      fy[j] = uint16_t((uint32_t(v) >> 8) & 255);
    }
    if (any == 0) continue;
    Planes t[4];
    for (int q = 0; q < 4; ++q) t[q] = vld4_u8(reinterpret_cast<const uint8_t*>(texels[q]));
    const uint16x8_t x = vld1q_u16(fx), y = vld1q_u16(fy);
    Planes s;
    for (int c = 0; c < 4; ++c) {
      const uint16x8_t top = lerp(wide(t[0].val[c]), wide(t[1].val[c]), x);
      const uint16x8_t bottom = lerp(wide(t[2].val[c]), wide(t[3].val[c]), x);
      s.val[c] = vmovn_u16(lerp(top, bottom, y));
    }
    uint8_t* d = reinterpret_cast<uint8_t*>(dst + i);
    vst4_u8(d, tintedOver(s, tint, vld4_u8(d)));
  }
  return i;
}

}  // namespace

const PixelLoops* neonLoops() {
  static const PixelLoops loops{"neon", blendRow8, fillRow8, blendStraightRow8, sampleRow8};
  return &loops;
}

}  // namespace engine::sdl::pixels

#else

namespace engine::sdl::pixels {
const PixelLoops* neonLoops() {
  return nullptr;
}
}  // namespace engine::sdl::pixels

#endif
