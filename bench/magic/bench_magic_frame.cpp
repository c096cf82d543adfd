// One frame of Magic Town at 1280 x 720 with SDL's software renderer (the headless path):
// twelve buildings and props (houses with smoking chimneys, boilers, cauldrons, books and
// mouse traps), six landed cats singing and pacing, about four visitors in flight and the
// cloud. A frame is the loop's step (33 ms of timers, tweens and sprites) plus drawing.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/boot.h"
#include "common/context.h"
#include "engine/core/engine.h"
#include "engine/core/viewport.h"
#include "engine/sdl/image_store.h"
#include "engine/sdl/sdl_metrics.h"
#include "engine/sdl/text_shaper.h"
#include "engine/sdl/tree_renderer.h"
#include "engine/sdl/video.h"
#include "engine/testing/find.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "scenes/magic/buildings.h"
#include "scenes/magic/magic_scene.h"
#include "scenes/magic/props.h"
#include "scenes/magic/visitors.h"

namespace {

using namespace engine;
using tobbelkin::magic::BuildingKind;
using tobbelkin::magic::Town;
using tobbelkin::magic::VisitorKind;

std::string resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

struct MagicApp {
  static constexpr int kWidth = 1280, kHeight = 720;

  MagicApp()
      : files(resourceDir()),
        images(resourceDir(), quiet),
        texts(resourceDir(), quiet),
        metrics(images, texts),
        engine(Services{audio, files, device, metrics}) {
    const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
    device.safeArea = {kWidth / v.scale, kHeight / v.scale};
    tobbelkin::BootOptions options;
    options.startScene = "magic";
    options.savePassphrase = "BenchPassPhraseOfThirtySevenCharacter";
    context = tobbelkin::boot(engine, options);
    engine.advance(100);
    scene = dynamic_cast<tobbelkin::magic::MagicScene*>(engine.scenes.current());
    if (scene) buildTown(scene->town());
  }

  void buildTown(Town& town) {
    const BuildingKind buildings[] = {BuildingKind::house, BuildingKind::boiler,
                                      BuildingKind::house, BuildingKind::house,
                                      BuildingKind::boiler, BuildingKind::house};
    for (int i = 0; i < 6; ++i) tobbelkin::magic::build(town, buildings[i], 20 + 130 * i);
    for (double x : {80, 330, 580}) tobbelkin::magic::buildCauldron(town, x);
    for (double x : {200, 460}) tobbelkin::magic::buildBooks(town, x);
    tobbelkin::magic::buildMouseTrap(town, 650);
    // Six cats caught from their helicopters, landed.
    for (int cat = 0; cat < 6; ++cat) {
      tobbelkin::magic::spawnVisitor(town, VisitorKind::helicopterCat);
      engine::DisplayObject& caught = *town.front().children().back();
      caught.x = 40 + 120 * cat;
      engine.input.tap(caught.x, caught.y);
    }
    engine.advance(3000);
    // The first boiler lit: its fire loops and its puffs rise.
    engine.input.tap(20, town.buildingLine());
  }

  // A visitor every 2.5 s keeps about four in the sky (each crosses in about ten).
  void sendVisitors(int frame) {
    if (frame % 75 == 0) tobbelkin::magic::spawnVisitor(scene->town());
  }

  static void quiet(const std::string&) {}

  testing::RecordingAudio audio;
  testing::MemoryFiles files;
  testing::FixedDevice device;
  sdl::ImageStore images;
  sdl::TextShaper texts;
  sdl::SdlMetrics metrics;
  Engine engine;
  std::unique_ptr<tobbelkin::Context> context;
  tobbelkin::magic::MagicScene* scene = nullptr;
};

void magicFrame(benchmark::State& state) {
  SDL_Init(0);
  TTF_Init();
  sdl::Video video;
  if (!video.openHeadless(MagicApp::kWidth, MagicApp::kHeight, MagicApp::quiet)) {
    state.SkipWithError("no software renderer");
    return;
  }
  MagicApp app;
  if (!app.scene) {
    state.SkipWithError("the magic scene is not registered");
    return;
  }
  sdl::TreeRenderer renderer(video.renderer(), app.images, app.texts);
  const Viewport v = Viewport::fit(720, 480, MagicApp::kWidth, MagicApp::kHeight);
  const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  const SDL_Color sky{120, 196, 245, 255};
  for (int frame = 0; frame < 300; ++frame) {  // ten seconds: the sky fills with visitors
    app.sendVisitors(frame);
    app.engine.advance(33);
  }
  renderer.drawFrame(app.engine.stage(), toPixels, sky);  // warm the caches
  int frame = 0;
  for (auto _ : state) {
    app.sendVisitors(frame++);
    app.engine.advance(33);
    renderer.drawFrame(app.engine.stage(), toPixels, sky);
    video.present();
  }
  state.counters["quads"] = renderer.counts().drawn;
  Town& town = app.scene->town();
  state.counters["town"] = static_cast<double>(town.buildings().numChildren());
  state.counters["cats"] = static_cast<double>(engine::testing::findByTag(town.buildings(), "gato").size());
  int inSight = 0;
  for (const auto& o : town.front().children()) {
    const engine::Bounds b = o->contentBounds();
    inSight += o->kind() == engine::Kind::Sprite && b.xMax > 0 && b.xMin < 720;
  }
  state.counters["sky_sprites"] = inSight;  // wings, plungers, helicopters and their cats
}
BENCHMARK(magicFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
