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
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.used = true;
  s.paused = s.firing = false;
  s.interval = interval;
  s.limit = limit;
  s.fired = 0;
  s.order = nextOrder_++;
  s.fn = std::move(fn);
  ++active_;
  schedule(index, clock_.now() + ms);
  return {index + 1, s.generation};
}

Timers::Slot* Timers::lookup(TimerId id) {
  if (id.index == 0 || id.index > slots_.size()) return nullptr;
  Slot& s = slots_[id.index - 1];
  return s.used && s.generation == id.generation ? &s : nullptr;
}

const Timers::Slot* Timers::lookup(TimerId id) const {
  return const_cast<Timers*>(this)->lookup(id);
}

void Timers::schedule(uint32_t index, int64_t due) {
  Slot& s = slots_[index];
  s.due = due;
  queue_.push({due, s.order, index, ++s.schedule});
}

void Timers::release(uint32_t index) {
  Slot& s = slots_[index];
  s.used = false;
  ++s.schedule;
  if (++s.generation == 0) s.generation = 1;
  s.fn = nullptr;
  free_.push_back(index);
  --active_;
}

void Timers::cancel(TimerId id) {
  Slot* s = lookup(id);
  if (!s) return;
  uint32_t index = id.index - 1;
  if (s->firing) {
    s->limit = -1;  // released once its callback returns
    return;
  }
  release(index);
}

void Timers::pause(TimerId id) {
  Slot* s = lookup(id);
  if (!s || s->paused || s->limit < 0) return;
  s->paused = true;
  s->remaining = s->firing ? s->interval : std::max<int64_t>(0, s->due - clock_.now());
  ++s->schedule;
}

void Timers::resume(TimerId id) {
  Slot* s = lookup(id);
  if (!s || !s->paused) return;
  s->paused = false;
  if (!s->firing) schedule(id.index - 1, clock_.now() + s->remaining);
}

bool Timers::isActive(TimerId id) const {
  const Slot* s = lookup(id);
  return s && s->limit >= 0 && !(s->firing && s->limit > 0 && s->fired >= s->limit);
}

bool Timers::isPaused(TimerId id) const {
  const Slot* s = lookup(id);
  return s && s->paused;
}

void Timers::cancelAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].used) continue;
    if (slots_[i].firing)
      slots_[i].limit = -1;
    else
      release(i);
  }
}

void Timers::dropStale() const {
  while (!queue_.empty()) {
    const Entry& e = queue_.top();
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
  while (nextDue() <= now) {
    Entry e = queue_.top();
    queue_.pop();
    Slot& s = slots_[e.index];  // a deque: stays put while the callback adds timers
    s.firing = true;
    ++s.fired;
    TimerEvent event{{e.index + 1, s.generation}, s.fired};
    s.fn(event);
    s.firing = false;
    bool done = s.limit < 0 || (s.limit > 0 && s.fired >= s.limit);
    if (done) {
      release(e.index);
    } else if (s.paused) {
      s.remaining = s.interval;  // paused inside its own callback: a whole interval is left
    } else {
      // Due times stay on the grid of the first due time, whenever the loop got here.
      schedule(e.index, e.due + s.interval);
    }
  }
}

}  // namespace engine
