// Building the main menu in one language, texts included: the boot straight into the
// menu with the pictures already decoded (as after a change of language) but the fonts
// and texts new, then its first frame at 1280 x 720 with SDL's software renderer (the
// headless path). One benchmark per language code.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/scene_bench.h"

namespace {

using namespace engine;
using tobbelkin::bench::resourceDir;

constexpr int kWidth = tobbelkin::bench::SceneBench::kWidth;
constexpr int kHeight = tobbelkin::bench::SceneBench::kHeight;
constexpr auto quiet = tobbelkin::bench::SceneBench::quiet;

struct MenuApp {
  // The initialisers pass references along: metrics reads images and texts, and the engine gets
  // audio, files, device and metrics, so those members must stay declared before it.
  MenuApp(const std::string& language, sdl::ImageStore& images)
      : files(resourceDir()),
        images(images),
        texts(resourceDir(), quiet),
        metrics(images, texts),
        engine(Services{audio, files, device, metrics}) {
    const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
    // Converts the frame from pixels to the scene's units: at a scale of 1.5, 1280 x 720 pixels
    // give about 853 x 480.
    device.safeArea = {kWidth / v.scale, kHeight / v.scale};
    // Set here so that the language is in place before build() boots the engine.
    device.language = language;
  }

  void build() {
    tobbelkin::BootOptions options;
    options.startScene = "cat-menu";
    options.savePassphrase = "BenchPassPhraseOfThirtySevenCharacter";
    context = tobbelkin::boot(engine, options);
    engine.settle();
  }

  testing::RecordingAudio audio;
  testing::MemoryFiles files;
  testing::FixedDevice device;
  // Borrowed from menuBuild, whose store outlives each MenuApp, while texts below is owned and so
  // starts new with every app.
  sdl::ImageStore& images;
  sdl::TextShaper texts;
  sdl::SdlMetrics metrics;
  Engine engine;
  // Declared last, so it is destroyed first, while the engine it was booted on still exists.
  std::unique_ptr<tobbelkin::Context> context;
};

void menuBuild(benchmark::State& state, const char* language) {
  SDL_Init(0);
  sdl::Video video;
  if (!video.openHeadless(kWidth, kHeight, quiet)) {
    state.SkipWithError("no software renderer");
    return;
  }
  const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
  const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  sdl::ImageStore images(resourceDir(), quiet);
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<MenuApp>(language, images);
    // Built untimed, since the benchmark measures only build() and the first drawFrame.
    auto renderer = std::make_unique<sdl::TreeRenderer>(video.renderer(), app->images, app->texts);
    state.ResumeTiming();
    app->build();
    renderer->drawFrame(app->engine.stage(), toPixels, SDL_Color{255, 214, 139, 255});
    state.PauseTiming();
    // The renderer goes before the app because it was given the app's texts.
    renderer.reset();
    app.reset();
    // The timer must be running again when the loop takes its next step or ends.
    state.ResumeTiming();
  }
}

// The bare word becomes part of the benchmark's name, menuBuild/ar, and the string is the language
// passed in.
BENCHMARK_CAPTURE(menuBuild, ar, "ar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, en, "en")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, es, "es")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, ja, "ja")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, ko, "ko")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, ru, "ru")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(menuBuild, zh, "zh")->Unit(benchmark::kMillisecond);

}  // namespace
