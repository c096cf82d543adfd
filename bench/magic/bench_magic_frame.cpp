// One frame of Magic Town at 1280 x 720 with SDL's software renderer: twelve buildings and
// props (houses with smoking chimneys, boilers, cauldrons, books and a mouse trap), six
// landed cats singing and pacing, about four visitors in flight and the cloud.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "engine/testing/find.h"
#include "scenes/magic/buildings.h"
#include "scenes/magic/magic_scene.h"
#include "scenes/magic/props.h"
#include "scenes/magic/visitors.h"

namespace {

using namespace tobbelkin::magic;

constexpr SDL_Color kSky{120, 196, 245, 255};

void buildTown(tobbelkin::bench::SceneBench& app, Town& town) {
  const BuildingKind buildings[] = {BuildingKind::house, BuildingKind::boiler, BuildingKind::house,
                                    BuildingKind::house, BuildingKind::boiler, BuildingKind::house};
  for (int i = 0; i < 6; ++i) build(town, buildings[i], 20 + 130 * i);
  for (double x : {80, 330, 580}) buildCauldron(town, x);
  for (double x : {200, 460}) buildBooks(town, x);
  buildMouseTrap(town, 650);
  // Six cats caught from their helicopters, landed.
  for (int cat = 0; cat < 6; ++cat) {
    spawnVisitor(town, VisitorKind::helicopterCat);
    engine::DisplayObject& caught = *town.front().children().back();
    caught.x = 40 + 120 * cat;
    app.engine.input.tap(caught.x, caught.y);
  }
  app.engine.advance(3000);
  // The first boiler lit: its fire loops and its puffs rise.
  app.engine.input.tap(20, town.buildingLine());
}

// A visitor every 2.5 s keeps about four in the sky (each crosses in about ten).
void sendVisitors(Town& town, int frame) {
  if (frame % 75 == 0) spawnVisitor(town);
}

void magicFrame(benchmark::State& state) {
  tobbelkin::BootOptions options;
  options.startScene = "magic";
  tobbelkin::bench::SceneBench app(options);
  auto* scene = app.scene<MagicScene>();
  if (!app.ok() || !scene) {
    state.SkipWithError(app.ok() ? "the magic scene is not registered" : "no software renderer");
    return;
  }
  Town& town = scene->town();
  buildTown(app, town);
  for (int frame = 0; frame < 300; ++frame) {  // ten seconds: the sky fills with visitors
    sendVisitors(town, frame);
    app.engine.advance(33);
  }
  app.draw(kSky);  // warm the caches
  int frame = 0;
  for (auto _ : state) {
    sendVisitors(town, frame++);
    app.frame(kSky);
  }
  state.counters["quads"] = app.quadsDrawn();
  state.counters["town"] = static_cast<double>(town.buildings().numChildren());
  state.counters["cats"] =
      static_cast<double>(engine::testing::findByTag(town.buildings(), "gato").size());
  int inSight = 0;  // wings, plungers, helicopters and their cats
  for (const auto& o : town.front().children()) {
    const engine::Bounds b = o->contentBounds();
    inSight += o->kind() == engine::Kind::Sprite && b.xMax > 0 && b.xMin < 720;
  }
  state.counters["sky_sprites"] = inSight;
}
BENCHMARK(magicFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
