/*
 * Drives time for the whole engine by jumping the clock from one due moment to the next. At each
 * stop the due timers and tweens run first; if the stop is also a frame tick, tween values,
 * sprites, frame listeners and audio notices follow in that order. Sprites are found by walking
 * the stage, including the groups held by snapshots. Work that may have changed the tree sets a
 * shared flag, which lets the caller skip drawing.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <climits>

namespace engine {

Engine::Engine(Services s, EngineConfig c)
    : stage_(std::make_shared<Group>()),
      config(c),
      random(c.seed),
      trace(clock),
      timers(clock, log),
      tweens(clock),
      display(s.metrics, clock, log),
      input(clock, *stage_),
      tracedAudio_(std::make_unique<TracedAudio>(s.audio, trace)),
      tracedDevice_(std::make_unique<TracedDevice>(s.device, trace)),
      services{*tracedAudio_, s.files, *tracedDevice_, s.metrics},
      scenes(*this) {
  // nextFrameTime divides by the rate, so it must be positive before the first call.
  if (config.fps <= 0) config.fps = 30;
  stage_->name = "stage";
  log.setDebug(c.debug);
  log.addSink([this](LogLevel, const std::string& message) { trace.write("log", message); });
}

Engine::~Engine() = default;

int64_t Engine::nextFrameTime() const {
  // Computed from the tick number instead of adding a rounded step, so no error builds up: at 30
  // fps the ticks fall at 33, 66 and 100 ms.
  return (frame_ + 1) * 1000 / config.fps;
}

int64_t Engine::nextChangeTime() const {
  if (!frameListeners_.empty() || tweens.anyMoving() || anySpritePlaying() ||
      tracedAudio_->noticesAwaited())
    return nextFrameTime();
  return std::min(timers.nextDue(), tweens.nextDue());
}

bool Engine::anySpritePlaying() const {
  // A lambda cannot name itself, so it receives itself as an argument to recurse.
  auto walk = [](auto& self, const Group& group) -> bool {
    for (auto& child : group.children()) {
      switch (child->kind()) {
        case Kind::Sprite:
          if (static_cast<const Sprite&>(*child).isPlaying()) return true;
          break;
        case Kind::Group:
          if (self(self, static_cast<const Group&>(*child))) return true;
          break;
        case Kind::Snapshot:
          if (self(self, static_cast<const Snapshot&>(*child).group())) return true;
          break;
        default:
          break;
      }
    }
    return false;
  };
  return walk(walk, *stage_);
}

// A negative ms counts as 0. At 30 fps from time 0, advance(70) with a timer due at 50 stops at
// 33, 50 and 66, then leaves the clock at 70.
void Engine::advance(int ms) {
  int64_t target = clock.now() + std::max(0, ms);
  for (;;) {
    int64_t next = std::min({timers.nextDue(), tweens.nextDue(), nextFrameTime()});
    if (next > target) break;
    // Overdue work runs at the present time; the clock must not go back.
    next = std::max(next, clock.now());
    clock.set(next);
    runDue(next);
    if (nextFrameTime() <= next) frameTick(next);
  }
  clock.set(target);
  // Also reached when no frame fell within the span, so settle() delivers notices too.
  deliverNotices();
}

void Engine::deliverNotices() {
  services.audio.deliverNotices();
  if (tracedAudio_->takeNoticeRan()) stirred_ = true;
}

// Timers first, then tween starts and completions, again while callbacks add work due now.
void Engine::runDue(int64_t now) {
  for (;;) {
    bool any = false;
    if (timers.nextDue() <= now) {
      timers.fireDue(now);
      any = true;
    }
    if (tweens.nextDue() <= now) {
      tweens.fireDue(now);
      any = true;
    }
    if (!any) return;
    stirred_ = true;
  }
}

void Engine::frameTick(int64_t now) {
  // Counted first, so events number frames from 1 and nextFrameTime moves on to the following
  // tick.
  ++frame_;
  if (!frameListeners_.empty()) stirred_ = true;
  if (tweens.step(now)) stirred_ = true;
  updateSprites(now);
  FrameEvent event{now, frame_};
  // Listeners are looked up afresh by rising id, since a callback may add or remove some and
  // invalidate iterators. The limit makes those added during this tick wait for the next one.
  uint32_t last = 0, limit = nextFrameListener_;
  for (;;) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [&](auto& f) { return f.id.index > last && f.id.index < limit; });
    if (it == frameListeners_.end()) break;
    last = it->id.index;
    auto fn = it->fn;  // survives its own removal
    (*fn)(event);
  }
  deliverNotices();
}

// Sprites move silently first; their events follow once every sprite is on its frame.
void Engine::updateSprites(int64_t now) {
  eventScratch_.clear();
  auto walk = [&](auto& self, const Group& group) -> void {
    for (auto& child : group.children()) {
      switch (child->kind()) {
        case Kind::Sprite: {
          auto& sprite = static_cast<Sprite&>(*child);
          if (!sprite.isPlaying()) break;
          stirred_ = true;
          // The shared pointer keeps the sprite alive until its events are flushed, even if an
          // earlier sprite's handler removes it.
          if (sprite.update(now)) eventScratch_.push_back(child);
          break;
        }
        case Kind::Group:
          self(self, static_cast<const Group&>(*child));
          break;
        case Kind::Snapshot:
          self(self, static_cast<const Snapshot&>(*child).group());
          break;
        default:
          break;
      }
    }
  };
  walk(walk, *stage_);
  for (size_t i = 0; i < eventScratch_.size(); ++i)
    static_cast<Sprite&>(*eventScratch_[i]).flushEvents();
  eventScratch_.clear();
}

ListenerId Engine::addFrameListener(FrameListener fn) {
  ListenerId id{nextFrameListener_++, 1};
  frameListeners_.push_back({id, std::make_shared<FrameListener>(std::move(fn))});
  return id;
}

void Engine::removeFrameListener(ListenerId id) {
  std::erase_if(frameListeners_, [&](auto& f) { return f.id == id; });
}

}  // namespace engine
