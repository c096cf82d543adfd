// One frame of a busy scene at 1280 x 720: 500 pictures (a tenth of them rotated), 50
// shapes and 20 texts, moved a little every frame. "software" draws into a surface with
// SDL's software renderer (the headless path); "accelerated" opens a window with the GPU
// renderer (forced, so that llvmpipe counts too) and runs only when a display is there
// (e.g. under Xvfb).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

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

namespace {

using namespace engine;

std::string pictureName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "p%d.png", k);
  return name;
}

std::string writePictures() {
  std::string dir = std::filesystem::temp_directory_path() / "bench_sdl_frame";
  std::filesystem::create_directories(dir);
  for (int k = 0; k < 8; ++k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        bool inside =
            (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;  // round, with clear corners
        px[y * 64 + x] = inside ? 0xFF000000u | (uint32_t(40 * k) << 16) | (uint32_t(x * 4) << 8) |
                                      uint32_t(y * 4)
                                : 0;
      }
    IMG_SavePNG(s, (dir + "/" + pictureName(k)).c_str());
    SDL_FreeSurface(s);
  }
  return dir;
}

struct Scene {
  testing::RecordingAudio audio;
  testing::MemoryFiles files;
  testing::FixedDevice device;
  std::unique_ptr<sdl::ImageStore> images;
  std::unique_ptr<sdl::TextShaper> texts;
  std::unique_ptr<sdl::SdlMetrics> metrics;
  std::unique_ptr<Engine> engine;
  std::vector<Ref<DisplayObject>> moving;

  Scene() {
    std::string dir = writePictures();
    auto quiet = [](const std::string&) {};
    images = std::make_unique<sdl::ImageStore>(dir, quiet);
    texts = std::make_unique<sdl::TextShaper>(dir, quiet);
    metrics = std::make_unique<sdl::SdlMetrics>(*images, *texts);
    engine = std::make_unique<Engine>(Services{audio, files, device, *metrics});
    Display& d = engine->display;
    Group& g = engine->stage();
    for (int i = 0; i < 500; ++i) {
      auto img = d.newImage(g, pictureName(i % 8), 20 + (i * 37) % 680, 20 + (i * 53) % 440);
      img->xScale = img->yScale = 0.75;
      if (i % 10 == 0) img->rotation = i % 360;
      if (i % 7 == 0) img->alpha = 0.6;
      moving.push_back(img);
    }
    for (int i = 0; i < 50; ++i) {
      auto r = d.newRoundedRect(g, 40 + (i * 71) % 640, 40 + (i * 29) % 400, 60, 30, 8);
      r->setFillColor(Color::rgb(255, 238, 209));
      r->setStroke(Color::rgb(198, 10, 9), 3);
      moving.push_back(r);
    }
    for (int i = 0; i < 20; ++i) {
      TextStyle style;
      style.text = "Tobbelkin";
      style.text += std::to_string(i);
      style.fontSize = 24;
      auto t = d.newText(g, style, 60 + (i * 97) % 600, 30 + (i * 23) % 420);
      moving.push_back(t);
    }
  }

  void step(int frame) {
    for (size_t i = 0; i < moving.size(); ++i)
      if (auto* o = moving[i].get()) o->x += ((frame + int(i)) % 2 ? 1 : -1);
  }
};

void drawFrames(benchmark::State& state, sdl::Video& video) {
  Scene scene;
  sdl::TreeRenderer renderer(video.renderer(), *scene.images, *scene.texts);
  Viewport v = Viewport::fit(720, 480, 1280, 720);
  Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  int frame = 0;
  renderer.drawFrame(scene.engine->stage(), toPixels,
                     SDL_Color{255, 214, 139, 255});  // warm the caches
  for (auto _ : state) {
    scene.step(frame++);
    renderer.drawFrame(scene.engine->stage(), toPixels, SDL_Color{255, 214, 139, 255});
    video.present();
    if (!video.headless()) {
      // Wait for the GPU to finish, so the time is the frame's and not the queue's.
      uint32_t pixel;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(video.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
  }
  state.counters["quads"] = renderer.counts().drawn;
}

void software(benchmark::State& state) {
  SDL_Init(0);
  sdl::Video video;
  video.openHeadless(1280, 720, [](const std::string&) {});
  drawFrames(state, video);
}
BENCHMARK(software)->Unit(benchmark::kMillisecond);

void accelerated(benchmark::State& state) {
  if (!SDL_getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  sdl::Video video;
  // The GPU renderer even where OpenGL is drawn by the processor (Mesa's llvmpipe).
  if (!video.openWindow("bench", 1280, 720, sdl::RendererChoice::accelerated,
                        [](const std::string&) {}) ||
      !video.accelerated()) {
    state.SkipWithError("no accelerated renderer");
    return;
  }
  state.SetLabel(video.rendererName());
  drawFrames(state, video);
}
BENCHMARK(accelerated)->Unit(benchmark::kMillisecond);

}  // namespace
