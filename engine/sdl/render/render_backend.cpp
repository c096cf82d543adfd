/*
 * Runs a callback no more often than a set interval and passes on its refusal.
 */
#include "engine/sdl/render/render_backend.h"

#include "engine/sdl/stats/frame_stats.h"

namespace engine::sdl {

HandOver::HandOver(const std::function<bool()>& fn, double everySeconds)
    : fn_(fn), every_(everySeconds), since_(secondsNow()) {}

bool HandOver::operator()() {
  if (!fn_ || secondsNow() - since_ < every_) return true;
  if (!fn_()) return false;
  // Taken afterwards, so the callback's own time is not counted.
  since_ = secondsNow();
  return true;
}

}  // namespace engine::sdl
