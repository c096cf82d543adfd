#include "engine/sdl/render/render_failures.h"

#include <cstdio>

namespace engine::sdl {

bool RenderFailures::check(bool ok, const char* what) {
  if (ok) return true;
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

}  // namespace engine::sdl
