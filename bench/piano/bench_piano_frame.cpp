// One frame of the piano scene at 1280 x 720 with SDL's software renderer (the headless
// path): guided learning with 60 cat heads on the staff, 32 balloons rising and the
// whole stage moving. A frame is the loop's step (33 ms of timers, tweens and sprites)
// plus drawing the display tree.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "scenes/piano/piano_scene.h"

namespace {

using namespace engine;

constexpr SDL_Color kSky{171, 225, 251, 255};

// 60 heads: twelve chords of five keys, so every head stays on the staff.
void playChords(tobbelkin::bench::SceneBench& app, tobbelkin::piano::PianoScene& scene) {
  const auto& keys = scene.keyboard().keys();
  for (int chord = 0; chord < 12; ++chord) {
    for (int k = 0; k < 5; ++k) {
      const auto& key = keys[(chord + k * 5) % 24];
      const double y = key.negra ? key.y - 20 : key.bottom() - 20;
      app.engine.input.touch(Phase::began, k + 1, key.x, y);
      app.engine.input.touch(Phase::ended, k + 1, key.x, y);
    }
    app.engine.advance(40);
  }
}

void releaseWhenDone(tobbelkin::piano::PianoScene& scene, int frame) {
  // Balloons rise for about 4 s: a new flight keeps 32 of them in the air.
  if (frame % 120 == 0) scene.stage().releaseBalloons();
  if (frame % 90 == 0) scene.stage().flyBird();
}

void pianoFrame(benchmark::State& state) {
  tobbelkin::BootOptions options;
  options.startScene = "piano";
  options.modo = "guiado";
  tobbelkin::bench::SceneBench app(options);
  auto* scene = app.scene<tobbelkin::piano::PianoScene>();
  if (!app.ok() || !scene) {
    state.SkipWithError(app.ok() ? "the piano scene is not registered" : "no software renderer");
    return;
  }
  playChords(app, *scene);
  app.draw(kSky);  // warm the caches
  int frame = 0;
  for (auto _ : state) {
    releaseWhenDone(*scene, frame++);
    app.frame(kSky);
  }
  state.counters["quads"] = app.quadsDrawn();
  state.counters["heads"] = static_cast<double>(scene->staff().heads().size());
}
BENCHMARK(pianoFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
