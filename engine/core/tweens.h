// Tweens of x, y, xScale, yScale, rotation and alpha. A tween belongs to its target: it
// looks the target up at each step and ends, silently, once the target is removed.
//
// Timing: values are written on the engine's frame ticks; a tween's start (after its
// delay) and its completion are events at their exact due ms, interleaved with timers by
// the engine loop, so completions fire in due order (ties: creation order). At its
// completion a tween writes its end values, then calls onComplete.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/easing.h"
#include "engine/core/ref.h"
#include "engine/core/slot_pool.h"

namespace engine {

class Clock;
class DisplayObject;

struct TweenParams {
  std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{};
  int time = 500;  // one iteration in ms; 0 jumps to the end values at the next step
  int delay = 0;
  int iterations = 1;  // 0 or -1: endless
  Easing easing = Easing::linear;
  bool delta = false;  // values are relative to the values at the start
  std::function<void()> onStart{}, onComplete{}, onCancel{};
  std::string tag{};
};

class Tweens {
 public:
  explicit Tweens(const Clock& clock);
  ~Tweens();

  // From the target's values (taken when the tween starts, after its delay) to `params`.
  TweenId to(DisplayObject& target, TweenParams params);
  // From `params` to the target's values now; the target jumps to `params` at once.
  TweenId from(DisplayObject& target, TweenParams params);
  // Cancelling calls onCancel; a finished or cancelled tween is not touched again.
  void cancel(TweenId id);
  void cancel(DisplayObject& target);  // every tween of the object
  void cancelTag(const std::string& tag);
  void cancelAll();
  void pause(TweenId id);
  void resume(TweenId id);
  void pause(DisplayObject& target);
  void resume(DisplayObject& target);
  bool isActive(TweenId id) const;
  size_t activeCount() const { return slots_.live(); }
  // A tween has started and is not paused: it writes new values on every frame tick.
  bool anyMoving() const;

  // For the engine loop: the earliest start or completion due (INT64_MAX when none), the
  // firing of those due at or before `now`, and the per-frame write of values (true when
  // a tween wrote any).
  int64_t nextDue() const;
  void fireDue(int64_t now);
  bool step(int64_t now);

 private:
  enum Prop { kX, kY, kXScale, kYScale, kRotation, kAlpha, kPropCount };
  struct Slot {
    uint32_t generation = 1;
    bool used = false, started = false, paused = false;
    std::weak_ptr<DisplayObject> target;
    DisplayObject* raw = nullptr;
    uint8_t props = 0;  // bit per Prop
    double from[kPropCount] = {}, to[kPropCount] = {};
    double goal[kPropCount] = {};  // the params as given
    bool delta = false;
    Easing easing = Easing::linear;
    int time = 0, iterations = 1;
    int64_t startTime = 0;  // after the delay
    int64_t pausedAt = 0;
    uint64_t order = 0;
    uint32_t schedule = 0;
    std::function<void()> onStart, onComplete, onCancel;
    std::string tag;
  };
  TweenId add(DisplayObject& target, const TweenParams& params);
  void scheduleNext(uint32_t index);
  void begin(Slot& slot);
  void write(Slot& slot, double progress);
  void finish(uint32_t index, bool completed);
  bool targetAlive(const Slot& slot) const;
  template <class Pred>
  void cancelWhere(Pred pred);

  const Clock& clock_;
  SlotPool<Slot, TweenId> slots_;
  mutable DueQueue queue_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
