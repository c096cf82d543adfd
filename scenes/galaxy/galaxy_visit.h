// What the parts of the Galaxy share during one visit: the context, the scene (whose
// guard silences callbacks once it is left), the sky's scroll speed and spawner, the
// layers of this scene and the visible sky's edges. The star size lives for the whole
// run of the app, in a per-run record.
#pragma once

#include <functional>
#include <string>

#include "common/context.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace tobbelkin::galaxy {

// Scroll speeds, in content units per 60 ms tick.
inline constexpr double kNormalSpeed = 0.45;
inline constexpr double kBoostSpeed = 1.8;
inline constexpr double kBoostEndSpeed = 0.75;
inline constexpr int kScrollTickMs = 60;
// The tag of what twinkles or breathes in the sky, held still while the sky is stopped.
inline constexpr const char* kTwinkle = "twinkle";

// Kept across visits: stars made on a later visit are big if they were big when the
// scene was left.
struct GalaxyRun {
  bool bigStars = false;
};

// The safe visible area in content units.
struct SkyEdges {
  double left, right, top, bottom;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The end of a tween that takes its object away (if nothing took it already).
std::function<void()> removing(engine::Ref<engine::DisplayObject> object);

// A button keeps the touches that land on it, so a star behind it never answers a press.
void holdTouches(engine::DisplayObject& button);

class GalaxyVisit {
 public:
  GalaxyVisit(Context& ctx, engine::Scene& scene);

  Context& ctx;
  engine::Engine& engine;
  engine::Scene& scene;
  const SkyEdges edges;
  GalaxyRun& run;

  engine::Ref<engine::Group> bg_group;  // the sky: gradient, nebula, dots, meteors
  engine::Ref<engine::Group> streaks;   // the boost's speed streaks, above the sky

  engine::TimerId spawner{};

  // A point at screen x sits at this x in the scrolling layer, which only moves left.
  double layerX(double screenX) const;
  double starScale() const { return run.bigStars ? 0.4 : 0.2; }
  double speed() const { return speed_; }
  bool moving() const { return speed_ > 0; }
  // Every change of speed goes here. One that stops the sky or sets it moving also makes
  // it coast to a halt or surge off (the drift alone is too slow for a child to see it
  // end), and holds or lets go of the twinkle of the sky behind.
  void setSpeed(double speed);
  // One scroll tick: the layer moves left by the speed and what is left of a coast.
  void scroll();

  // Whatever drifted past the left edge leaves the tree: the layer only moves left, so
  // it would never be seen again.
  void dropPassed();
  // Beyond `most` things of the scrolling layer with this tag (a long stay in a stopped
  // sky, where nothing drifts off), the oldest fade out and leave.
  void keepAtMost(const std::string& tag, size_t most);

  // The sky stops (speed 0, spawner paused) or goes on at the normal speed (spawner
  // running again), whatever it did before.
  void stopSky();
  void moveSky();

  int random(int from, int to) { return engine.random.random(from, to); }
  // Plays a sound of `sonidos` by its key; a key that failed to load plays nothing.
  void play(const std::string& key);
  // A timer that the clean-up cancels when the scene is left; it does nothing after.
  template <class F>
  engine::TimerId registeredTimer(int ms, int count, F fn) {
    const engine::TimerId id = engine.timers.every(ms, count, scene.guard(std::move(fn)));
    ctx.table_timers.push_back(id);
    return id;
  }

 private:
  double speed_ = kNormalSpeed;
  double glide_ = 0;  // units a tick beyond the speed, dying away
};

}  // namespace tobbelkin::galaxy
