/*
 * Holds a newly entered scene's first frame back while mayDraw() runs its preparation one step per
 * call, timed by the loop's clock; drawn() then marks the entry as shown, which ends pending() and
 * lets advance() move the engine's clock again.
 */
#include "engine/sdl/platform/scene_entry.h"

#include <algorithm>

namespace engine::sdl {

bool SceneEntry::mayDraw(const Prepare& prepare) {
  if (!pending()) return true;
  const double start = seconds_();
  // A scene entered while another was prepared starts its own wait.
  const bool first = prepared_ != engine_.scenes.entries();
  if (first) {
    prepared_ = engine_.scenes.entries();
    ready_ = false;
    started_ = start;
    figures_ = {engine_.scenes.currentName()};
  }
  if (ready_) return true;
  ready_ = prepare(first);
  const double end = seconds_();
  figures_.longestStepMs = std::max(figures_.longestStepMs, (end - start) * 1000);
  figures_.preparedMs = (end - started_) * 1000;
  // Checked only between steps: a single unfinished step of 3.2 s gives way as soon as it returns.
  figures_.gaveWay = !ready_ && end - started_ >= kLongestWait;
  return ready_ || figures_.gaveWay;
}

std::optional<SceneEntry::Figures> SceneEntry::drawn() {
  if (!pending()) return std::nullopt;
  shown_ = engine_.scenes.entries();
  if (prepared_ != shown_) return Figures{engine_.scenes.currentName()};  // drawn unprepared
  return figures_;
}

}  // namespace engine::sdl
