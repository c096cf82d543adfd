// The blend loops eight pixels at a time (four for bilinear samples) on processors with
// AVX2: the same sums as the scalar loops, so the same pixels. The functions carry the
// target themselves, so the rest of the program runs on any x86-64.
#include "engine/sdl/render/cpu/pixels/pixel_loops.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>

#define AVX2 __attribute__((target("avx2")))

namespace engine::sdl::pixels {
namespace {

// Each channel's factor in its 16-bit lane, for four pixels (blue, green, red, alpha).
AVX2 __m256i lanesOf(const Tint& t) {
  const short b = short(t.b), g = short(t.g), r = short(t.r), a = short(t.a);
  return _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
}

// Each pixel's lane `n` (of its four 16-bit lanes) in all four.
template <int n>
AVX2 __m256i spread(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, n * 0x55), n * 0x55);
}

// Four pixels widened to 16 bits a channel: `s` tinted by the factors `kk`, over `d`.
AVX2 __m256i over256(__m256i s, __m256i d, __m256i kk) {
  s = _mm256_srli_epi16(_mm256_mullo_epi16(s, kk), 8);
  const __m256i a = spread<3>(s);
  const __m256i keep =
      _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
  return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
}

AVX2 int blendRow8(int i, int n, const uint32_t* src, uint32_t* dst, const Tint& tint) {
  const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i kk = lanesOf(tint);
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

AVX2 __m256i lerp256(__m256i a, __m256i b, __m256i f) {  // a at f = 0, b at f = 256
  const __m256i full = _mm256_set1_epi16(256);
  __m256i sum =
      _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(full, f)), _mm256_mullo_epi16(b, f));
  return _mm256_srli_epi16(sum, 8);
}

AVX2 __m128i pair(const uint32_t* a, const uint32_t* b) {  // two texel pairs
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}

// Four pixels at a time, whose samples lie wholly inside the picture: pixels i and i + 1
// in the low half of each register, i + 2 and i + 3 in the high one.
AVX2 int sampleRow4(int i, int end, const Pixels& p, const Walk& w, const Tint& tint,
                    uint32_t* dst) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
  const __m256i kk = lanesOf(tint), byte = _mm256_set1_epi32(255);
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
    __m256i fx = spread<0>(f), fy = spread<2>(f);
    __m256i s = lerp256(
        lerp256(_mm256_unpacklo_epi8(up, zero), _mm256_unpackhi_epi8(up, zero), fx),
        lerp256(_mm256_unpacklo_epi8(down, zero), _mm256_unpackhi_epi8(down, zero), fx), fy);
    s = _mm256_srli_epi16(_mm256_mullo_epi16(s, kk), 8);
    __m256i a = spread<3>(s);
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

}  // namespace

const PixelLoops* avx2Loops() {
  static const PixelLoops loops{"avx2", blendRow8, nullptr, nullptr, sampleRow4};
  static const bool there = __builtin_cpu_supports("avx2");
  return there ? &loops : nullptr;
}

}  // namespace engine::sdl::pixels

#else

namespace engine::sdl::pixels {
const PixelLoops* avx2Loops() {
  return nullptr;
}
}  // namespace engine::sdl::pixels

#endif
