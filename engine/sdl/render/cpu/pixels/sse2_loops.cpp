// The blend loops four pixels at a time (two for bilinear samples), channels widened to
// 16 bits: the same sums as the scalar loops, so the same pixels.
#include "engine/sdl/render/cpu/pixels/pixel_loops.h"

#ifdef __SSE2__
#include <emmintrin.h>

namespace engine::sdl::pixels {
namespace {

// Each channel's factor in its 16-bit lane, for two pixels (blue, green, red, alpha).
__m128i lanesOf(const Tint& t) {
  return _mm_setr_epi16(short(t.b), short(t.g), short(t.r), short(t.a), short(t.b), short(t.g),
                        short(t.r), short(t.a));
}

// Each pixel's alpha (lane 3 of its four) in all four of its lanes.
__m128i alphas(__m128i v) {
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
  return _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
}

// The frame pixels' top bytes kept under `out`.
__m128i keepTop(__m128i out, __m128i d) {
  const __m128i top = _mm_set1_epi32(int(0xFF000000u));
  return _mm_or_si128(_mm_andnot_si128(top, out), _mm_and_si128(top, d));
}

bool allClear(__m128i v) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
}

int blendRow4(int i, int n, const uint32_t* src, uint32_t* dst, const Tint& tint) {
  const __m128i zero = _mm_setzero_si128(), kk = lanesOf(tint), full = _mm_set1_epi16(256);
  auto half = [&](__m128i s, __m128i d) {  // two pixels
    s = _mm_srli_epi16(_mm_mullo_epi16(s, kk), 8);
    __m128i a = alphas(s);
    __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    return _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  };
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (allClear(s)) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), keepTop(_mm_packus_epi16(lo, hi), d));
  }
  return i;
}

int fillRow4(int i, int n, uint32_t* dst, uint32_t s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero);
  const __m128i keep = _mm_set1_epi16(short(256 - factor(s >> 24)));
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8);
    __m128i out = _mm_packus_epi16(_mm_add_epi16(lo, colour), _mm_add_epi16(hi, colour));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), keepTop(out, d));
  }
  return i;
}

int blendStraightRow4(int i, int n, const uint32_t* src, int step, uint32_t* dst, uint32_t k) {
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(int(0xFF000000u));
  const __m128i full = _mm_set1_epi16(256), kk = _mm_set1_epi16(short(k));
  auto half = [&](__m128i s, __m128i d) {  // two pixels
    __m128i a = alphas(s);
    if (k < 256) a = _mm_srli_epi16(_mm_mullo_epi16(a, kk), 8);
    __m128i f = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, f), _mm_mullo_epi16(d, _mm_sub_epi16(full, f)));
    return _mm_srli_epi16(sum, 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i s =
        step > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i))
                 : _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)),
                                     _MM_SHUFFLE(0, 1, 2, 3));
    __m128i sa = _mm_and_si128(s, top);
    if (allClear(sa)) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out;
    if (k == 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, top)) == 0xFFFF) {
      out = s;  // all opaque
    } else {
      __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      out = _mm_packus_epi16(lo, hi);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), keepTop(out, d));
  }
  return i;
}

// Two pixels at a time, whose samples lie wholly inside the picture.
int sampleRow2(int i, int end, const Pixels& p, const Walk& w, const Tint& tint, uint32_t* dst) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), kk = lanesOf(tint);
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
    if (allClear(_mm_or_si128(up, down))) continue;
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
    __m128i a = alphas(s);
    __m128i keep = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
    __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
    __m128i out = _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), keepTop(_mm_packus_epi16(out, zero), d));
  }
  return i;
}

}  // namespace

const PixelLoops* sse2Loops() {
  static const PixelLoops loops{"sse2", blendRow4, fillRow4, blendStraightRow4, sampleRow2};
  return &loops;
}

}  // namespace engine::sdl::pixels

#else

namespace engine::sdl::pixels {
const PixelLoops* sse2Loops() {
  return nullptr;
}
}  // namespace engine::sdl::pixels

#endif
