// Two frames read back from the renderer (same size, 4 bytes a pixel, rows packed as
// readFrame gives them), compared pixel for pixel.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tobbelkin::test {

inline int differingPixels(const SDL_Surface* got, const SDL_Surface* want) {
  int differing = 0;
  for (int i = 0; i < got->w * got->h; ++i)
    differing += static_cast<const uint32_t*>(got->pixels)[i] !=
                 static_cast<const uint32_t*>(want->pixels)[i];
  return differing;
}

}  // namespace tobbelkin::test
