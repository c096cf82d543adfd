// What the tree walk records of a frame, for whichever backend draws it: one item a thing
// shown, in drawing order, each with its map onto the output's pixels and its colour (the
// tint times the alpha it is shown at). Nothing in it says how it is drawn: each backend
// turns the items into its own draw list (draw_list.h). The software frame makes copies
// kept at the size and angle shown, spans, fills, circles and blends of its own loops; SDL's
// renderers make quads. See docs/rendering.md.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/sdl/render/rasters.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine {
class Shape;
}

namespace engine::sdl {

struct SceneItem {
  enum class Kind {
    picture,  // the picture at `path` (or the `src` part of that sheet) over `box`
    raster,   // `raster`: a text's or a snapshot's pixels, made for it (Rasters)
    shape,    // `shape`, at the alpha of `color`: a backend draws it from its raster
              // (Rasters) or, where it has a way of its own (a plain rectangle, a
              // circle), without one
    pixels,   // `texture`, made for this frame only (a masked object), 1:1 over `at`
  };
  Kind kind = Kind::picture;
  uint64_t object = 0;  // the display object it shows
  Affine m;             // its local frame onto the output's pixels
  Color color{1, 1, 1, 1};
  // A picture:
  const std::string* path = nullptr;
  bool hasSrc = false;
  SDL_Rect src{};
  Bounds box;
  // A raster:
  const Rasters::Entry* raster = nullptr;
  // A shape:
  const Shape* shape = nullptr;
  // Pixels:
  TexturePtr texture;
  SDL_Rect at{};
};

using SceneList = std::vector<SceneItem>;

}  // namespace engine::sdl
