#include "engine/sdl/render/cpu/span_picture.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {
namespace {

// Shorter opaque runs and clear gaps are folded into the see-through span around them:
// blending them costs less than starting a span (blending a clear pixel leaves the frame
// as it was, and an opaque one gives the pixel itself).
constexpr int kMinSpan = 8;

uint32_t alphaOf(uint32_t p) {
  return p >> 24;
}

// Pixels from x on whose alpha is `a`.
int runOf(const uint32_t* row, int x, int w, uint32_t a) {
  int end = x;
  while (end < w && alphaOf(row[end]) == a) ++end;
  return end - x;
}

}  // namespace

SpanPicture::SpanPicture(SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture))
    return;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(picture, &mode);
  build(picture->w, picture->h, mode == SDL_BLENDMODE_NONE, [picture](int y, int rows, uint32_t* out) {
    for (int i = 0; i < rows; ++i)
      std::memcpy(out + size_t(i) * picture->w,
                  static_cast<const uint8_t*>(picture->pixels) + size_t(y + i) * picture->pitch,
                  size_t(picture->w) * 4);
    return true;
  });
}

SpanPicture::SpanPicture(int w, int h, const RowReader& read) {
  build(w, h, false, read);
}

void SpanPicture::build(int w, int h, bool opaque, const RowReader& read) {
  constexpr int kBand = 64;
  w_ = w;
  h_ = h;
  // A band of rows at a time, and only the pixels of spans are kept: the clear gaps (most
  // of a see-through layer) take no memory, and no copy of the whole picture is made.
  std::vector<uint32_t> band(static_cast<size_t>(w_) * kBand);
  SurfacePtr view{SDL_CreateRGBSurfaceWithFormatFrom(band.data(), w_, kBand, 32, w_ * 4,
                                                      SDL_PIXELFORMAT_ARGB8888)};
  rowStart_.reserve(size_t(h_) + 1);
  opaque_.resize(h_);
  for (int y0 = 0; y0 < h_; y0 += kBand) {
    const int rows = std::min(kBand, h_ - y0);
    if (!view || !read(y0, rows, band.data())) {
      *this = SpanPicture();
      return;
    }
    if (opaque)
      for (uint32_t& p : band) p |= 0xFF000000u;
    premultiply(view.get());
    for (int r = 0; r < rows; ++r) {
      const uint32_t* row = band.data() + size_t(r) * w_;
      const size_t first = spans_.size();
      addRow(row);
      for (size_t i = first; i < spans_.size(); ++i) {
        Span& span = spans_[i];
        span.offset = uint32_t(pixels_.size());
        pixels_.insert(pixels_.end(), row + span.start, row + span.end);
      }
    }
  }
  rowStart_.push_back(uint32_t(spans_.size()));
  pixels_.shrink_to_fit();
  spans_.shrink_to_fit();
}

void SpanPicture::addRow(const uint32_t* row) {
  const int y = int(rowStart_.size());
  rowStart_.push_back(uint32_t(spans_.size()));
  OpaqueRun& longest = opaque_[y];
  for (int x = 0; x < w_;) {
    x += runOf(row, x, w_, 0);
    if (x >= w_) break;
    if (int n = runOf(row, x, w_, 255); n >= kMinSpan) {
      spans_.push_back({x, x + n, true});
      if (n > longest.right - longest.left) longest = {x, x + n};
      x += n;
      continue;
    }
    // See-through up to the next long opaque run or long clear gap.
    const int start = x;
    while (x < w_) {
      const uint32_t a = alphaOf(row[x]);
      int n = a == 0 || a == 255 ? runOf(row, x, w_, a) : 1;
      if ((a == 0 && (n >= kMinSpan || x + n == w_)) || (a == 255 && n >= kMinSpan)) break;
      x += n;
    }
    spans_.push_back({start, x, false});
  }
}

void SpanPicture::copyTo(SDL_Surface* frame, int x, int y, const SDL_Rect* clip) const {
  if (!frame || w_ == 0 || frame->format->BytesPerPixel != 4) return;
  SDL_Rect area{0, 0, frame->w, frame->h};
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  const SDL_Rect mine{x, y, w_, h_};
  if (!SDL_IntersectRect(&area, &mine, &area)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const int left = area.x - x, right = area.x + area.w - x;  // in the picture's columns
  for (int py = area.y - y; py < area.y + area.h - y; ++py) {
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                            size_t(py + y) * frame->pitch) +
                x;
    for (uint32_t i = rowStart_[py]; i < rowStart_[py + 1]; ++i) {
      const Span& s = spans_[i];
      if (s.end <= left) continue;
      if (s.start >= right) break;
      const int a = std::max(s.start, left), b = std::min(s.end, right);
      const uint32_t* src = pixels_.data() + s.offset + (a - s.start);
      if (s.opaque)
        std::memcpy(dst + a, src, size_t(b - a) * 4);
      else
        blendRow(src, dst + a, b - a);
    }
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

int64_t SpanPicture::bytes() const {
  return int64_t(pixels_.size()) * 4 + int64_t(spans_.size()) * int64_t(sizeof(Span)) +
         int64_t(rowStart_.size()) * 4 + int64_t(opaque_.size()) * int64_t(sizeof(OpaqueRun));
}

}  // namespace engine::sdl
