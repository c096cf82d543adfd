/*
 * Reports a picture's pixel size from the image store, 0 x 0 when unreadable.
 */
#include "engine/sdl/assets/sdl_metrics.h"

namespace engine::sdl {

Size SdlMetrics::imageSize(const std::string& path) {
  SDL_Point p = images_.size(path);
  return {double(p.x), double(p.y)};
}

}  // namespace engine::sdl
