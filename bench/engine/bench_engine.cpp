// The engine's per-frame cost on a busy scene, and the cost of hit-testing one point.
//   build/<dir>/bench/bench_engine --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "engine/testing/test_platform.h"

namespace {

using namespace engine;

std::shared_ptr<const ImageSheet> sheet() {
  auto s = std::make_shared<ImageSheet>();
  s->image = "assets/sprites/bench.png";
  for (int i = 0; i < 16; ++i) s->frames.push_back({i * 32, 0, 32, 32});
  return s;
}

// 2,000 running tweens, 500 playing sprites and 300 repeating timers; one iteration is
// one simulated frame (the advance to the next 30 fps tick).
void BM_Frame(benchmark::State& state) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  auto layer = e.display.newGroup(e.stage());
  for (int i = 0; i < 2000; ++i) {
    auto r = e.display.newRect(*layer, i % 720, i % 480, 10, 10);
    e.tweens.to(*r, {.x = 700,
                     .alpha = 0.5,
                     .time = 1000 + i % 700,
                     .iterations = 0,
                     .easing = Easing(i % int(Easing::continuousLoop))});
  }
  auto table = std::make_shared<SequenceTable>(
      SequenceTable{{.name = "walk", .start = 1, .count = 16, .time = 800, .loopCount = 0},
                    {.name = "once", .start = 1, .count = 8, .time = 500, .loopCount = 1}});
  auto sheetPtr = sheet();
  for (int i = 0; i < 500; ++i) {
    auto s = e.display.newSprite(*layer, sheetPtr, table);
    s->setSequence(i % 5 == 0 ? "once" : "walk");
    s->addSpriteListener([s](const SpriteEvent& ev) {
      if (ev.phase == SpriteEvent::Phase::ended) s->play();  // loops "once" forever
    });
    s->play();
  }
  int fired = 0;
  for (int i = 0; i < 300; ++i)
    e.timers.every(50 + i % 400, 0, [&fired](const TimerEvent&) { ++fired; });
  e.advance(1000);  // warm up
  for (auto _ : state) {
    e.advance(int(e.nextFrameTime() - e.clock.now()));
    benchmark::DoNotOptimize(fired);
  }
  state.counters["tweens"] = double(e.tweens.activeCount());
  state.counters["timers"] = double(e.timers.activeCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// 2,000 listening objects in 20 groups spread over the content area; one iteration
// hit-tests and dispatches one touch move.
void BM_HitTest(benchmark::State& state) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  int handled = 0;
  for (int g = 0; g < 20; ++g) {
    auto group = e.display.newGroup(e.stage());
    group->x = (g % 5) * 144;
    group->y = (g / 5) * 120;
    group->rotation = g % 3 == 0 ? 5 : 0;
    for (int i = 0; i < 100; ++i) {
      auto r = e.display.newRect(*group, (i % 10) * 14, (i / 10) * 12, 12, 10);
      r->addTouchListener([&handled](const TouchEvent&) { return ++handled, false; });
    }
  }
  e.input.touch(Phase::began, 0, 360, 240);
  double x = 0;
  for (auto _ : state) {
    x = x >= 700 ? 0 : x + 7;
    e.input.touch(Phase::moved, 0, x, 240);
  }
  benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
