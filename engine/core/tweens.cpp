/*
 * Moves properties of display objects over time by two paths that share the slots: fireDue()
 * handles the exact start and completion events from the queue, and step() writes the values in
 * between on each frame. to() and from() both fill a slot through add(), begin() reads the start
 * values when the start event fires, and finish() ends a tween by completion or cancelling.
 * Pausing or rescheduling raises the slot's schedule number, which makes its older queue entries
 * stale; nextDue() drops those.
 */
#include "engine/core/tweens.h"

#include <algorithm>
#include <climits>

#include "engine/core/clock.h"
#include "engine/core/display_object.h"

namespace engine {

namespace {

// The case numbers are the values of Prop, so the pointer arrays in from() and add() must list
// their fields in this same order.
double& property(DisplayObject& o, int prop) {
  switch (prop) {
    case 0:
      return o.x;
    case 1:
      return o.y;
    case 2:
      return o.xScale;
    case 3:
      return o.yScale;
    case 4:
      return o.rotation;
    default:
      return o.alpha;
  }
}

}  // namespace

Tweens::Tweens(const Clock& clock) : clock_(clock) {}
Tweens::~Tweens() = default;

TweenId Tweens::to(DisplayObject& target, TweenParams params) {
  return add(target, params);
}

TweenId Tweens::from(DisplayObject& target, TweenParams params) {
  // Swap: the given values become the start, the object's values now the end.
  TweenParams swapped = params;
  const std::optional<double>* given[] = {&params.x,      &params.y,        &params.xScale,
                                          &params.yScale, &params.rotation, &params.alpha};
  std::optional<double>* ends[] = {&swapped.x,      &swapped.y,        &swapped.xScale,
                                   &swapped.yScale, &swapped.rotation, &swapped.alpha};
  for (int p = 0; p < kPropCount; ++p) {
    if (!given[p]->has_value()) continue;
    double now = property(target, p);
    double start = params.delta ? now + **given[p] : **given[p];
    property(target, p) = start;
    *ends[p] = now;
  }
  // The ends are absolute by now. For x at 100 and a delta of 20 the tween runs from 120 to 100;
  // with delta kept, begin() would make the end 120 + 100 = 220.
  swapped.delta = false;
  return add(target, swapped);
}

TweenId Tweens::add(DisplayObject& target, const TweenParams& params) {
  uint32_t index = slots_.acquire();
  Slot& s = slots_[index];
  s.target = target.weak_from_this();
  s.raw = &target;
  const std::optional<double>* given[] = {&params.x,      &params.y,        &params.xScale,
                                          &params.yScale, &params.rotation, &params.alpha};
  for (int p = 0; p < kPropCount; ++p) {
    if (!given[p]->has_value()) continue;
    // Bit p marks a driven property: x and alpha together give 1 + 32 = 33.
    s.props |= uint8_t(1u << p);
    s.goal[p] = **given[p];
  }
  s.delta = params.delta;
  s.easing = params.easing;
  s.time = std::max(0, params.time);
  s.iterations = params.iterations <= 0 ? 0 : params.iterations;
  s.startTime = clock_.now() + std::max(0, params.delay);
  s.order = nextOrder_++;
  s.onStart = params.onStart;
  s.onComplete = params.onComplete;
  s.onCancel = params.onCancel;
  s.tag = params.tag;
  scheduleNext(index);
  return slots_.handle(index);
}

// The next event of a tween: its start, then (finite ones only) its completion.
void Tweens::scheduleNext(uint32_t index) {
  Slot& s = slots_[index];
  if (s.paused) return;
  int64_t due;
  if (!s.started) {
    due = s.startTime;
  } else if (s.iterations > 0) {
    // Starting at 1000 with two iterations of 500 ms, it completes at 2000.
    due = s.startTime + int64_t(s.time) * s.iterations;
  } else {
    return;  // endless: only the frame steps move it
  }
  queue_.push({due, s.order, index, ++s.schedule});
}

bool Tweens::targetAlive(const Slot& s) const {
  // The order matters: raw may be followed only while the weak pointer shows that the object still
  // exists.
  return !s.target.expired() && !s.raw->removed();
}

void Tweens::begin(Slot& s) {
  s.started = true;
  for (int p = 0; p < kPropCount; ++p) {
    if (!(s.props & (1u << p))) continue;
    s.from[p] = property(*s.raw, p);
    s.to[p] = s.delta ? s.from[p] + s.goal[p] : s.goal[p];
  }
}

void Tweens::write(Slot& s, double progress) {
  double k = ease(s.easing, progress);
  for (int p = 0; p < kPropCount; ++p)
    if (s.props & (1u << p)) property(*s.raw, p) = s.from[p] + (s.to[p] - s.from[p]) * k;
}

// Ends a tween: frees the slot first, so that the callback may start new tweens or
// cancel others (this one included) safely.
void Tweens::finish(uint32_t index, bool completed) {
  Slot& s = slots_[index];
  auto callback = std::move(completed ? s.onComplete : s.onCancel);
  slots_.release(index);
  if (callback) callback();
}

int64_t Tweens::nextDue() const {
  auto& q = queue_;  // drops stale entries on the way
  while (!q.empty()) {
    const DueEntry& e = q.top();
    const Slot& s = slots_[e.index];
    if (s.used && !s.paused && s.schedule == e.schedule) return e.due;
    q.pop();
  }
  return INT64_MAX;
}

void Tweens::fireDue(int64_t now) {
  while (nextDue() <= now) {
    DueEntry e = queue_.top();
    queue_.pop();
    Slot& s = slots_[e.index];
    if (!targetAlive(s)) {
      slots_.release(e.index);  // the object went: the tween ends without a word
      continue;
    }
    if (!s.started) {
      begin(s);
      // Queued before onStart runs, because that callback may pause or cancel this tween, and
      // either must be able to make the completion entry stale.
      scheduleNext(e.index);
      if (auto fn = std::move(s.onStart)) fn();
      continue;
    }
    write(s, 1);
    finish(e.index, true);
  }
}

bool Tweens::step(int64_t now) {
  bool wrote = false;
  for (uint32_t index = 0; index < slots_.size(); ++index) {
    Slot& s = slots_[index];
    if (!s.used) continue;
    // Checked before the paused test, so a paused or waiting tween of a removed object gives up
    // its slot too.
    if (!targetAlive(s)) {
      slots_.release(index);
      continue;
    }
    if (!s.started || s.paused || s.time == 0) continue;  // time 0 jumps at its completion
    int64_t elapsed = now - s.startTime;
    int64_t pass = elapsed / s.time;
    if (s.iterations > 0 && pass >= s.iterations) continue;  // completes at its due ms
    // Progress runs from 0 up to but not including 1 in each pass: 750 ms into passes of 500 ms
    // gives pass 1 and (750 - 500) / 500 = 0.5.
    write(s, double(elapsed - pass * s.time) / s.time);
    wrote = true;
  }
  return wrote;
}

bool Tweens::anyMoving() const {
  for (uint32_t index = 0; index < slots_.size(); ++index) {
    const Slot& s = slots_[index];
    if (s.used && s.started && !s.paused && targetAlive(s)) return true;
  }
  return false;
}

bool Tweens::isActive(TweenId id) const {
  return slots_.find(id) != nullptr;
}

void Tweens::cancel(TweenId id) {
  if (slots_.find(id)) finish(id.index - 1, false);
}

template <class Pred>
void Tweens::cancelWhere(Pred pred) {
  // Collect first: onCancel may start tweens that must not be cancelled by this call.
  std::vector<TweenId> doomed;
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && pred(slots_[i])) doomed.push_back(slots_.handle(i));
  // An onCancel may already have ended a later tween of the list; cancel() looks up each id and
  // passes over it.
  for (TweenId id : doomed) cancel(id);
}

void Tweens::cancel(DisplayObject& target) {
  // A dead object's address can be reused by a new one, so a matching pointer counts only while
  // the weak pointer is alive.
  cancelWhere([&](const Slot& s) { return s.raw == &target && !s.target.expired(); });
}

void Tweens::cancelTag(const std::string& tag) {
  cancelWhere([&](const Slot& s) { return s.tag == tag; });
}

void Tweens::cancelAll() {
  cancelWhere([](const Slot&) { return true; });
}

void Tweens::pause(TweenId id) {
  Slot* s = slots_.find(id);
  if (!s || s->paused) return;
  s->paused = true;
  s->pausedAt = clock_.now();
  ++s->schedule;
}

void Tweens::resume(TweenId id) {
  Slot* s = slots_.find(id);
  if (!s || !s->paused) return;
  s->paused = false;
  // Shifts the start by the length of the pause: started at 1000, paused at 1200 and resumed at
  // 1700, it gets start 1500 and again 200 ms elapsed.
  s->startTime += clock_.now() - s->pausedAt;
  scheduleNext(id.index - 1);
}

void Tweens::pause(DisplayObject& target) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].raw == &target) pause(slots_.handle(i));
}

void Tweens::resume(DisplayObject& target) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].raw == &target) resume(slots_.handle(i));
}

}  // namespace engine
