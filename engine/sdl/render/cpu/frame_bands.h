// The work of drawing a software frame, gathered strip by strip of rows and cut into
// bands of about equal work for the frame's painters (see frame_painters.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

struct Band {
  int top = 0, bottom = 0;  // rows [top, bottom)
  int64_t work = 0;
};

class FrameBands {
 public:
  // Forgets the last frame's work; the next is `height` rows high.
  void start(int height);
  // Drawing `rect` costs `perPixel` for each of its pixels.
  void add(const SDL_Rect& rect, int perPixel);
  // At most `count` bands of about equal work that together cover every row once, the
  // heaviest first: handed out in that order, the last ones to be taken are the light
  // ones, and no thread is left with a heavy band when the others are done.
  const std::vector<Band>& cut(int count);

 private:
  static constexpr int kStrip = 16;  // rows
  std::vector<int64_t> strips_;
  int64_t total_ = 0;
  int height_ = 0;
  std::vector<Band> bands_;
};

}  // namespace engine::sdl
