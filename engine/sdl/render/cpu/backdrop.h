// The bottom of the software frame that holds still while things move or fade above it
// (the Galaxy's turned sky under its breathing nebula), kept as pixels. A rectangle that
// is drawn again starts as a copy of them instead of as the background with those items
// drawn over it once more: a plain copy is the cheapest drawing there is, and a large
// turned picture is the dearest.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

class Backdrop {
 public:
  // Called once a frame with the last frame's items and this one's: notes how many at the
  // bottom of the list are still drawn alike. Returns how many of this frame's first
  // items the kept pixels show, on `frame` over `background` (0: none kept, or no longer
  // this frame's, and then dropped).
  size_t update(const std::vector<DrawItem>& previous, const std::vector<DrawItem>& items,
                const SDL_Surface* frame, SDL_Color background);
  // How many of the first items have drawn alike for the last second (at 30 frames a
  // second): worth keeping once drawn, when they are more than those kept now. Items
  // that change every few frames (a twinkling dot) stay out, so the kept pixels are not
  // made anew each time one of them moves on.
  size_t steady() const;
  // Keeps `frame` as it is now where the first `count` of `items` lie (the rectangle that
  // bounds them): the background with those items drawn. Beyond that rectangle the frame
  // is the background alone, so a picture that holds still under what moves costs its own
  // pixels, not a screen's.
  void keep(const SDL_Surface* frame, const std::vector<DrawItem>& items, size_t count,
            SDL_Color background);
  // Copies the kept pixels of `rect` onto `frame`, the background where none are kept.
  void restore(SDL_Surface* frame, const SDL_Rect& rect) const;
  void clear();
  int64_t bytes() const;

 private:
  struct Held {
    uint64_t identity;
    SDL_Rect bounds;
  };
  SurfacePtr pixels_;
  SDL_Rect kept_{0, 0, 0, 0};  // where on the frame pixels_ lies
  SDL_Point frameSize_{0, 0};
  uint32_t backgroundPixel_ = 0;
  std::vector<Held> held_;  // the items the pixels show, bottom first
  SDL_Color background_{0, 0, 0, 0};
  // How many first items drew alike on each of the last frames (a ring, `next_` the
  // oldest).
  static constexpr int kSteadyFrames = 30;
  size_t alike_[kSteadyFrames] = {};
  int next_ = 0;
};

}  // namespace engine::sdl
