// The frame blends of engine/sdl/render/cpu/pixels/blit.h against what SDL's software renderer does for
// the same pictures, on a 1280 x 720 frame without alpha channel, ours once for each set
// of blend loops the processor has (fade/ours/avx2, fade/ours/sse2, fade/ours/scalar):
//   fade/ours, fade/sdl      a full-screen soft picture at an alpha of its own (SDL:
//                            a blit with alpha modulation)
//   turn/ours, turn/sdl      a 330 x 330 soft picture turned by 37 degrees (SDL:
//                            SDL_RenderCopyEx of its texture)
//   steady/ours, steady/sdl  the full-screen soft picture at one alpha held still (SDL:
//                            a copy with the alpha baked in, run-length encoded)
//   loop/<loop>/<set>        each row loop alone over a 1280 x 720 frame, by each set
//                            (blendRow, fillRow, blendStraightRow, sampleRow): the ratio
//                            of a set to scalar is the loop's gain, also under an emulator
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/cpu/pixels/pixel_loops.h"
#include "engine/sdl/sdl_ptr.h"

namespace {

using engine::sdl::SurfacePtr;
using engine::sdl::TexturePtr;

constexpr int kWidth = 1280, kHeight = 720;

// A round soft cloud: opaque in the middle, clear at the corners, like a nebula or a puff.
SurfacePtr cloud(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      double a = std::clamp(1.5 - 1.5 * std::hypot(dx, dy), 0.0, 1.0);
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      row[x] = uint32_t(std::lround(a * 255)) << 24 | 0xC0A0E0;
    }
  return s;
}

SurfacePtr frame() {
  SurfacePtr f(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
  SDL_FillRect(f.get(), nullptr, 0x203060);
  return f;
}

void fadeOurs(benchmark::State& state) {
  SurfacePtr pic = cloud(kWidth, kHeight), f = frame();
  engine::sdl::premultiply(pic.get());
  engine::Affine at = engine::sdl::copyMap(kWidth, kHeight, {0, 0, kWidth, kHeight}, 0, false);
  int alpha = 0;
  for (auto _ : state)
    engine::sdl::blendPicture(pic.get(), at, Uint8(100 + ++alpha % 100), f.get(), nullptr);
}

void fadeSdl(benchmark::State& state) {
  SurfacePtr pic = cloud(kWidth, kHeight), f = frame();
  SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
  int alpha = 0;
  for (auto _ : state) {
    SDL_SetSurfaceAlphaMod(pic.get(), Uint8(100 + ++alpha % 100));
    SDL_BlitSurface(pic.get(), nullptr, f.get(), nullptr);
  }
}

void steadyOurs(benchmark::State& state) {
  SurfacePtr pic = cloud(kWidth, kHeight), f = frame();
  engine::sdl::premultiply(pic.get());
  engine::Affine at = engine::sdl::copyMap(kWidth, kHeight, {0, 0, kWidth, kHeight}, 0, false);
  for (auto _ : state) engine::sdl::blendPicture(pic.get(), at, 178, f.get(), nullptr);
}

void steadySdl(benchmark::State& state) {
  SurfacePtr pic = cloud(kWidth, kHeight), f = frame();
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pic->pixels) + y * pic->pitch);
    for (int x = 0; x < kWidth; ++x)
      row[x] = ((row[x] >> 24) * 178 + 127) / 255 << 24 | (row[x] & 0xFFFFFF);
  }
  SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(pic.get(), 1);
  for (auto _ : state) SDL_BlitSurface(pic.get(), nullptr, f.get(), nullptr);
}

constexpr int kPuff = 330;
const SDL_FRect kPuffAt{400, 200, kPuff, kPuff};

void turnOurs(benchmark::State& state) {
  SurfacePtr pic = cloud(kPuff, kPuff), f = frame();
  engine::sdl::premultiply(pic.get());
  engine::Affine at = engine::sdl::copyMap(kPuff, kPuff, kPuffAt, 37, false);
  for (auto _ : state) engine::sdl::blendPicture(pic.get(), at, 255, f.get(), nullptr);
}

void turnSdl(benchmark::State& state) {
  SurfacePtr pic = cloud(kPuff, kPuff), f = frame();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(f.get());
  TexturePtr t(SDL_CreateTextureFromSurface(r, pic.get()));
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  for (auto _ : state) {
    SDL_RenderCopyExF(r, t.get(), nullptr, &kPuffAt, 37, nullptr, SDL_FLIP_NONE);
    SDL_RenderFlush(r);
  }
  t.reset();
  SDL_DestroyRenderer(r);
}

// Each row loop over every row of a frame, the set's own loop first and the narrower
// ones after it, as the blits run them.
struct LoopRun {
  SurfacePtr straight = cloud(kWidth + 2, kHeight + 2), premultiplied = cloud(kWidth + 2, kHeight + 2);
  SurfacePtr target = frame();
  engine::sdl::pixels::Tint tint{SDL_Color{230, 200, 160, 178}};
  LoopRun() { engine::sdl::premultiply(premultiplied.get()); }
  static const uint32_t* row(const SurfacePtr& s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  }
  uint32_t* out(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
  }
};

using LoopBench = void (*)(const LoopRun&, int y);
namespace px = engine::sdl::pixels;
const std::pair<const char*, LoopBench> kLoops[] = {
    {"blendRow",
     [](const LoopRun& r, int y) {
       px::runLoops<&px::PixelLoops::blendRow>(0, kWidth, LoopRun::row(r.premultiplied, y),
                                               r.out(y), r.tint);
     }},
    {"fillRow",
     [](const LoopRun& r, int y) {
       px::runLoops<&px::PixelLoops::fillRow>(0, kWidth, r.out(y), uint32_t{0x80603010});
     }},
    {"blendStraightRow",
     [](const LoopRun& r, int y) {
       px::runLoops<&px::PixelLoops::blendStraightRow>(0, kWidth, LoopRun::row(r.straight, y), 1,
                                                       r.out(y), uint32_t{200});
     }},
    {"sampleRow",
     [](const LoopRun& r, int y) {
       const uint32_t* data = LoopRun::row(r.premultiplied, 0);
       const px::Pixels p{data, kWidth + 2, kHeight + 2, r.premultiplied->pitch / 4};
       // A slight turn and shrink, every sample inside the picture.
       const px::Walk walk{(y * 3000) + 0x8000, (y * 60000) + 0x8000, 60000, 3000};
       px::runLoops<&px::PixelLoops::sampleRow>(0, kWidth, p, walk, r.tint, r.out(y));
     }},
};

// Ours once for each set of blend loops the processor has: fade/ours/avx2, .../scalar.
const bool oursRegistered = [] {
  using Bench = void (*)(benchmark::State&);
  for (const std::string& set : engine::sdl::pixels::pixelLoopNames())
    for (auto [name, bench] : {std::pair<const char*, Bench>{"fade", fadeOurs},
                               {"steady", steadyOurs}, {"turn", turnOurs}})
      benchmark::RegisterBenchmark((std::string(name) + "/ours/" + set).c_str(),
                                   [set, bench](benchmark::State& state) {
                                     engine::sdl::pixels::usePixelLoops(set);
                                     bench(state);
                                   })
          ->Unit(benchmark::kMillisecond);
  for (const std::string& set : engine::sdl::pixels::pixelLoopNames())
    for (auto [name, loop] : kLoops)
      benchmark::RegisterBenchmark((std::string("loop/") + name + "/" + set).c_str(),
                                   [set, loop = loop](benchmark::State& state) {
                                     engine::sdl::pixels::usePixelLoops(set);
                                     const LoopRun run;
                                     for (auto _ : state)
                                       for (int y = 0; y < kHeight; ++y) loop(run, y);
                                   })
          ->Unit(benchmark::kMillisecond);
  return true;
}();
BENCHMARK(fadeSdl)->Name("fade/sdl")->Unit(benchmark::kMillisecond);
BENCHMARK(steadySdl)->Name("steady/sdl")->Unit(benchmark::kMillisecond);
BENCHMARK(turnSdl)->Name("turn/sdl")->Unit(benchmark::kMillisecond);

}  // namespace
