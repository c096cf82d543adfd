// The SDL renderer's calls that can fail for reasons of the device (a texture or target
// it will not make, a target it will not take, pixels it will not give back), checked in
// one place: each kind of failure is logged once, with SDL's reason, so a driver that
// refuses targets says so in the log once rather than never, or on every frame.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

class RenderFailures {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // Lines go to standard error until a log is given.
  void setLog(LogLine log) { log_ = std::move(log); }

  // `ok` as it is; when false, the first failure of `what` (a call, e.g.
  // "SDL_SetRenderTarget") is logged with SDL's error, the later ones only counted.
  bool check(bool ok, const char* what);
  // How often `what` failed.
  int failures(const std::string& what) const;

 private:
  LogLine log_;
  std::map<std::string, int> failures_;
};

// The renderer's calls that may fail, each checked by one RenderFailures: the tree walk's
// and the backends' offscreen drawing, read-backs and uploads go through these.
class RenderCalls {
 public:
  RenderCalls(SDL_Renderer* renderer, RenderFailures& failures)
      : renderer_(renderer), failures_(failures) {}
  SDL_Renderer* renderer() const { return renderer_; }
  // A w x h ARGB target texture, nullptr when the renderer will not make one.
  SDL_Texture* newTarget(int w, int h);
  bool setTarget(SDL_Texture* target);
  bool readPixels(const SDL_Rect* rect, void* out, int pitch);
  // A texture of a raster (nullptr for none).
  TexturePtr upload(SDL_Surface* pixels);
  // A see-through texture of w x h straight-alpha pixels.
  TexturePtr upload(std::vector<uint32_t>& pixels, int w, int h);

 private:
  SDL_Renderer* renderer_;
  RenderFailures& failures_;
};

}  // namespace engine::sdl
