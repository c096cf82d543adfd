// One-shot and repeating timers on the simulated clock. Due timers fire in due-time
// order (ties: creation order); a callback may create, cancel, pause or resume any timer,
// itself included.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/slot_pool.h"

namespace engine {

class Clock;
class Log;

struct TimerEvent {
  TimerId id{};
  int count = 0;  // times fired so far, this firing included
};

class Timers {
 public:
  using Callback = std::function<void(const TimerEvent&)>;

  Timers(const Clock& clock, Log& log);
  ~Timers();

  // Fires once, `ms` from now (a negative delay counts as 0).
  TimerId after(int ms, Callback fn);
  // Fires every `ms`, `count` times (<= 0: forever). A 0 ms interval is clamped to 1 ms
  // with a debug line.
  TimerId every(int ms, int count, Callback fn);
  // Cancelling, pausing or resuming a timer that has fired or was cancelled does nothing.
  void cancel(TimerId id);
  void pause(TimerId id);           // keeps the time left
  void resume(TimerId id);          // due again after the time that was left
  bool isActive(TimerId id) const;  // scheduled or paused, not yet done
  bool isPaused(TimerId id) const;
  void cancelAll();
  size_t activeCount() const { return slots_.live(); }

  // For the engine loop: the earliest due time (INT64_MAX when none), and firing of every
  // timer due at or before `now`, in order.
  int64_t nextDue() const;
  void fireDue(int64_t now);

 private:
  struct Slot {
    uint32_t generation = 1;
    bool used = false, paused = false, firing = false;
    int interval = 0, limit = 0, fired = 0;
    int64_t due = 0, remaining = 0;
    uint64_t order = 0;     // creation order, for ties
    uint32_t schedule = 0;  // bumped on every (re)schedule: older queue entries are stale
    Callback fn;
  };
  TimerId add(int ms, int interval, int limit, Callback fn);
  void schedule(uint32_t index, int64_t due);
  void dropStale() const;

  const Clock& clock_;
  Log& log_;
  SlotPool<Slot, TimerId> slots_;
  mutable DueQueue queue_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
