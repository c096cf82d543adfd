// The Kitty Room with SDL's software renderer at 1280 x 720 (the headless path):
// - purrboxNightFrame: one frame at night with every prop animating at once (the
//   television glowing, the scratch rings, the sparkle, the ringing telephone, the mouse
//   on its trip, the eight cats moving): 33 ms of loop plus drawing.
// - purrboxEntry: from the menu into the room, up to its first frame drawn: the room
//   built, its pictures decoded and drawn (the effects are recorded, not decoded).
// - purrboxEffectsLoad: decoding the room's 28 effects as a headless run does (the
//   device's mixer decodes them the same way), the rest of an entry's cost.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "engine/sdl/audio/headless_audio.h"
#include "scenes/purrbox/purrbox_scene.h"
#include "scenes/purrbox/room_sounds.h"

namespace {

using namespace engine;
using tobbelkin::bench::SceneBench;
using tobbelkin::purrbox::PurrboxScene;

constexpr SDL_Color kBackground{62, 40, 40, 255};

// Keeps everything moving: the cats sing in turn, the sparkle bursts, the telephone rings
// again and the mouse sets off again as soon as each is free.
void keepBusy(SceneBench& app, PurrboxScene& scene, int frame) {
  if (frame % 10 == 0) {
    const engine::Sprite& cat = *scene.choir().cat(frame / 10 % 8);
    app.engine.input.touch(Phase::began, 1, cat.x, cat.y + 40);
    app.engine.input.touch(Phase::cancelled, 1, cat.x, cat.y + 40);
  }
  if (frame % 30 == 0) scene.props().sparkle({276, 82});
  if (frame % 30 == 15) scene.props().tapPhone();
  if (!scene.mouseTrip().busy()) scene.mouseTrip().tapTrap();
}

void purrboxNightFrame(benchmark::State& state) {
  tobbelkin::BootOptions options;
  options.startScene = "purrbox";
  SceneBench app(options);
  auto* scene = app.scene<PurrboxScene>();
  if (!app.ok() || !scene) {
    state.SkipWithError(app.ok() ? "the Kitty Room is not registered" : "no software renderer");
    return;
  }
  app.engine.advance(300);
  app.audio.setDefaultDuration(600000);  // the scratch rings and the tune go on
  scene->light().tapSwitch();
  scene->props().tapTelevision();
  scene->props().tapScratch();
  for (int frame = 0; frame < 90; ++frame) {
    keepBusy(app, *scene, frame);
    app.engine.advance(33);
  }
  app.draw(kBackground);  // warm the caches
  int frame = 0;
  for (auto _ : state) {
    keepBusy(app, *scene, frame++);
    app.frame(kBackground);
  }
  state.counters["quads"] = app.quadsDrawn();
  state.counters["rings"] = double(scene->props().rings().size());
}
BENCHMARK(purrboxNightFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// state.range(0): 0 for a first entry (every picture decoded), 1 for a second one.
void purrboxEntry(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    tobbelkin::BootOptions options;
    options.startScene = state.range(0) ? "purrbox" : "cat-menu";
    auto app = std::make_unique<SceneBench>(options);
    if (!app->ok()) {
      state.SkipWithError("no software renderer");
      break;
    }
    app->draw(kBackground);
    if (state.range(0)) {
      app->engine.scenes.gotoScene("cat-menu");
      app->frame(kBackground);
    }
    state.ResumeTiming();
    app->engine.scenes.gotoScene("purrbox");
    app->frame(kBackground);
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(purrboxEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

void purrboxEffectsLoad(benchmark::State& state) {
  for (auto _ : state) {
    engine::sdl::HeadlessAudio audio(tobbelkin::bench::resourceDir(), SceneBench::quiet);
    for (const auto& effect : tobbelkin::purrbox::kEffects)
      benchmark::DoNotOptimize(effect.stream ? audio.loadStream(effect.path)
                                             : audio.loadSound(effect.path));
  }
}
BENCHMARK(purrboxEffectsLoad)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
