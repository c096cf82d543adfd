// A picture kept for 1:1 copies onto the software frame, row by row as spans: opaque
// spans copied as they are (memcpy), see-through ones blended (blit.h's four-pixel
// blend), clear ones skipped. Unlike SDL's run-length blit, which walks every row above
// a clip rectangle to find its first one, any row is found at once, so a picture drawn in
// many small pieces (what shows between the things in front of it) costs no more than
// the pixels it draws.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/sdl/render/draw_list.h"

namespace engine::sdl {

class SpanPicture {
 public:
  // From an ARGB8888 picture with straight alpha (every pixel opaque when it does not
  // blend).
  explicit SpanPicture(SDL_Surface* picture);
  // Reads `rows` rows from row `y` on into `out` (ARGB8888, straight alpha, w pixels a
  // row); false when it cannot.
  using RowReader = std::function<bool(int y, int rows, uint32_t* out)>;
  // From a w x h picture read a band of rows at a time (a target texture read back), so
  // that no copy of all of it is made; empty when a read fails.
  SpanPicture(int w, int h, const RowReader& read);
  SpanPicture() = default;

  int width() const { return w_; }
  int height() const { return h_; }
  // Its top left corner onto (x, y) of `frame` (4 bytes a pixel, no alpha channel), only
  // within `clip` (nullptr: the whole frame).
  void copyTo(SDL_Surface* frame, int x, int y, const SDL_Rect* clip) const;
  // The longest opaque span of each row.
  const OpaqueRows& opaqueRows() const { return opaque_; }
  int64_t bytes() const;

 private:
  struct Span {
    int start = 0, end = 0;
    bool opaque = false;
    uint32_t offset = 0;  // of its first pixel in pixels_
  };
  void build(int w, int h, bool opaque, const RowReader& read);
  void addRow(const uint32_t* row);

  int w_ = 0, h_ = 0;
  std::vector<uint32_t> pixels_;  // premultiplied, the spans' one after another
  std::vector<Span> spans_;
  std::vector<uint32_t> rowStart_;  // the spans of row y: [rowStart_[y], rowStart_[y + 1])
  OpaqueRows opaque_;
};

}  // namespace engine::sdl
