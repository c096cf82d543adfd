// How pictures become textures of an SDL renderer, in one place. The software renderer
// keeps straight alpha, as pictures are decoded (its blitters want it). SDL's GPU
// renderers keep premultiplied colour and blend it as such, so that a scaled or turned
// copy filters its edges the way our own loops do: straight alpha filtered by the GPU
// mixes the colour of clear pixels (black) into an edge and rims it dark.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

// Whether the textures of `renderer` hold premultiplied colour (every renderer but the
// software one).
bool holdsPremultiplied(SDL_Renderer* renderer);

// How a see-through texture blends on a renderer that holds premultiplied colour or not.
SDL_BlendMode seeThroughBlend(bool premultiplied);

// A texture of `pixels` (ARGB8888, straight alpha): premultiplied where the renderer wants
// it, blended unless `opaque`, scaled linearly. nullptr (and SDL's error) when SDL cannot.
TexturePtr uploadTexture(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque);

// Draws `texture` tinted by `color` (its alpha the opacity) from now on.
void modulate(SDL_Texture* texture, SDL_Color color, bool premultiplied);

// The vertex colour of a tint for SDL_RenderGeometry.
SDL_Color vertexColor(SDL_Color color, bool premultiplied);

// The textures made from pixels since launch and the bytes they took to the renderer
// (the loop's thread only).
struct UploadCounts {
  int64_t textures = 0, bytes = 0;
};
const UploadCounts& uploadCounts();

}  // namespace engine::sdl
