/*
 * Keeps timers in pooled slots and their due times in a queue. Scheduling pushes an entry stamped
 * with the slot's schedule number; pausing or rescheduling raises that number, so older entries
 * are recognised as stale and dropped when they reach the top. fireDue() pops due entries one at a
 * time, runs the callback with the slot marked as firing, and only then releases or reschedules
 * it.
 */
#include "engine/core/timers.h"

#include <climits>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {

Timers::Timers(const Clock& clock, Log& log) : clock_(clock), log_(log) {}
Timers::~Timers() = default;

TimerId Timers::after(int ms, Callback fn) {
  return add(ms < 0 ? 0 : ms, 0, 1, std::move(fn));
}

TimerId Timers::every(int ms, int count, Callback fn) {
  if (ms <= 0) {
    log_.debug("timer: a repeating timer of " + std::to_string(ms) + " ms runs every 1 ms");
    ms = 1;
  }
  return add(ms, ms, count <= 0 ? 0 : count, std::move(fn));
}

TimerId Timers::add(int ms, int interval, int limit, Callback fn) {
  uint32_t index = slots_.acquire();
  Slot& s = slots_[index];
  s.interval = interval;
  s.limit = limit;
  s.order = nextOrder_++;
  s.fn = std::move(fn);
  schedule(index, clock_.now() + ms);
  return slots_.handle(index);
}

void Timers::schedule(uint32_t index, int64_t due) {
  Slot& s = slots_[index];
  s.due = due;
  queue_.push({due, s.order, index, ++s.schedule});
}

void Timers::cancel(TimerId id) {
  Slot* s = slots_.find(id);
  if (!s) return;
  // The running callback is stored in the slot, so the slot must stay taken until the call
  // returns.
  if (s->firing) {
    s->limit = -1;  // released once its callback returns
    return;
  }
  slots_.release(id.index - 1);
}

void Timers::pause(TimerId id) {
  Slot* s = slots_.find(id);
  if (!s || s->paused || s->limit < 0) return;
  s->paused = true;
  // A timer due at 500 and paused at 420 keeps 80 ms; an overdue one keeps 0, not a negative time.
  s->remaining = s->firing ? s->interval : std::max<int64_t>(0, s->due - clock_.now());
  ++s->schedule;
}

void Timers::resume(TimerId id) {
  Slot* s = slots_.find(id);
  if (!s || !s->paused) return;
  s->paused = false;
  // While firing, clearing the flag is enough: fireDue() reschedules after the callback.
  if (!s->firing) schedule(id.index - 1, clock_.now() + s->remaining);
}

bool Timers::isActive(TimerId id) const {
  const Slot* s = slots_.find(id);
  // A timer in its last firing already counts as done, though its slot is still held.
  return s && s->limit >= 0 && !(s->firing && s->limit > 0 && s->fired >= s->limit);
}

bool Timers::isPaused(TimerId id) const {
  const Slot* s = slots_.find(id);
  return s && s->paused;
}

void Timers::cancelAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) continue;
    if (slots_[i].firing)
      slots_[i].limit = -1;
    else
      slots_.release(i);
  }
}

void Timers::dropStale() const {
  while (!queue_.empty()) {
    const DueEntry& e = queue_.top();
    const Slot& s = slots_[e.index];
    if (s.used && !s.paused && s.schedule == e.schedule) return;
    queue_.pop();
  }
}

int64_t Timers::nextDue() const {
  dropStale();
  return queue_.empty() ? INT64_MAX : queue_.top().due;
}

void Timers::fireDue(int64_t now) {
  // A late loop catches up: an endless 100 ms timer first due at 100 and reached at 350 fires for
  // 100, 200 and 300 here and is left due at 400.
  while (nextDue() <= now) {
    DueEntry e = queue_.top();
    queue_.pop();
    Slot& s = slots_[e.index];  // a deque: stays put while the callback adds timers
    s.firing = true;
    ++s.fired;
    TimerEvent event{slots_.handle(e.index), s.fired};
    s.fn(event);
    s.firing = false;
    bool done = s.limit < 0 || (s.limit > 0 && s.fired >= s.limit);
    if (done) {
      slots_.release(e.index);
    } else if (s.paused) {
      s.remaining = s.interval;  // paused inside its own callback: a whole interval is left
    } else {
      // Due times stay on the grid of the first due time, whenever the loop got here.
      schedule(e.index, e.due + s.interval);
    }
  }
}

}  // namespace engine
