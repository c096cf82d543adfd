// The simulated clock: whole milliseconds since the engine started, advanced only by the
// engine loop (the real loop feeds it wall time, tests call Engine::advance).
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  int64_t now() const { return now_; }
  // Only the engine loop moves the clock, and only forwards.
  void set(int64_t ms) { now_ = ms > now_ ? ms : now_; }

 private:
  int64_t now_ = 0;
};

}  // namespace engine
