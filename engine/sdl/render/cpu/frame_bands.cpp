/*
 * Tallies drawing cost per strip of rows, then splits the frame where the running sum reaches each
 * band's share. The height given to start sizes the strips, and add clips to it, so start comes
 * first. The cut reads the tally without changing it.
 */
#include "engine/sdl/render/cpu/frame_bands.h"

#include <algorithm>

namespace engine::sdl {

void FrameBands::start(int height) {
  height_ = std::max(0, height);
  strips_.assign(size_t((height_ + kStrip - 1) / kStrip), 0);
  total_ = 0;
}

void FrameBands::add(const SDL_Rect& rect, int perPixel) {
  const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.h, height_);
  for (int y = top; y < bottom;) {
    const int strip = y / kStrip;
    // Rows up to the strip's edge: a rect at y 10, 10 high, puts 6 rows in strip 0 and 4 in strip
    // 1.
    const int rows = std::min(bottom, (strip + 1) * kStrip) - y;
    const int64_t work = int64_t(perPixel) * rows * std::max(rect.w, 0);
    strips_[size_t(strip)] += work;
    total_ += work;
    y += rows;
  }
}

const std::vector<Band>& FrameBands::cut(int count) {
  bands_.clear();
  count = std::max(count, 1);
  Band band;
  int64_t sum = 0;
  for (size_t strip = 0; strip < strips_.size(); ++strip) {
    sum += strips_[strip];
    band.work += strips_[strip];
    band.bottom = std::min(int(strip + 1) * kStrip, height_);
    // Each band ends at the first strip edge past its share of the work so far; the
    // last one at the frame's bottom.
    const bool last = int(bands_.size()) + 1 == count;
    // With strips of 10, 30 and 20 and two bands, 40 * 2 >= 60 ends the first after the second
    // strip. Without any work, one band takes the whole frame.
    if (band.bottom == height_ ||
        (!last && total_ > 0 && sum * count >= total_ * int64_t(bands_.size() + 1))) {
      bands_.push_back(band);
      band = Band{band.bottom, band.bottom, 0};
    }
  }
  std::stable_sort(bands_.begin(), bands_.end(),
                   [](const Band& a, const Band& b) { return a.work > b.work; });
  // The next cut refills this same vector.
  return bands_;
}

}  // namespace engine::sdl
