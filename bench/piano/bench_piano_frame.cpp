// One frame of the piano scene at 1280 x 720 with SDL's software renderer (the headless
// path): guided learning with 60 cat heads on the staff, 32 balloons rising and the
// whole stage moving. A frame is the loop's step (33 ms of timers, tweens and sprites)
// plus drawing the display tree.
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
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "scenes/piano/piano_scene.h"

namespace {

using namespace engine;

std::string resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

struct PianoApp {
  static constexpr int kWidth = 1280, kHeight = 720;

  PianoApp()
      : files(resourceDir()),
        images(resourceDir(), quiet),
        texts(resourceDir(), quiet),
        metrics(images, texts),
        engine(Services{audio, files, device, metrics}) {
    const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
    device.safeArea = {kWidth / v.scale, kHeight / v.scale};
    tobbelkin::BootOptions options;
    options.startScene = "piano";
    options.modo = "guiado";
    options.savePassphrase = "BenchPassPhraseOfThirtySevenCharacter";
    context = tobbelkin::boot(engine, options);
    engine.advance(100);
    scene = dynamic_cast<tobbelkin::piano::PianoScene*>(engine.scenes.current());
    // 60 heads: twelve chords of five keys, so every head stays on the staff.
    const auto& keys = scene->keyboard().keys();
    for (int chord = 0; chord < 12; ++chord) {
      for (int k = 0; k < 5; ++k) {
        const auto& key = keys[(chord + k * 5) % 24];
        const double y = key.negra ? key.y - 20 : key.bottom() - 20;
        engine.input.touch(Phase::began, k + 1, key.x, y);
        engine.input.touch(Phase::ended, k + 1, key.x, y);
      }
      engine.advance(40);
    }
  }

  void releaseWhenDone(int frame) {
    // Balloons rise for about 4 s: a new flight keeps 32 of them in the air.
    if (frame % 120 == 0) scene->stage().releaseBalloons();
    if (frame % 90 == 0) scene->stage().flyBird();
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
  tobbelkin::piano::PianoScene* scene = nullptr;
};

void pianoFrame(benchmark::State& state) {
  SDL_Init(0);
  TTF_Init();
  sdl::Video video;
  if (!video.openHeadless(PianoApp::kWidth, PianoApp::kHeight, PianoApp::quiet)) {
    state.SkipWithError("no software renderer");
    return;
  }
  PianoApp app;
  if (!app.scene) {
    state.SkipWithError("the piano scene is not registered");
    return;
  }
  sdl::TreeRenderer renderer(video.renderer(), app.images, app.texts);
  const Viewport v = Viewport::fit(720, 480, PianoApp::kWidth, PianoApp::kHeight);
  const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  const SDL_Color sky{171, 225, 251, 255};
  renderer.drawFrame(app.engine.stage(), toPixels, sky);  // warm the caches
  int frame = 0;
  for (auto _ : state) {
    app.releaseWhenDone(frame++);
    app.engine.advance(33);
    renderer.drawFrame(app.engine.stage(), toPixels, sky);
    video.present();
  }
  state.counters["quads"] = renderer.counts().drawn;
  state.counters["heads"] = static_cast<double>(app.scene->staff().heads().size());
}
BENCHMARK(pianoFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
