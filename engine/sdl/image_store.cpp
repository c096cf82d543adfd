/*
 * Loads images by path once and keeps them as ARGB surfaces, from which textures are made on
 * demand. Full-size textures stay with their image; scaled ones are cached apart by path, source
 * part and target size, and live only while they keep being asked for.
 */
#include "engine/sdl/image_store.h"

#include <SDL_image.h>

namespace engine::sdl {

ImageStore::ImageStore(std::string resourceDir, LogLine log)
    : resourceDir_(std::move(resourceDir)), log_(std::move(log)) {}

ImageStore::Entry& ImageStore::load(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
  // The entry stays even when loading fails, so a bad path is logged once and its file not tried
  // again.
  Entry& e = entries_[path];
  std::string full = !path.empty() && path[0] == '/' ? path : resourceDir_ + "/" + path;
  SurfacePtr raw(path.empty() ? nullptr : IMG_Load(full.c_str()));
  if (raw) e.surface.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!e.surface) {
    e.failed = true;
    log_("image not loaded: " + path);
  }
  return e;
}

SDL_Surface* ImageStore::surface(const std::string& path) { return load(path).surface.get(); }

SDL_Point ImageStore::size(const std::string& path) {
  SDL_Surface* s = surface(path);
  return s ? SDL_Point{s->w, s->h} : SDL_Point{0, 0};
}

SDL_Texture* ImageStore::texture(SDL_Renderer* renderer, const std::string& path) {
  Entry& e = load(path);
  if (e.failed) return nullptr;
  if (!e.texture) {
    e.texture.reset(SDL_CreateTextureFromSurface(renderer, e.surface.get()));
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    }
  }
  return e.texture.get();
}

SDL_Texture* ImageStore::scaledTexture(SDL_Renderer* renderer, const std::string& path,
                                       const SDL_Rect* src, int w, int h) {
  Entry& e = load(path);
  if (e.failed || w <= 0 || h <= 0) return nullptr;
  SDL_Rect part = src ? *src : SDL_Rect{0, 0, e.surface->w, e.surface->h};
  auto key = std::make_tuple(path, part.x, part.y, part.w, part.h, w, h);
  // A failure below leaves this entry without a texture, so the next call with the same key tries
  // again.
  Scaled& s = scaled_[key];
  s.used = true;
  if (!s.texture) {
    SurfacePtr resized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect to{0, 0, w, h};
    if (!resized || SDL_SoftStretchLinear(e.surface.get(), &part, resized.get(), &to) != 0) return nullptr;
    s.texture.reset(SDL_CreateTextureFromSurface(renderer, resized.get()));
    if (s.texture) SDL_SetTextureBlendMode(s.texture.get(), SDL_BLENDMODE_BLEND);
  }
  return s.texture.get();
}

// Drops what was not asked for since the last call, then clears the marks: a texture used before
// one trim survives it, and goes at the next unless used in between.
void ImageStore::trimScaled() {
  std::erase_if(scaled_, [](auto& entry) { return !entry.second.used; });
  for (auto& [key, s] : scaled_) s.used = false;
}

// Surfaces stay, so textures can be rebuilt for another renderer without reading the files again.
void ImageStore::dropTextures() {
  for (auto& [path, e] : entries_) e.texture.reset();
  scaled_.clear();
}

}  // namespace engine::sdl
