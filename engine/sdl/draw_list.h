// One frame's drawing as a list of copies, kept to compare with the next frame's: where
// nothing differs nothing is drawn again (a still scene costs almost nothing), and on
// the software renderer only the rectangles that changed are redrawn.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

struct DrawItem {
  enum class Op {
    blit,      // `surface` straight onto the frame surface at `dst` (its size)
    copy,      // `texture` (or its `src` part) onto `dst`, turned by `angle` degrees
    geometry,  // `texture` on two triangles
    blend,     // `surface` (straight alpha) onto the frame surface at `dst`, turned by
               // `angle` and mirrored by `flip` as a copy is, at alpha `color.a`
    fill,      // `color` over `dst` of the frame surface, pixels on its edges in part
    part,      // the `src` part of `surface` (straight alpha) pixel for pixel onto the
               // frame surface, its top left at dst's, mirrored by `flip`, at alpha `color.a`
  };
  Op op = Op::copy;
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  TexturePtr owned;  // a texture made for this frame only (a masked object)
  bool hasSrc = false;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};
  bool blend = false;  // blended even if the texture rests unblended (see-through, scaled)
  SDL_Vertex vertices[4]{};
  // What the item draws, with the textures named by serials (addresses are reused), and
  // the pixels it may touch. Two items alike in both draw the same pixels.
  uint64_t identity = 0;
  SDL_Rect bounds{};
  uint64_t object = 0;  // the display object it belongs to
};

// Sets `identity` from the other fields; `serial` names the texture or surface.
void seal(DrawItem& item, uint64_t serial);

// The pixel rectangles where `next` draws differently from `previous`: items that came,
// went, changed, or moved in the drawing order.
std::vector<SDL_Rect> damageBetween(const std::vector<DrawItem>& previous,
                                    const std::vector<DrawItem>& next);

// Overlapping and nearby rectangles joined (so a spot is drawn once), clipped to the
// output; one rectangle of the whole output when they cover most of it.
std::vector<SDL_Rect> mergeDamage(std::vector<SDL_Rect> rects, SDL_Point output);

}  // namespace engine::sdl
