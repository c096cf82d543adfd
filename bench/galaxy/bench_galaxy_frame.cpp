// The Galaxy at 1280 x 720 with SDL's software renderer (the headless path), during a
// boost: 100 streaks, 170 twinkling dots, 42 meteors, 40 stars, 20 lines and a jet cat.
//   galaxyBoostFrame   one frame: the loop's step (33 ms of timers and tweens) plus
//                      drawing the display tree
//   starTouchInSlide   a finger sliding fast along a row of stars, one move a frame: the
//                      time from the touch event to its star's chime being started (hit
//                      test, the stars' handlers, the line), with a frame drawn between
//                      moves. Add the device layer's event-to-mixer figure
//                      (bench_sdl_touch_to_sound) for the whole touch to sound.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/boot.h"
#include "common/context.h"
#include "engine/core/engine.h"
#include "engine/core/viewport.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/tree_renderer.h"
#include "engine/sdl/platform/video.h"
#include "engine/testing/find.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "scenes/galaxy/galaxy_scene.h"
#include "scenes/galaxy/sky.h"

namespace {

using namespace engine;
using tobbelkin::galaxy::GalaxyScene;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kStars = 40, kLines = 20;

std::string resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

void quiet(const std::string&) {}

struct GalaxyApp {
  GalaxyApp()
      : files(resourceDir()),
        images(resourceDir(), quiet),
        texts(resourceDir(), quiet),
        metrics(images, texts),
        engine(Services{audio, files, device, metrics}) {
    const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
    device.safeArea = {kWidth / v.scale, kHeight / v.scale};
    tobbelkin::BootOptions options;
    options.startScene = "galaxy";
    options.savePassphrase = "BenchPassPhraseOfThirtySevenCharacter";
    context = tobbelkin::boot(engine, options);
    engine.advance(2600);  // the alert has gone
    scene = dynamic_cast<GalaxyScene*>(engine.scenes.current());
  }

  Group& layer() { return *context->items_group; }
  size_t count(const std::string& tag) { return testing::findByTag(layer(), tag).size(); }
  size_t meteors() {
    return testing::findByImage(*scene->visit().bg_group, "assets/img/planets/meteor.png").size();
  }

  // Stars up to 40 at random points of the sky, then 20 lines along 21 of them, drawn on
  // a stopped sky so that they stay.
  void fillSky() {
    auto& stars = scene->stars();
    for (size_t n = count("star"); n < kStars; ++n) stars.makeStar();
    engine.advance(1400);
    scene->visit().stopSky();
    auto path = testing::findByTag(layer(), "star");
    for (int i = 0; i <= kLines; ++i) {
      const Point p = path[size_t(i)]->contentBounds().center();
      engine.input.touch(i == 0 ? Phase::began : Phase::moved, 1, p.x, p.y);
    }
    engine.input.touch(Phase::ended, 1, 0, 0);
  }

  // Each thing started again as its predecessor ends, so all of them stay in the sky.
  void keepBusy(int frame) {
    if (frame % 280 == 0) boostAgain();  // its streaks fade out by 9.1 s
    if (frame % 130 == 0) answerOf(5);   // meteors fall for 4.3 s
    if (frame % 168 == 0) answerOf(1);   // a jet cat flies for 5.6 s
  }
  void boostAgain() {
    const size_t before = count("star");
    scene->visit().setSpeed(0);  // a stopped sky takes a new boost at once
    scene->boost().start();
    // The boost brings 10 stars: take them away again, so the count stays.
    auto stars = testing::findByTag(layer(), "star");
    for (size_t i = before; i < stars.size(); ++i) stars[i]->removeSelf();
  }
  void stillNebula() {
    for (const auto& o :
         testing::findByImage(*scene->visit().bg_group, "assets/img/planets/nebulosa.png")) {
      engine.tweens.cancel(*o);
      o->alpha = 0.7;
    }
  }
  void answerOf(int kind) {
    auto planet = scene->planets().makePlanet(40, 440, kind);
    const Point p = planet->contentBounds().center();
    engine.input.tap(p.x, p.y);
    planet->removeSelf();
  }

  testing::RecordingAudio audio;
  testing::MemoryFiles files;
  testing::FixedDevice device;
  sdl::ImageStore images;
  sdl::TextShaper texts;
  sdl::SdlMetrics metrics;
  Engine engine;
  std::unique_ptr<tobbelkin::Context> context;
  GalaxyScene* scene = nullptr;
};

// The headless screen, the galaxy on it with its sky full, and the renderer; ready()
// says why not when one of them is missing.
struct Bench {
  sdl::Video video;
  std::unique_ptr<GalaxyApp> app;
  std::unique_ptr<sdl::TreeRenderer> renderer;
  double heldX = 0;

  bool ready(benchmark::State& state) {
    SDL_Init(0);
    if (!video.openHeadless(kWidth, kHeight, quiet)) {
      state.SkipWithError("no software renderer");
      return false;
    }
    app = std::make_unique<GalaxyApp>();
    if (!app->scene) {
      state.SkipWithError("the galaxy scene is not registered");
      return false;
    }
    app->fillSky();
    heldX = app->layer().x;
    renderer = std::make_unique<sdl::TreeRenderer>(video.renderer(), app->images, app->texts);
    return true;
  }
  // The scrolling layer is held where the sky was filled: what drifts past the left edge
  // leaves the tree, and the frame is to hold the same stars and lines throughout.
  void frame() {
    const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
    const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
    app->layer().x = heldX;
    app->engine.advance(33);
    renderer->drawFrame(app->engine.stage(), toPixels, SDL_Color{0, 0, 0, 255});
  }
};

void galaxyBoostFrame(benchmark::State& state) {
  Bench bench;
  if (!bench.ready(state)) return;
  GalaxyApp& app = *bench.app;
  if (state.range(0) == 0) app.stillNebula();
  app.keepBusy(0);
  for (int warm = 0; warm < 30; ++warm) bench.frame();  // the caches and the first sweep
  int frame = 30;
  for (auto _ : state) {
    app.keepBusy(frame++);
    bench.frame();
    bench.video.present();
  }
  state.counters["streaks"] = double(app.scene->visit().streaks->numChildren());
  state.counters["meteors"] = double(app.meteors());
  state.counters["stars"] = double(app.count("star"));
  state.counters["lines"] = double(app.count("line"));
  state.counters["dots"] = double(tobbelkin::galaxy::kSkyDots);
  state.counters["quads"] = bench.renderer->counts().drawn;
}
// Argument 1: the scene as it is. 0: the nebula holds its opacity instead of breathing,
// to show what a full-screen fade costs the software renderer.
BENCHMARK(galaxyBoostFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void starTouchInSlide(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Bench bench;
  if (!bench.ready(state)) return;
  GalaxyApp& app = *bench.app;
  app.keepBusy(0);
  // Two rows of 28 stars 30 units apart: each move of the finger lands on the next star,
  // and it comes back to a star after its spin has ended.
  std::vector<Ref<Image>> row;
  for (double y : {200.0, 330.0})
    for (int i = 0; i < 28; ++i)
      row.push_back(app.scene->stars().makeStar(Point{-60.0 + 30 * i, y}));
  app.engine.advance(1400);
  size_t chimed = 0;
  int frame = 0;
  const Point first = row[0]->contentBounds().center();
  app.engine.input.touch(Phase::began, 1, first.x, first.y);
  for (auto _ : state) {
    // The row drifts with the sky; the finger follows it.
    const Point p = row[size_t(frame + 1) % row.size()]->contentBounds().center();
    const size_t before = app.audio.started().size();
    const auto start = Clock::now();
    app.engine.input.touch(Phase::moved, 1, p.x, p.y);
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    chimed += app.audio.started().size() > before;
    app.keepBusy(frame++);
    bench.frame();
  }
  state.counters["chimed"] = benchmark::Counter(double(chimed) / double(state.iterations()));
}
BENCHMARK(starTouchInSlide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
