// A step of a frame's preparation (TreeRenderer::prepare): what is walked and recorded
// stops once secondsNow() passes `ends`, and what takes long is left to helper threads;
// either sets `unfinished`, for the next step to go on.
#pragma once

namespace engine::sdl {

struct PrepareStep {
  double ends = 0;
  bool unfinished = false;
};

}  // namespace engine::sdl
