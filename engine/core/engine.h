// The engine: owns the clock, random source, log, trace, timers, tweens, the stage, input,
// scenes and the display factory, and holds the services. Several engines may live in
// one process; nothing is global.
//
// The loop (advance): time moves from event to event. At each ms that has something due,
// the due timers fire (due order, ties by creation), then the due tween starts and
// completions; when that ms is a frame tick (k * 1000 / fps, rounded down, k >= 1) the
// frame work follows: tween values, sprite frames, frame listeners, audio notices.
//
// Rest: the display tree changes only inside the engine's callbacks (timers, tweens, sprite
// frames, frame listeners, sound end notices) and the caller's input. takeStirred() says
// whether any of the engine's ran, and nextChangeTime() when the next may, so that a loop
// draws nothing and sleeps while nothing moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/clock.h"
#include "engine/core/color.h"
#include "engine/core/device.h"
#include "engine/core/display.h"
#include "engine/core/files.h"
#include "engine/core/group.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "engine/core/trace.h"
#include "engine/core/traced_services.h"
#include "engine/core/tweens.h"

namespace engine {

struct Services {
  Audio& audio;
  Files& files;
  Device& device;
  Metrics& metrics;
};

struct EngineConfig {
  int contentWidth = 720, contentHeight = 480, fps = 30;
  uint32_t seed = 1;
  bool debug = false;
};

struct FrameEvent {
  int64_t time = 0;   // clock ms of the tick
  int64_t frame = 0;  // tick number, from 1
};

class Engine {
 private:
  std::shared_ptr<Group> stage_;  // first: input and the scenes refer to it

 public:
  using FrameListener = std::function<void(const FrameEvent&)>;

  Engine(Services services, EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  EngineConfig config;
  Clock clock;
  Random random;
  Log log;
  Trace trace;
  Timers timers;
  Tweens tweens;
  Display display;
  Input input;

 private:
  std::unique_ptr<TracedAudio> tracedAudio_;  // before `services`, which refers to them
  std::unique_ptr<TracedDevice> tracedDevice_;

 public:
  Services services;  // audio and device wrapped so that they write trace lines
  SceneManager scenes;
  Color backgroundColor{0, 0, 0, 1};  // the default background colour

  Group& stage() { return *stage_; }
  // The app's sound levels: every playback's volume is multiplied by levelOf(its path).
  void setSoundLevels(std::function<float(const std::string& path)> levelOf) {
    tracedAudio_->setLevels(std::move(levelOf));
  }
  int contentWidth() const { return config.contentWidth; }
  int contentHeight() const { return config.contentHeight; }

  // Runs timers, tweens, sprites and frame ticks up to now + ms, in due order.
  void advance(int ms);
  // Runs what is due at the current ms without moving the clock (0 ms timers, 0 ms
  // tweens).
  void settle() { advance(0); }
  ListenerId addFrameListener(FrameListener fn);
  void removeFrameListener(ListenerId id);
  int64_t frameCount() const { return frame_; }
  int64_t nextFrameTime() const;
  // Whether a timer, tween, sprite, frame listener or sound end notice ran since the last
  // call (so the tree may have changed); clears the answer.
  bool takeStirred() { return std::exchange(stirred_, false); }
  // The clock ms at which something next changes on its own: the next frame tick while a
  // tween moves, a sprite plays, a frame listener listens or a sound's end notice is
  // awaited (it is delivered at the frames); else the next timer or tween start; INT64_MAX
  // when only input can change anything.
  int64_t nextChangeTime() const;

 private:
  void runDue(int64_t now);
  void frameTick(int64_t now);
  void updateSprites(int64_t now);
  bool anySpritePlaying() const;
  void deliverNotices();

  struct FrameSlot {
    ListenerId id;
    std::shared_ptr<FrameListener> fn;
  };
  std::vector<FrameSlot> frameListeners_;
  uint32_t nextFrameListener_ = 1;
  int64_t frame_ = 0;
  bool stirred_ = true;  // the first frame is drawn
  std::vector<std::shared_ptr<DisplayObject>> eventScratch_;
};

}  // namespace engine
