// The main menu's real frame at 1280 x 720 with SDL's software renderer (the headless
// path), in December: the landscape scrolling, a hundred snowflakes falling over it, the
// four cats walking, the gear turning. Every frame redraws the whole screen. A frame is
// the loop's step (33 ms of timers, tweens and sprites) plus drawing the display tree.
#include <benchmark/benchmark.h>

#include "bench/common/scene_bench.h"
#include "scenes/cat-menu/snow.h"

namespace {

using namespace engine;

SDL_Color bytes(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {u8(c.r), u8(c.g), u8(c.b), 255};
}

void menuFrame(benchmark::State& state) {
  tobbelkin::BootOptions options;
  options.startScene = "cat-menu";
  tobbelkin::bench::SceneBench app(options);
  if (!app.ok() || !app.context) {
    state.SkipWithError("no software renderer");
    return;
  }
  app.device.dateTime = {2026, 12, 30, 10, 0, 0, 364};
  if (tobbelkin::cat_menu::letItSnow(*app.context) == 0) {
    state.SkipWithError("no snow in December");
    return;
  }
  const SDL_Color background = bytes(app.engine.backgroundColor);
  // Every flake on its way down (the last set off after 6 s) and every copy made.
  for (int frame = 0; frame < 200; ++frame) app.frame(background);
  for (auto _ : state) app.frame(background);
  state.counters["quads"] = app.quadsDrawn();
}
BENCHMARK(menuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
