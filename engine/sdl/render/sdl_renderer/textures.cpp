/*
 * Turns surfaces into textures and keeps the pixels' alpha form, the blend mode and the tint in
 * agreement. All three follow the same premultiplied flag; mixing its values for one texture gives
 * wrong colours at partial alpha. Successful uploads add to a running total, and a frame's share
 * is the difference of two readings.
 */
#include "engine/sdl/render/sdl_renderer/textures.h"

#include "engine/sdl/render/cpu/pixels/blit.h"

namespace engine::sdl {
namespace {

UploadCounts counts;

// Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100, and alpha 255 leaves
// c unchanged.
Uint8 times(Uint8 c, Uint8 a) {
  return Uint8((c * a + 127) / 255);
}

}  // namespace

bool holdsPremultiplied(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_BlendMode seeThroughBlend(bool premultiplied) {
  static const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return premultiplied ? over : SDL_BLENDMODE_BLEND;
}

TexturePtr uploadTexture(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque) {
  if (!pixels) return nullptr;
  const bool premultiplied = holdsPremultiplied(renderer);
  SurfacePtr copy;
  SDL_Surface* from = pixels;
  if (premultiplied && !opaque) {
    // Premultiplying a converted copy keeps the caller's pixels in straight alpha.
    copy.reset(SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!copy) return nullptr;
    premultiply(copy.get());
    from = copy.get();
  }
  TexturePtr t(SDL_CreateTextureFromSurface(renderer, from));
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t.get(), opaque ? SDL_BLENDMODE_NONE : seeThroughBlend(premultiplied));
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  ++counts.textures;
  counts.bytes += int64_t(from->w) * from->h * 4;
  return t;
}

void modulate(SDL_Texture* texture, SDL_Color c, bool premultiplied) {
  // The premultiplied blend adds the source colour without scaling it by alpha, so the fade must
  // be in the colour mod as well: white at alpha 128 becomes 128, 128, 128.
  if (premultiplied)
    SDL_SetTextureColorMod(texture, times(c.r, c.a), times(c.g, c.a), times(c.b, c.a));
  else
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

SDL_Color vertexColor(SDL_Color c, bool premultiplied) {
  if (!premultiplied) return c;
  return {times(c.r, c.a), times(c.g, c.a), times(c.b, c.a), c.a};
}

const UploadCounts& uploadCounts() {
  return counts;
}

}  // namespace engine::sdl
