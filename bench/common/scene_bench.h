// The harness of the scenes' frame benchmarks: the app booted into one scene on the
// engine's fakes (recording audio, fixed device) with the real pictures and texts, drawn
// by SDL's software renderer (the headless path) at 1280 x 720 or a screen given. A frame is the loop's
// step (33 ms of timers, tweens and sprites) plus drawing and presenting the tree.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/boot.h"
#include "common/context.h"
#include "engine/core/engine.h"
#include "engine/core/viewport.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/tree_renderer.h"
#include "engine/sdl/platform/video.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"

namespace tobbelkin::bench {

inline std::string resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

class SceneBench {
  // First, so that it goes last: the pictures' textures belong to its renderer.
  engine::sdl::Video video_;

 public:
  static constexpr int kWidth = 1280, kHeight = 720;

  // Boots into `options.startScene` on a `width` x `height` screen and runs its first
  // 100 ms. `ok()` is false when SDL has no software renderer.
  explicit SceneBench(BootOptions options, int width = kWidth, int height = kHeight)
      : files(resourceDir()),
        images(resourceDir(), quiet),
        texts(resourceDir(), quiet),
        metrics(images, texts),
        engine(engine::Services{audio, files, device, metrics}) {
    SDL_Init(0);
    if (!video_.openHeadless(width, height, quiet)) return;
    const engine::Viewport v = engine::Viewport::fit(720, 480, width, height);
    toPixels_ = engine::Affine{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
    device.safeArea = {width / v.scale, height / v.scale};
    options.savePassphrase = "BenchPassPhraseOfThirtySevenCharacter";
    context = boot(engine, options);
    engine.advance(100);
    renderer_.emplace(video_.renderer(), images, texts);
  }
  bool ok() const { return renderer_.has_value(); }
  template <class S>
  S* scene() {
    return dynamic_cast<S*>(engine.scenes.current());
  }

  // Draws without moving the clock (the first drawing bakes the caches).
  void draw(SDL_Color background) {
    renderer_->drawFrame(engine.stage(), toPixels_, background);
    video_.present();
  }
  void frame(SDL_Color background) {
    engine.advance(33);
    draw(background);
  }
  int quadsDrawn() const { return renderer_->counts().drawn; }

  static void quiet(const std::string&) {}

  engine::testing::RecordingAudio audio;
  engine::testing::MemoryFiles files;
  engine::testing::FixedDevice device;
  engine::sdl::ImageStore images;
  engine::sdl::TextShaper texts;
  engine::sdl::SdlMetrics metrics;
  engine::Engine engine;
  std::unique_ptr<Context> context;

 private:
  engine::Affine toPixels_{};
  std::optional<engine::sdl::TreeRenderer> renderer_;
};

}  // namespace tobbelkin::bench
