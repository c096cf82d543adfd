/*
 * Passes the outcome of SDL renderer calls through one tally of failures, kept by call name. A
 * failed call is reported but not retried: the caller gets nullptr or false and has to carry on
 * without the result.
 */
#include "engine/sdl/render/render_failures.h"

#include <cstdio>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/sdl_renderer/textures.h"

namespace engine::sdl {

bool RenderFailures::check(bool ok, const char* what) {
  if (ok) return true;
  // An unseen name starts at 0, so its first failure reads 0 and goes on to the log, while the
  // second reads 1 and stops here.
  if (failures_[what]++ > 0) return false;
  const std::string line = std::string(what) + " failed: " + SDL_GetError() +
                           " (logged once; the renderer goes on without it)";
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
  return false;
}

int RenderFailures::failures(const std::string& what) const {
  auto it = failures_.find(what);
  return it == failures_.end() ? 0 : it->second;
}

SDL_Texture* RenderCalls::newTarget(int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  failures_.check(t != nullptr, "SDL_CreateTexture (a target)");
  return t;
}

bool RenderCalls::setTarget(SDL_Texture* target) {
  return failures_.check(SDL_SetRenderTarget(renderer_, target) == 0, "SDL_SetRenderTarget");
}

bool RenderCalls::readPixels(const SDL_Rect* rect, void* out, int pitch) {
  return failures_.check(
      SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_ARGB8888, out, pitch) == 0,
      "SDL_RenderReadPixels");
}

TexturePtr RenderCalls::upload(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  TexturePtr t = textureOf(renderer_, pixels);
  failures_.check(t != nullptr, "SDL_CreateTextureFromSurface");
  return t;
}

TexturePtr RenderCalls::upload(std::vector<uint32_t>& pixels, int w, int h) {
  // The surface borrows the vector's memory instead of copying it, so the vector must not be
  // resized before the upload is done. A row is w * 4 bytes: 1200 for a width of 300.
  SurfacePtr s(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
  TexturePtr t = s ? uploadTexture(renderer_, s.get(), false) : nullptr;
  failures_.check(t != nullptr, "SDL_CreateTextureFromSurface");
  return t;
}

}  // namespace engine::sdl
