/*
 * Keeps the merged pixels of the bottom items of the draw list and copies them back under whatever
 * is redrawn above. Each frame starts with update(), which records how many bottom items stayed
 * alike and drops the pixels once they no longer match. steady() then tells how many items have
 * lasted long enough, and keep() must run while the frame holds just those items over the
 * background. restore() relies on the rectangle and background colour that keep() stored.
 */
#include "engine/sdl/render/cpu/backdrop.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl {
namespace {

bool alike(const DrawItem& item, uint64_t identity, const SDL_Rect& bounds) {
  return item.identity == identity && SDL_RectEquals(&item.bounds, &bounds);
}

bool sameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

size_t Backdrop::update(const std::vector<DrawItem>& previous, const std::vector<DrawItem>& items,
                        const SDL_Surface* frame, SDL_Color background) {
  size_t n = 0;
  while (n < previous.size() && n < items.size() &&
         alike(items[n], previous[n].identity, previous[n].bounds))
    ++n;
  alike_[next_] = n;
  next_ = (next_ + 1) % kSteadyFrames;
  // The count check also keeps the loop below from reading past the end of items.
  const bool fits = pixels_ && frame && frameSize_.x == frame->w && frameSize_.y == frame->h &&
                    pixels_->format->format == frame->format->format &&
                    sameColour(background, background_) && held_.size() <= items.size();
  for (size_t i = 0; fits && i < held_.size(); ++i)
    if (!alike(items[i], held_[i].identity, held_[i].bounds)) {
      // The held items are merged into one picture, so a single one that differs makes all of it
      // useless.
      clear();
      return 0;
    }
  if (!fits) clear();
  return held_.size();
}

size_t Backdrop::steady() const {
  // One frame with 3 alike among 29 with 10 gives 3 until the ring overwrites it. The initial
  // zeros hold the result at 0 for the first 29 frames.
  return *std::min_element(alike_, alike_ + kSteadyFrames);
}

void Backdrop::keep(const SDL_Surface* frame, const std::vector<DrawItem>& items, size_t count,
                    SDL_Color background) {
  held_.clear();
  const SDL_Rect all{0, 0, frame->w, frame->h};
  SDL_Rect bounds{0, 0, 0, 0};
  for (size_t i = 0; i < count && i < items.size(); ++i) {
    SDL_Rect r;
    // Clipping to the frame keeps the row copies below inside its pixels; the union with the empty
    // starting rectangle is just r.
    if (SDL_IntersectRect(&items[i].bounds, &all, &r)) SDL_UnionRect(&bounds, &r, &bounds);
  }
  if (!pixels_ || pixels_->w != bounds.w || pixels_->h != bounds.h ||
      pixels_->format->format != frame->format->format)
    pixels_.reset(bounds.w > 0 && bounds.h > 0 ? SDL_CreateRGBSurfaceWithFormat(
                                                     0, bounds.w, bounds.h, 32, frame->format->format)
                                               : nullptr);
  // Both copies count four bytes a pixel. Leaving here keeps held_ empty, so nothing counts as
  // kept.
  if (!pixels_ || frame->format->BytesPerPixel != 4) {
    pixels_.reset();
    return;
  }
  for (int y = 0; y < bounds.h; ++y)
    std::memcpy(static_cast<uint8_t*>(pixels_->pixels) + size_t(y) * pixels_->pitch,
                static_cast<const uint8_t*>(frame->pixels) + size_t(bounds.y + y) * frame->pitch +
                    size_t(bounds.x) * 4,
                size_t(bounds.w) * 4);
  for (size_t i = 0; i < count && i < items.size(); ++i)
    held_.push_back({items[i].identity, items[i].bounds});
  kept_ = bounds;
  frameSize_ = {frame->w, frame->h};
  background_ = background;
  backgroundPixel_ = SDL_MapRGB(frame->format, background.r, background.g, background.b);
}

void Backdrop::restore(SDL_Surface* frame, const SDL_Rect& rect) const {
  SDL_Rect r, in;
  const SDL_Rect all{0, 0, frame->w, frame->h};
  if (!pixels_ || !SDL_IntersectRect(&rect, &all, &r)) return;
  const bool any = SDL_IntersectRect(&r, &kept_, &in);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                            size_t(y) * frame->pitch);
    // Rows above or below the kept rectangle are background alone; `in` is only read when the two
    // overlap.
    if (!any || y < in.y || y >= in.y + in.h) {
      std::fill(row + r.x, row + r.x + r.w, backgroundPixel_);
      continue;
    }
    // With r spanning x 10 to 109 and the kept part 40 to 69, this fills 10 to 39, the copy covers
    // 40 to 69 and the last fill 70 to 109.
    std::fill(row + r.x, row + in.x, backgroundPixel_);
    std::memcpy(row + in.x,
                static_cast<const uint8_t*>(pixels_->pixels) + size_t(y - kept_.y) * pixels_->pitch +
                    size_t(in.x - kept_.x) * 4,
                size_t(in.w) * 4);
    std::fill(row + in.x + in.w, row + r.x + r.w, backgroundPixel_);
  }
}

void Backdrop::clear() {
  pixels_.reset();
  held_.clear();
}

int64_t Backdrop::bytes() const {
  return pixels_ ? int64_t(pixels_->pitch) * pixels_->h : 0;
}

}  // namespace engine::sdl
