// One frame of Magic Town at 1280 x 720 with SDL's software renderer while the giant cat
// collapses the town, the whole town still standing: five buildings of each kind (the
// flame towers smoking, their flames burning, the chimneys smoking), a red sky from a
// storm tower, the giant cat begging in front of the hills and forty puffs of dust rising.
// The town stands for the collapse's first 4.5 s; every 4 s of frames the scene is
// entered anew and the town built again, off the clock. With the argument 1 the dust is
// held still (opaque, not turning), to show what the forty turning pictures cost. The
// second argument is the screen: 0 1280 x 720, 1 2400 x 1080, 2 3840 x 2160, so the
// frame's growth with the screen's pixels can be read off.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "engine/testing/find.h"
#include "scenes/magic/buildings.h"
#include "scenes/magic/magic_scene.h"
#include "scenes/magic/spells.h"

namespace {

using namespace tobbelkin::magic;

constexpr SDL_Color kSky{120, 196, 245, 255};
constexpr int kFramesPerTown = 120;  // 4 s, before the town starts to sink
// The town is drawn for the last 3.5 s before the collapse, as the app would draw it, so
// that the frames of its sprites (a wizard's idle loop is 3.4 s) are at hand as in play.
constexpr int kDrawnBefore = 106;
constexpr int kFrameMs = 33;

Town& town(tobbelkin::bench::SceneBench& app) {
  return app.scene<MagicScene>()->town();
}

// The towers stand close together, so the first storm tower's orb is brought in front of
// its neighbours' pictures before it is tapped.
void wakeAStormTower(tobbelkin::bench::SceneBench& app, Town& t) {
  const engine::DisplayObject* tower =
      engine::testing::findByImage(t.buildings(), "assets/img/torre1.png").front();
  for (const auto& o : t.buildings().children()) {
    if (o->kind() == engine::Kind::Rect && o->x == tower->x && o->width() == 80) {
      o->toFront();
      break;
    }
  }
  app.engine.input.tap(tower->x, tower->y - 100);
}

// Enters the scene anew, builds the town and runs the giant cat's walk up to the collapse,
// with the storm tower waking so that the sky is red when it begins.
void standAndCollapse(tobbelkin::bench::SceneBench& app, bool stillDust) {
  app.engine.scenes.gotoScene("cat-menu");
  app.engine.advance(100);
  app.engine.scenes.gotoScene("magic");
  app.engine.advance(100);
  Town& t = town(app);
  const BuildingKind kinds[] = {BuildingKind::house, BuildingKind::stormTower,
                                BuildingKind::flameTower, BuildingKind::boiler,
                                BuildingKind::observatory};
  for (int i = 0; i < 25; ++i) build(t, kinds[i % 5], 20 + 27 * i);
  app.engine.advance(4500);  // risen, smoking, burning
  giantCatSpell(t);
  app.engine.advance(36000 - 5400);
  wakeAStormTower(app, t);
  app.engine.advance(5400 - kDrawnBefore * kFrameMs);
  app.draw(kSky);
  for (int i = 0; i < kDrawnBefore; ++i) app.frame(kSky);
  if (!stillDust) return;
  for (auto* puff : engine::testing::findByImage(t.front(), "assets/img/piano/dream2.png")) {
    app.engine.tweens.cancel(*puff);
    puff->alpha = 1;
  }
}

constexpr SDL_Point kScreens[] = {{1280, 720}, {2400, 1080}, {3840, 2160}};

void magicCollapseFrame(benchmark::State& state) {
  tobbelkin::BootOptions options;
  options.startScene = "magic";
  const SDL_Point screen = kScreens[state.range(1)];
  tobbelkin::bench::SceneBench app(options, screen.x, screen.y);
  if (!app.ok() || !app.scene<MagicScene>()) {
    state.SkipWithError(app.ok() ? "the magic scene is not registered" : "no software renderer");
    return;
  }
  const bool stillDust = state.range(0) == 1;
  standAndCollapse(app, stillDust);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerTown == 0) {
      state.PauseTiming();
      standAndCollapse(app, stillDust);
      state.ResumeTiming();
    }
    app.frame(kSky);
  }
  Town& t = town(app);
  state.counters["quads"] = app.quadsDrawn();
  state.counters["town"] = static_cast<double>(t.buildings().numChildren());
  state.counters["dust"] = static_cast<double>(
      engine::testing::findByImage(t.front(), "assets/img/piano/dream2.png").size());
  state.counters["red_sky"] = t.skyOverlay->alpha;
}
BENCHMARK(magicCollapseFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"still", "screen"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
