/*
 * Collects what the caches hold during a frame, then drops copies by age until the rest fit the
 * cap.
 */
#include "engine/sdl/render/kept_budget.h"

#include <algorithm>

namespace engine::sdl {

int64_t KeptBudget::capFor(int64_t pixels) {
  // 1920 x 1080 comes to 33,177,600 bytes, just under the floor of 33,554,432, so the floor
  // applies.
  return std::max(kScreens * pixels * 4, kFloorBytes);
}

void KeptBudget::add(uint64_t age, int64_t bytes, Drop drop) {
  if (bytes <= 0) return;
  copies_.push_back({age, bytes, std::move(drop)});
  held_ += bytes;
}

int64_t KeptBudget::enforce(int64_t cap) {
  int64_t held = held_;
  if (held > cap) {
    std::sort(copies_.begin(), copies_.end(), [](const Copy& a, const Copy& b) {
      return a.age != b.age ? a.age > b.age : a.bytes > b.bytes;
    });
    for (Copy& c : copies_) {
      // Ages descend, so from the first 0 on nothing may go.
      if (held <= cap || c.age == 0) break;
      c.drop();
      held -= c.bytes;
    }
  }
  copies_.clear();
  held_ = 0;
  return held;
}

}  // namespace engine::sdl
