#include "engine/sdl/render/cpu/pixels/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TOBBELKIN_WIDE_BLENDS 1  // AVX2 loops, used where the processor has them
#endif

namespace engine::sdl {
namespace {

constexpr double kPi = 3.14159265358979323846;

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

// Each channel's factor in its 16-bit lane, for two pixels (blue, green, red, alpha).
#ifdef __SSE2__
inline __m128i lanesOf(const Tint& t) {
  return _mm_setr_epi16(short(t.b), short(t.g), short(t.r), short(t.a), short(t.b), short(t.g),
                        short(t.r), short(t.a));
}
#endif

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

// The part of `frame` that may be drawn on: all of it, or what `clip` leaves of it;
// false when that is nothing.
bool drawnArea(const SDL_Surface* frame, const SDL_Rect* clip, SDL_Rect& area) {
  area = {0, 0, frame->w, frame->h};
  return !clip || SDL_IntersectRect(&area, clip, &area);
}

// The straight-alpha pixel `s`, its alpha times k / 256 (k: 0..256), over the opaque
// frame pixel `d` (whose top byte stays).
inline uint32_t overStraight(uint32_t d, uint32_t s, uint32_t k) {
  uint32_t a = s >> 24;
  if (k < 256) a = a * k >> 8;
  return (d & 0xFF000000) | (mix(d, s, factor(a)) & 0xFFFFFF);
}

struct Pixels {
  const uint32_t* data;
  int w, h, stride;                  // stride in pixels
  uint32_t at(int x, int y) const {  // clear outside the picture
    return unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h) ? data[size_t(y) * stride + x]
                                                                  : 0;
  }
};

uint32_t* rowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
}

#ifdef __SSE2__
// over(dst, tinted(src, tint)) four pixels at a time, channels widened to 16 bits (the
// same sums as the scalar loop, so the same pixels); returns how many pixels it did.
int blendRow4(const uint32_t* src, uint32_t* dst, int n, const Tint& tint) {
  const __m128i zero = _mm_setzero_si128(), kk = lanesOf(tint);
  const __m128i full = _mm_set1_epi16(256), top = _mm_set1_epi32(int(0xFF000000u));
  // Each pixel's alpha (lane 3 of its four) in all four of its lanes.
  auto alphas = [](__m128i v) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
  };
  auto half = [&](__m128i s, __m128i d) {  // two pixels
    s = _mm_srli_epi16(_mm_mullo_epi16(s, kk), 8);
    __m128i a = alphas(s);
    __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    return _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // all clear
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}

// over(dst, s) for one premultiplied colour `s`, four pixels at a time (the same sums as
// the scalar loop); returns how many pixels it did.
int fillRow4(uint32_t* dst, int n, uint32_t s) {
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(int(0xFF000000u));
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero);
  const __m128i keep = _mm_set1_epi16(short(256 - factor(s >> 24)));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8);
    __m128i out = _mm_packus_epi16(_mm_add_epi16(lo, colour), _mm_add_epi16(hi, colour));
    out = _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}

// overStraight(dst, src, k) four pixels at a time; the source steps by `step` (1, or -1
// along a mirrored row). Returns how many pixels it did.
int blendStraightRow4(const uint32_t* src, int step, uint32_t* dst, int n, uint32_t k) {
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(int(0xFF000000u));
  const __m128i full = _mm_set1_epi16(256), kk = _mm_set1_epi16(short(k));
  auto half = [&](__m128i s, __m128i d) {  // two pixels
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    if (k < 256) a = _mm_srli_epi16(_mm_mullo_epi16(a, kk), 8);
    __m128i f = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, f), _mm_mullo_epi16(d, _mm_sub_epi16(full, f)));
    return _mm_srli_epi16(sum, 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s =
        step > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))
                 : _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)),
                                     _MM_SHUFFLE(0, 1, 2, 3));
    __m128i sa = _mm_and_si128(s, top);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;  // all clear
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out;
    if (k == 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, top)) == 0xFFFF) {
      out = s;  // all opaque
    } else {
      __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      out = _mm_packus_epi16(lo, hi);
    }
    out = _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}
#else
int blendRow4(const uint32_t*, uint32_t*, int, const Tint&) {
  return 0;
}
int fillRow4(uint32_t*, int, uint32_t) {
  return 0;
}
int blendStraightRow4(const uint32_t*, int, uint32_t*, int, uint32_t) {
  return 0;
}
#endif

bool wideBlends = true;  // see allowWideBlends

#ifdef TOBBELKIN_WIDE_BLENDS
#define WIDE __attribute__((target("avx2")))
// Four pixels widened to 16 bits a channel: `s` tinted by the factors `kk`, over `d`.
WIDE inline __m256i over256(__m256i s, __m256i d, __m256i kk) {
  s = _mm256_srli_epi16(_mm256_mullo_epi16(s, kk), 8);
  __m256i a = _mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i keep =
      _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
  return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
}

// blendRow4 eight pixels at a time, the same sums.
WIDE int blendRow8(const uint32_t* src, uint32_t* dst, int n, const Tint& tint) {
  const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i kk = _mm256_broadcastsi128_si256(lanesOf(tint));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) == -1) continue;  // all clear
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // Unpacking and packing stay within each 128-bit lane, so the pixels keep their order.
    const __m256i lo = over256(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), kk);
    const __m256i hi = over256(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), kk);
    __m256i out = _mm256_packus_epi16(lo, hi);
    out = _mm256_or_si256(_mm256_andnot_si256(top, out), _mm256_and_si256(top, d));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
  }
  return i;
}
#undef WIDE

// The first pixels of a row by the widest loop there is; returns how many it did.
int blendRowWide(const uint32_t* src, uint32_t* dst, int n, const Tint& tint) {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  const int i = wideBlends && hasAvx2 ? blendRow8(src, dst, n, tint) : 0;
  return i + blendRow4(src + i, dst + i, n - i, tint);
}
#else
int blendRowWide(const uint32_t* src, uint32_t* dst, int n, const Tint& tint) {
  return blendRow4(src, dst, n, tint);
}
#endif

// Pixel for pixel: the picture's top left corner lands on (x0, y0).
void blendCopy(const Pixels& p, int x0, int y0, const Tint& tint, SDL_Surface* frame,
               const SDL_Rect& box) {
  for (int y = box.y; y < box.y + box.h; ++y) {
    const uint32_t* src = p.data + size_t(y - y0) * p.stride + (box.x - x0);
    uint32_t* dst = rowOf(frame, y) + box.x;
    int i = blendRowWide(src, dst, box.w, tint);
    for (; i < box.w; ++i) {
      uint32_t s = src[i];
      if (s == 0) continue;
      if (tint.none() && s >> 24 == 255)
        dst[i] = (dst[i] & 0xFF000000) | (s & 0xFFFFFF);
      else
        dst[i] = over(dst[i], tinted(s, tint));
    }
  }
}

// The steps k of a walk from `start` by `step` within [first, last) that land strictly
// inside (lo, hi), narrowing first and last; only narrows the work, so rounding here
// costs nothing but a pixel tested. `perStep` is 1 / step (any value when step is 0).
void narrow(double start, double step, double perStep, double lo, double hi, int& first,
            int& last) {
  if (step == 0) {
    if (!(start > lo && start < hi)) last = first;
    return;
  }
  double k0 = (lo - start) * perStep, k1 = (hi - start) * perStep;
  if (k0 > k1) std::swap(k0, k1);
  first = std::max(first, int(std::clamp(std::floor(k0), -1.0, 1e9)));
  last = std::min(last, int(std::clamp(std::ceil(k1), -1.0, 1e9)) + 1);
}

// x rounded to the nearest integer, halves away from zero (as std::lround, inline).
inline int32_t rounded(double x) {
  return int32_t(x < 0 ? x - 0.5 : x + 0.5);
}

// The bilinear sample at fixed-point (fu, fv) (16 fraction bits) of texels that may lie
// outside the picture (clear there), over `d`.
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

// A row's walk through the picture: pixel i of the row samples at (fu + i du, fv + i dv).
struct Walk {
  int32_t fu, fv, du, dv;
  // Whether all four texels of pixel i's sample lie inside a w x h picture.
  bool inside(int i, int w, int h) const {
    int32_t u = fu + i * du, v = fv + i * dv;
    return u >= 0 && v >= 0 && (u >> 16) + 1 < w && (v >> 16) + 1 < h;
  }
};

#ifdef __SSE2__
// Pixels [i, end) of a row whose samples lie wholly inside the picture, two at a time, the
// same sums as sampledOver; returns where it stopped.
int blendInside2(const Pixels& p, const Walk& w, int i, int end, const Tint& tint,
                 uint32_t* dst) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
  const __m128i kk = lanesOf(tint), top = _mm_set1_epi32(int(0xFF000000u));
  // (u, v) of pixels i and i + 1, stepped by two pixels.
  __m128i uv = _mm_setr_epi32(w.fu + i * w.du, w.fv + i * w.dv, w.fu + (i + 1) * w.du,
                              w.fv + (i + 1) * w.dv);
  const __m128i step = _mm_setr_epi32(2 * w.du, 2 * w.dv, 2 * w.du, 2 * w.dv);
  const __m128i byte = _mm_set1_epi32(255);
  auto lerp = [&](__m128i a, __m128i b, __m128i f) {  // a at f = 0, b at f = 256
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, f)), _mm_mullo_epi16(b, f));
    return _mm_srli_epi16(sum, 8);
  };
  for (; i + 2 <= end; i += 2, uv = _mm_add_epi32(uv, step)) {
    const int32_t u0 = _mm_cvtsi128_si32(uv), v0 = _mm_cvtsi128_si32(_mm_srli_si128(uv, 4));
    const int32_t u1 = _mm_cvtsi128_si32(_mm_srli_si128(uv, 8));
    const int32_t v1 = _mm_cvtsi128_si32(_mm_srli_si128(uv, 12));
    const uint32_t* r0 = p.data + size_t(v0 >> 16) * p.stride + (u0 >> 16);
    const uint32_t* r1 = p.data + size_t(v1 >> 16) * p.stride + (u1 >> 16);
    // [left, right] of each pixel's upper and lower texel rows.
    __m128i up = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)),
                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)));
    __m128i down =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + p.stride)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + p.stride)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(up, down), zero)) == 0xFFFF) continue;
    // Lefts of both pixels in the low half, rights in the high one.
    up = _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 1, 2, 0));
    down = _mm_shuffle_epi32(down, _MM_SHUFFLE(3, 1, 2, 0));
    // Each pixel's fractions in the four lanes of its channels.
    __m128i f = _mm_and_si128(_mm_srli_epi32(uv, 8), byte);  // fx0 fy0 fx1 fy1
    __m128i fx = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, _MM_SHUFFLE(0, 0, 0, 0)),
                                     _MM_SHUFFLE(0, 0, 0, 0));
    __m128i fy = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, _MM_SHUFFLE(2, 2, 2, 2)),
                                     _MM_SHUFFLE(2, 2, 2, 2));
    __m128i s = lerp(lerp(_mm_unpacklo_epi8(up, zero), _mm_unpackhi_epi8(up, zero), fx),
                     lerp(_mm_unpacklo_epi8(down, zero), _mm_unpackhi_epi8(down, zero), fx), fy);
    s = _mm_srli_epi16(_mm_mullo_epi16(s, kk), 8);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _MM_SHUFFLE(3, 3, 3, 3));
    __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out = _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8));
    out = _mm_packus_epi16(out, zero);
    out = _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, d));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}
#else
int blendInside2(const Pixels&, const Walk&, int i, int, const Tint&, uint32_t*) {
  return i;
}
#endif

#ifdef TOBBELKIN_WIDE_BLENDS
#define WIDE __attribute__((target("avx2")))
WIDE inline __m256i lerp256(__m256i a, __m256i b, __m256i f) {  // a at f = 0, b at f = 256
  const __m256i full = _mm256_set1_epi16(256);
  __m256i sum =
      _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(full, f)), _mm256_mullo_epi16(b, f));
  return _mm256_srli_epi16(sum, 8);
}

// Each pixel's lane `n` (of its four 16-bit lanes) in all four.
template <int n>
WIDE inline __m256i spread256(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, n * 0x55), n * 0x55);
}

WIDE inline __m128i pair(const uint32_t* a, const uint32_t* b) {  // two texel pairs
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

// blendInside2 four pixels at a time (the same sums): pixels i and i + 1 in the low half
// of each register, i + 2 and i + 3 in the high one.
WIDE int blendInside4(const Pixels& p, const Walk& w, int i, int end, const Tint& tint,
                      uint32_t* dst) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
  const __m256i kk = _mm256_broadcastsi128_si256(lanesOf(tint)), byte = _mm256_set1_epi32(255);
  const __m128i top = _mm_set1_epi32(int(0xFF000000u));
  int32_t u = w.fu + i * w.du, v = w.fv + i * w.dv;
  __m256i uv = _mm256_setr_epi32(u, v, u + w.du, v + w.dv, u + 2 * w.du, v + 2 * w.dv,
                                 u + 3 * w.du, v + 3 * w.dv);
  const __m256i step = _mm256_setr_epi32(4 * w.du, 4 * w.dv, 4 * w.du, 4 * w.dv, 4 * w.du,
                                         4 * w.dv, 4 * w.du, 4 * w.dv);
  const size_t stride = size_t(p.stride);
  for (; i + 4 <= end; i += 4, u += 4 * w.du, v += 4 * w.dv, uv = _mm256_add_epi32(uv, step)) {
    const uint32_t* r[4];
    for (int k = 0; k < 4; ++k)
      r[k] = p.data + size_t((v + k * w.dv) >> 16) * stride + ((u + k * w.du) >> 16);
    __m256i up = _mm256_inserti128_si256(_mm256_castsi128_si256(pair(r[0], r[1])),
                                         pair(r[2], r[3]), 1);
    __m256i down = _mm256_inserti128_si256(
        _mm256_castsi128_si256(pair(r[0] + stride, r[1] + stride)), pair(r[2] + stride, r[3] + stride), 1);
    __m256i any = _mm256_or_si256(up, down);
    if (_mm256_testz_si256(any, any)) continue;  // all clear
    up = _mm256_shuffle_epi32(up, _MM_SHUFFLE(3, 1, 2, 0));
    down = _mm256_shuffle_epi32(down, _MM_SHUFFLE(3, 1, 2, 0));
    __m256i f = _mm256_and_si256(_mm256_srli_epi32(uv, 8), byte);  // fx fy of each pixel
    __m256i fx = spread256<0>(f), fy = spread256<2>(f);
    __m256i s = lerp256(
        lerp256(_mm256_unpacklo_epi8(up, zero), _mm256_unpackhi_epi8(up, zero), fx),
        lerp256(_mm256_unpacklo_epi8(down, zero), _mm256_unpackhi_epi8(down, zero), fx), fy);
    s = _mm256_srli_epi16(_mm256_mullo_epi16(s, kk), 8);
    __m256i a = spread256<3>(s);
    __m256i keep = _mm256_sub_epi16(full, _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m256i out = _mm256_add_epi16(
        s, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(d), keep), 8));
    out = _mm256_permute4x64_epi64(_mm256_packus_epi16(out, zero), _MM_SHUFFLE(3, 1, 2, 0));
    __m128i o = _mm256_castsi256_si128(out);
    o = _mm_or_si128(_mm_andnot_si128(top, o), _mm_and_si128(top, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), o);
  }
  return i;
}
#undef WIDE

int blendInside(const Pixels& p, const Walk& w, int i, int end, const Tint& tint,
                uint32_t* dst) {
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (wideBlends && hasAvx2) i = blendInside4(p, w, i, end, tint, dst);
  return blendInside2(p, w, i, end, tint, dst);
}
#else
int blendInside(const Pixels& p, const Walk& w, int i, int end, const Tint& tint,
                uint32_t* dst) {
  return blendInside2(p, w, i, end, tint, dst);
}
#endif

// Each frame pixel of `box` takes the bilinear sample of the picture at the inverse of
// its centre.
void blendMapped(const Pixels& p, const Affine& toFrame, const Tint& tint, SDL_Surface* frame,
                 const SDL_Rect& box) {
  const Affine inv = toFrame.inverse();
  constexpr double kOne = 65536;
  const int32_t du = rounded(inv.a * kOne), dv = rounded(inv.b * kOne);
  const double perU = inv.a == 0 ? 0 : 1 / inv.a, perV = inv.b == 0 ? 0 : 1 / inv.b;
  for (int y = box.y; y < box.y + box.h; ++y) {
    // Sample coordinates are picture pixel centres: the picture's pixel (0, 0) is at 0.
    Point start = inv.apply(Point{box.x + 0.5, y + 0.5});
    double u = start.x - 0.5, v = start.y - 0.5;
    int first = 0, last = box.w;
    narrow(u, inv.a, perU, -1, p.w, first, last);
    narrow(v, inv.b, perV, -1, p.h, first, last);
    if (first >= last) continue;
    // Pixel i of the row samples at (fu, fv) + (i - first) (du, dv).
    const Walk walk{rounded((u + first * inv.a) * kOne), rounded((v + first * inv.b) * kOne), du,
                    dv};
    // Where all four texels lie inside the picture: the bounds are tested only at the ends.
    int lo = 0, hi = last - first;
    narrow(walk.fu / kOne, inv.a, perU, 0, p.w - 1, lo, hi);
    narrow(walk.fv / kOne, inv.b, perV, 0, p.h - 1, lo, hi);
    while (lo < hi && !walk.inside(lo, p.w, p.h)) ++lo;
    while (hi > lo && !walk.inside(hi - 1, p.w, p.h)) --hi;
    if (lo >= hi) lo = hi = last - first;
    uint32_t* dst = rowOf(frame, y) + box.x + first;
    auto checked = [&](int from, int to) {
      for (int i = from; i < to; ++i)
        dst[i] = sampledOver(p, walk.fu + i * walk.du, walk.fv + i * walk.dv, tint, dst[i]);
    };
    checked(0, lo);
    checked(blendInside(p, walk, lo, hi, tint, dst), last - first);
  }
}

bool isWholeShift(const Affine& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
         m.ty == std::floor(m.ty);
}

}  // namespace

SDL_Rect opaqueCore(const SDL_Surface* picture) {
  SDL_Rect best{0, 0, 0, 0};
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return best;
  // Row by row, the height of the opaque column above each pixel; the largest rectangle
  // under that skyline, found with a stack of rising heights.
  const int w = picture->w;
  std::vector<int> height(size_t(w) + 1, 0), stack;
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                        size_t(y) * picture->pitch);
    for (int x = 0; x < w; ++x) height[x] = row[x] >> 24 == 255 ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {  // height[w] stays 0: it empties the stack
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        int h = height[stack.back()];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        if (int64_t(h) * (x - left) > int64_t(best.w) * best.h) best = {left, y - h + 1, x - left, h};
      }
      stack.push_back(x);
    }
  }
  return best;
}

void coveredSpan(const Affine& toFrame, const SDL_Rect& core, int y, int& left, int& right) {
  left = right = 0;
  if (core.w < 2 || core.h < 2 || toFrame.determinant() == 0) return;
  // A pixel is covered when all four texels of its sample lie in the core: u in
  // [x0, x0 + w - 1), v likewise. The margin outweighs the fixed-point walk's rounding.
  constexpr double kMargin = 0.01;
  const Affine inv = toFrame.inverse();
  double lo = -1e9, hi = 1e9;  // of frame x + 0.5
  auto within = [&](double start, double step, double min, double max) {
    min += kMargin, max -= kMargin;
    if (step == 0) {
      if (start < min || start > max) lo = 1, hi = 0;
      return;
    }
    double a = (min - start) / step, b = (max - start) / step;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  };
  // Pixel x samples at u = inv.a (x + 0.5) + inv.c (y + 0.5) + inv.tx - 0.5, v likewise.
  within(inv.c * (y + 0.5) + inv.tx - 0.5, inv.a, core.x, core.x + core.w - 1);
  within(inv.d * (y + 0.5) + inv.ty - 0.5, inv.b, core.y, core.y + core.h - 1);
  if (lo > hi) return;
  left = int(std::ceil(lo - 0.5));
  right = int(std::floor(hi - 0.5)) + 1;
  if (left >= right) left = right = 0;
}

void allowWideBlends(bool allowed) {
  wideBlends = allowed;
}

bool canBlendOnto(const SDL_Surface* frame) {
  const SDL_PixelFormat* f = frame ? frame->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Amask == 0 && f->Rmask == 0xFF0000 &&
         f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

Affine copyMap(int w, int h, const SDL_FRect& dst, double degrees, bool mirrored) {
  double sx = w > 0 ? dst.w / w : 0, sy = h > 0 ? dst.h / h : 0;
  // Picture pixels to a box about the origin, mirrored, turned, then moved to dst's centre.
  Affine toBox{sx, 0, 0, sy, -dst.w / 2.0, -dst.h / 2.0};
  Affine mirror{mirrored ? -1.0 : 1.0, 0, 0, 1, 0, 0};
  double rad = degrees * kPi / 180;
  double cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
  Affine turn{cs, sn, -sn, cs, dst.x + dst.w / 2.0, dst.y + dst.h / 2.0};
  return turn * mirror * toBox;
}

void premultiply(SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  for (int y = 0; y < picture->h; ++y) {
    uint32_t* row = rowOf(picture, y);
    for (int x = 0; x < picture->w; ++x) {
      uint32_t p = row[x], a = p >> 24;
      if (a == 255) continue;
      row[x] = a << 24 | mul255((p >> 16) & 255, a) << 16 | mul255((p >> 8) & 255, a) << 8 |
               mul255(p & 255, a);
    }
  }
}

void blendRow(const uint32_t* src, uint32_t* dst, int n) {
  static const Tint none(SDL_Color{255, 255, 255, 255});
  for (int i = blendRowWide(src, dst, n, none); i < n; ++i)
    if (src[i] != 0) dst[i] = over(dst[i], src[i]);
}

void blendPicture(const SDL_Surface* picture, const Affine& toFrame, Uint8 alpha,
                  SDL_Surface* frame, const SDL_Rect* clip) {
  blendPicture(picture, toFrame, SDL_Color{255, 255, 255, alpha}, frame, clip);
}

void blendPicture(const SDL_Surface* picture, const Affine& toFrame, SDL_Color tint,
                  SDL_Surface* frame, const SDL_Rect* clip) {
  if (!picture || !frame || tint.a == 0 || picture->w <= 0 || picture->h <= 0 ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888 || !canBlendOnto(frame) ||
      toFrame.determinant() == 0)
    return;
  Bounds on = toFrame.apply(Bounds{0, 0, double(picture->w), double(picture->h)});
  SDL_Rect box{int(std::floor(on.xMin)), int(std::floor(on.yMin)), 0, 0};
  box.w = int(std::ceil(on.xMax)) - box.x;
  box.h = int(std::ceil(on.yMax)) - box.y;
  SDL_Rect area{0, 0, frame->w, frame->h};
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  if (!SDL_IntersectRect(&box, &area, &box)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  Pixels p{static_cast<const uint32_t*>(picture->pixels), picture->w, picture->h,
           picture->pitch / 4};
  if (isWholeShift(toFrame))
    blendCopy(p, int(toFrame.tx), int(toFrame.ty), Tint(tint), frame, box);
  else
    blendMapped(p, toFrame, Tint(tint), frame, box);
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void fillRect(SDL_Surface* frame, const SDL_FRect& area, SDL_Color color, const SDL_Rect* clip) {
  if (!frame || color.a == 0 || !canBlendOnto(frame) || !(area.w > 0) || !(area.h > 0)) return;
  SDL_Rect bounds;
  if (!drawnArea(frame, clip, bounds)) return;
  // Cut to whole pixels first (which keeps each pixel's coverage), so that a rectangle
  // far larger than the frame turns into integers safely.
  const double x0 = std::max<double>(area.x, bounds.x);
  const double x1 = std::min<double>(double(area.x) + area.w, bounds.x + bounds.w);
  const double y0 = std::max<double>(area.y, bounds.y);
  const double y1 = std::min<double>(double(area.y) + area.h, bounds.y + bounds.h);
  if (!(x0 < x1) || !(y0 < y1)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t opaque =
      0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | uint32_t(color.b);
  // The colour at the part of its alpha that covers a pixel, premultiplied.
  auto at = [&](double coverage) {
    return scaled(opaque, factor(uint32_t(std::lround(color.a * coverage))));
  };
  auto cover = [](int p, double lo, double hi) {
    return std::min(p + 1.0, hi) - std::max<double>(p, lo);
  };
  // Pixels [left, right) of a row are covered whole; at most one on either side in part.
  const int first = int(std::floor(x0)), last = int(std::ceil(x1));
  const int left = std::min(int(std::ceil(x0)), last), right = std::max(int(std::floor(x1)), left);
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
    const double cy = cover(y, y0, y1);
    uint32_t* row = rowOf(frame, y);
    for (int x = first; x < left; ++x) row[x] = over(row[x], at(cy * cover(x, x0, x1)));
    const uint32_t s = at(cy);
    int i = left + fillRow4(row + left, right - left, s);
    for (; i < right; ++i) row[i] = over(row[i], s);
    for (int x = std::max(right, first); x < last; ++x)
      row[x] = over(row[x], at(cy * cover(x, x0, x1)));
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

namespace {

// The share of a pixel inside a straight edge whose normal is the unit vector (nx, ny),
// the pixel's centre lying `inside` within it (negative: outside).
double edgeCover(double inside, double nx, double ny) {
  double a = std::abs(nx), b = std::abs(ny);
  if (a < b) std::swap(a, b);
  double u = inside + (a + b) / 2;  // 0 .. a + b across the pixel
  if (u <= 0) return 0;
  if (u >= a + b) return 1;
  if (u < b) return u * u / (2 * a * b);
  if (u <= a) return (u - b / 2) / a;
  double v = a + b - u;
  return 1 - v * v / (2 * a * b);
}

// Straight `c` at `share` of its alpha, premultiplied, as doubles 0..255.
struct Premultiplied {
  double a, r, g, b;
};
Premultiplied share(SDL_Color c, double part) {
  double k = c.a / 255.0 * part;
  return {255 * k, c.r * k, c.g * k, c.b * k};
}

uint32_t packed(const Premultiplied& p) {
  auto byte = [](double v) { return uint32_t(std::clamp(v + 0.5, 0.0, 255.0)); };
  return byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
}

}  // namespace

void blendCircle(SDL_Surface* frame, Point centre, double radius, double strokeWidth,
                 SDL_Color fill, SDL_Color stroke, const SDL_Rect* clip) {
  const bool filled = fill.a > 0, stroked = stroke.a > 0 && strokeWidth > 0;
  if (!frame || !canBlendOnto(frame) || !(radius >= 0) || (!filled && !stroked)) return;
  SDL_Rect area;
  if (!drawnArea(frame, clip, area)) return;
  const double outer = stroked ? radius + strokeWidth / 2 : radius;
  const double inner = stroked ? radius - strokeWidth / 2 : radius;
  // Pixels whose centres lie within `solid` of the centre are inside the disc whole and
  // clear of the ring: the fill alone, or nothing.
  const double solid = inner - 0.75;
  const double reach = outer + 1;
  const int top = std::max(area.y, int(std::floor(centre.y - reach)));
  const int bottom = std::min(area.y + area.h, int(std::ceil(centre.y + reach)));
  if (top >= bottom) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t inside = filled ? packed(share(fill, 1)) : 0;
  for (int y = top; y < bottom; ++y) {
    const double dy = y + 0.5 - centre.y;
    if (std::abs(dy) >= reach) continue;
    const double half = std::sqrt(reach * reach - dy * dy);
    const int first = std::max(area.x, int(std::floor(centre.x - half)));
    const int last = std::max(first, std::min(area.x + area.w, int(std::ceil(centre.x + half))));
    int left = last, right = last;  // [left, right): the solid middle of the row
    if (solid > std::abs(dy)) {
      const double in = std::sqrt(solid * solid - dy * dy);
      left = std::clamp(int(std::ceil(centre.x - in - 0.5)), first, last);
      right = std::clamp(int(std::floor(centre.x + in - 0.5)) + 1, left, last);
    }
    uint32_t* row = rowOf(frame, y);
    auto edge = [&](int x) {
      const double dx = x + 0.5 - centre.x, d = std::sqrt(dx * dx + dy * dy);
      // Wholly outside, or (a ring alone) wholly in its hole.
      if (d >= outer + 0.75 || (!filled && d <= inner - 0.75)) return;
      const double nx = d > 0 ? dx / d : 1, ny = d > 0 ? dy / d : 0;
      Premultiplied p{0, 0, 0, 0};
      if (filled) p = share(fill, edgeCover(radius - d, nx, ny));
      if (stroked) {
        double ring = edgeCover(outer - d, nx, ny) - (inner > 0 ? edgeCover(inner - d, nx, ny) : 0);
        Premultiplied s = share(stroke, ring);
        double under = 1 - s.a / 255;
        p = {s.a + p.a * under, s.r + p.r * under, s.g + p.g * under, s.b + p.b * under};
      }
      if (p.a > 0) row[x] = over(row[x], packed(p));
    };
    for (int x = first; x < left; ++x) edge(x);
    if (filled) {
      int i = left + fillRow4(row + left, right - left, inside);
      for (; i < right; ++i) row[i] = over(row[i], inside);
    }
    for (int x = right; x < last; ++x) edge(x);
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void blendPart(const SDL_Surface* picture, const SDL_Rect& part, SDL_Point at, bool mirrored,
               Uint8 alpha, SDL_Surface* frame, const SDL_Rect* clip) {
  if (!picture || !frame || alpha == 0 || SDL_MUSTLOCK(picture) ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888 || !canBlendOnto(frame))
    return;
  // What of the part lies inside the picture, and where that lands (outside is clear).
  const SDL_Rect whole{0, 0, picture->w, picture->h};
  SDL_Rect from;
  if (!SDL_IntersectRect(&part, &whole, &from)) return;
  SDL_Rect box{mirrored ? at.x + (part.x + part.w) - (from.x + from.w) : at.x + from.x - part.x,
               at.y + from.y - part.y, from.w, from.h};
  SDL_Rect area;
  if (!drawnArea(frame, clip, area) || !SDL_IntersectRect(&box, &area, &box)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t k = factor(alpha);
  const int step = mirrored ? -1 : 1;
  const int stride = picture->pitch / 4;
  for (int y = box.y; y < box.y + box.h; ++y) {
    const int sx = mirrored ? part.x + part.w - 1 - (box.x - at.x) : part.x + (box.x - at.x);
    const uint32_t* src =
        static_cast<const uint32_t*>(picture->pixels) + size_t(part.y + (y - at.y)) * stride + sx;
    uint32_t* dst = rowOf(frame, y) + box.x;
    for (int i = blendStraightRow4(src, step, dst, box.w, k); i < box.w; ++i) {
      uint32_t p = src[i * step];
      if (p >> 24 == 0) continue;
      dst[i] = k == 256 && p >> 24 == 255 ? (dst[i] & 0xFF000000) | (p & 0xFFFFFF)
                                          : overStraight(dst[i], p, k);
    }
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

}  // namespace engine::sdl
