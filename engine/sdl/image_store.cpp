#include "engine/sdl/image_store.h"

#include <SDL_image.h>

namespace engine::sdl {

ImageStore::ImageStore(std::string resourceDir, LogLine log)
    : resourceDir_(std::move(resourceDir)), log_(std::move(log)) {}

ImageStore::Entry& ImageStore::load(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) return it->second;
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

void ImageStore::dropTextures() {
  for (auto& [path, e] : entries_) e.texture.reset();
}

}  // namespace engine::sdl
