// What every part of Magic Town shares while the scene is shown: the app's context, the
// scene's own layers, the building line, the flags the spells and the boiler keep, and
// the landscape objects the spells tint and reorder. Made afresh on every entry; only
// the building line outlives it (it carries over within the run).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/context.h"
#include "engine/core/audio.h"
#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/shapes.h"
#include "engine/core/tweens.h"

namespace tobbelkin::magic {

// Kept for the whole run (never reset by the clean-up): where the next building stands.
struct TownRun {
  static constexpr double kFirstLine = 330, kLastLine = 400;
  double lineaEdificios = kFirstLine;
};

// The landscape pieces that the spells reach for (the sky overlay goes behind the hills).
struct Landscape {
  engine::Ref<engine::Rect> sky;
  engine::Ref<engine::Image> farHillsLeft, farHillsRight, nearHills;
};

// Every tap target of the town answers over at least this much, however small its
// picture is drawn: a child's fingertip.
inline constexpr double kMinTouch = 48;

// A completion that removes the object, if it is still there (a tween's or a timer's end).
std::function<void()> removeWhenDone(engine::Ref<engine::DisplayObject> object);

class Town {
 public:
  Town(Context& context, engine::Scene& owner);

  Context& ctx;
  engine::Engine& engine;
  engine::Scene& scene;  // every callback that may come due later is guarded by it

  engine::Ref<engine::Group> buildings_group;  // buildings, props, landed cats
  engine::Ref<engine::Group> front_group;      // the cloud and the visitors in flight
  // Stars, their lines and (over them) the tip at the third star, in front of the cloud,
  // the smoke and the visitors, so that they stay in sight: two groups in one layer.
  engine::Ref<engine::Group> stars_group;
  engine::Ref<engine::Group> starsLayer, tipLayer;

  // --- the scene's flags (all clear on entry) ---
  bool busy = false;        // a wizard's spell is running
  bool towerAwake = false;  // a storm tower's red sky is running
  bool cloudRide = false;   // a wizard rides the cloud
  engine::TimerId rideTimer{};
  bool boilerLoop = false;  // the boiler's crackle plays, on boilerChannel
  engine::PlaybackId boilerChannel{};
  int starCount = 0;
  engine::Ref<engine::DisplayObject> selectedStar;

  engine::Ref<engine::Rect> skyOverlay;  // backmost in items_group, clear until a spell tints it
  engine::Ref<engine::Image> cloud;
  Landscape landscape;

  double groundLine() const { return ctx.centerY() + 240; }
  // Where buildings and props stand; grows after every building a potion drops.
  double buildingLine() const { return run_.lineaEdificios; }
  void raiseBuildingLine();

  engine::Group& items() const { return *ctx.items_group; }
  engine::Group& buildings() const { return *buildings_group; }
  engine::Group& front() const { return *front_group; }
  engine::Group& sky() const { return *starsLayer; }  // the stars and their lines
  engine::Group& tips() const { return *tipLayer; }
  bool paused() const { return ctx.game.pause; }
  void debug(const std::string& line) const { ctx.common.printdebug(line); }

  // Timers the clean-up cancels when the scene is left.
  engine::TimerId after(int ms, std::function<void()> fn);
  engine::TimerId every(int ms, std::function<void()> fn);
  engine::TimerId repeat(int ms, int count, std::function<void()> fn);  // `count` firings
  // A tween whose onComplete does nothing once the scene has been left.
  engine::TweenId tween(engine::DisplayObject& target, engine::TweenParams params);
  std::function<void()> guarded(std::function<void()> fn);
  // A building part springing up: from its scale now to (xScale, yScale) after `delay`,
  // ease-out elastic, the width in 1800 ms and the height in 1300 ms.
  void rise(engine::DisplayObject& part, double xScale, double yScale, int delay,
            std::function<void()> onWidthGrown = {});

  int random(int a, int b) { return engine.random.random(a, b); }
  int coin() { return engine.random.coin(); }

  // Plays a registered sound (none when the key is not registered).
  engine::PlaybackId play(const std::string& key, engine::PlayOptions options = {});
  // Plays `key` followed by a number drawn from 1 to `count` ("window" 5: window1..window5).
  engine::PlaybackId playOneOf(const std::string& key, int count);
  // Stops the boiler's crackle wherever it was started and clears its flag.
  void stopBoilerLoop();

  // A landed cat's turning timer, so that a spell can stop it before the cat goes.
  void setTurningTimer(const engine::DisplayObject& cat, engine::TimerId timer);
  void stopTurning(const engine::DisplayObject& cat);
  // What a new building must not hide: a wizard's or a boiler's hot spot, at its full
  // size (given, since the object may still be rising).
  void keepClear(engine::DisplayObject& object, engine::Bounds spot);
  std::vector<engine::Bounds> hotSpots() const;

  // True for the first landed cat that a tap reaches; false for the cats behind it.
  bool firstCatFor(const engine::TapEvent& tap);

 private:
  engine::TimerId keep(engine::TimerId id);  // into table_timers

  struct TapMark {
    int64_t time = -1;
    double x = 0, y = 0;
  } catTap_;  // the tap a landed cat last answered
  std::vector<std::pair<engine::Ref<engine::DisplayObject>, engine::Bounds>> hotSpots_;
  TownRun& run_;
  std::map<uint64_t, engine::TimerId> turningTimers_;
};

}  // namespace tobbelkin::magic
