// The plain SDL program the app is measured against: a window of the same size with
// SDL's default renderer, presenting at 30 frames a second, either bare (a clear) or
// drawing a number of small pictures that move on every frame. At the end it prints
// the CPU it used per second of wall time and its resident memory, like --stats.
//
//   perf_reference bare SECONDS [WxH]
//   perf_reference pictures SECONDS COUNT [WxH]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/sdl/stats/frame_stats.h"

namespace {

// A 64 x 64 disc with soft edges, like a sprite.
SDL_Texture* makePicture(SDL_Renderer* renderer) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double d = std::hypot(x - 31.5, y - 31.5);
      auto a = uint32_t(std::clamp(32.0 - d, 0.0, 1.0) * 255);
      px[y * 64 + x] = a << 24 | 0xF0A040;
    }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s bare|pictures SECONDS [COUNT] [WxH]\n", argv[0]);
    return 2;
  }
  const bool pictures = std::strcmp(argv[1], "pictures") == 0;
  const double seconds = std::atof(argv[2]);
  const int count = pictures && argc > 3 ? std::atoi(argv[3]) : 0;
  int w = 1280, h = 720;
  if (const char* size = argc > (pictures ? 4 : 3) ? argv[pictures ? 4 : 3] : nullptr)
    std::sscanf(size, "%dx%d", &w, &h);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  SDL_Texture* picture = pictures ? makePicture(renderer) : nullptr;
  using engine::sdl::secondsNow;
  const double start = secondsNow(), cpuStart = engine::sdl::processCpuSeconds();
  double next = start;
  for (int frame = 0; secondsNow() - start < seconds; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 250, 220, 160, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < count; ++i) {
      double t = frame * 0.02 + i * 0.37;
      SDL_Rect dst{int((w - 64) * (0.5 + 0.45 * std::sin(t * 1.3 + i))),
                   int((h - 64) * (0.5 + 0.45 * std::cos(t + i * 0.7))), 64, 64};
      SDL_RenderCopy(renderer, picture, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    next += 1.0 / 30;
    double wait = next - secondsNow();
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
  }
  const double wall = secondsNow() - start, cpu = engine::sdl::processCpuSeconds() - cpuStart;
  std::printf("reference: renderer %s, cpu %.1f %% of a core, resident memory final %.1f MB\n",
              info.name, 100 * cpu / wall, double(engine::sdl::residentBytes()) / (1024 * 1024));
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
