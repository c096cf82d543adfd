// Frame surfaces for the blend tests: a pixel by its place, and a frame with a colour
// ramp, so a wrong blend shows in every channel.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/sdl/sdl_ptr.h"

namespace tobbelkin::test {

inline uint32_t& pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A w x h frame as the software renderer draws on (32 bits, no alpha channel).
inline engine::sdl::SurfacePtr rampFrame(int w, int h) {
  engine::sdl::SurfacePtr f(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixel(f.get(), x, y) =
          0xFF000000u | uint32_t(x * 6 % 256) << 16 | uint32_t(y * 8 % 256) << 8 | 0x40;
  return f;
}

}  // namespace tobbelkin::test
