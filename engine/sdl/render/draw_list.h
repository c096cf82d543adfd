// One frame's drawing as a list of copies, kept to compare with the next frame's: where
// nothing differs nothing is drawn again (a still scene costs almost nothing), and on
// the software renderer only what changed is redrawn, each copy only where nothing
// opaque in front of it hides it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

// The longest run of fully opaque pixels in a row of a picture, [left, right): drawn 1:1,
// the picture hides there whatever lies beneath it.
struct OpaqueRun {
  int left = 0, right = 0;
};
using OpaqueRows = std::vector<OpaqueRun>;  // one a row

class SpanPicture;

struct DrawItem {
  enum class Op {
    spans,     // `spans` copied 1:1 onto the frame surface at `dst` (its size)
    copy,      // `texture` (or its `src` part) onto `dst`, turned by `angle` degrees
    geometry,  // `texture` on two triangles
    blend,     // `surface` (straight alpha) onto the frame surface at `dst`, turned by
               // `angle` and mirrored by `flip` as a copy is, at alpha `color.a`
    fill,      // `color` over `dst` of the frame surface, pixels on its edges in part;
               // with `gradient`, shading row by row into `color2` at dst's bottom edge
    part,      // the `src` part of `surface` (straight alpha) pixel for pixel onto the
               // frame surface, its top left at dst's, mirrored by `flip`, at alpha `color.a`
    circle,    // onto the frame surface: a disc of `color` under a ring of `stroke`,
               // `lineWidth` pixels wide about the disc's edge; `dst` bounds the ring
  };
  Op op = Op::copy;
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  const SpanPicture* spans = nullptr;
  TexturePtr owned;  // a texture made for this frame only (a masked object)
  bool hasSrc = false;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};
  bool blend = false;  // blended even if the texture rests unblended (see-through, scaled)
  SDL_Color stroke{0, 0, 0, 0};
  bool gradient = false;
  SDL_Color color2{0, 0, 0, 0};
  float lineWidth = 0;
  SDL_Vertex vertices[4]{};
  // What the item draws, with the textures named by serials (addresses are reused), and
  // the pixels it may touch. Two items alike in both draw the same pixels.
  uint64_t identity = 0;
  SDL_Rect bounds{};
  uint64_t object = 0;  // the display object it belongs to
  // Set when the item copies its picture 1:1 onto `dst`, leaving its opaque pixels as
  // they are: what lies beneath them need not be drawn.
  const OpaqueRows* opaque = nullptr;
};

// Sets `identity` from the other fields; `serial` names the texture or surface.
void seal(DrawItem& item, uint64_t serial);

// A number naming something drawn from for as long as it lives (addresses are reused): a
// new one, or the one `texture` keeps as its user data.
uint64_t newSerial();
uintptr_t serialOf(SDL_Texture* texture);

// Whether `next` draws anything differently from `previous`: items that came, went,
// changed, or moved in the drawing order.
bool anyChange(std::span<const DrawItem> previous, std::span<const DrawItem> next);

// A part of the frame where an item shows (`item` -1: the background, beneath them all).
struct Piece {
  int item = -1;
  SDL_Rect rect{};
};

// Fills `out` with the parts of `clip` where the background and each of `items` are to
// be drawn, in drawing order: all of each but what lies under the opaque runs of an item
// drawn later (found in bands of a few rows). The pieces of one item do not overlap, so a
// see-through one is blended once a pixel.
void visibleParts(std::span<const DrawItem> items, const SDL_Rect& clip,
                  std::vector<Piece>& out);

// The pieces (as visibleParts gives them) of what to draw of `next` within `screen` when
// the frame shows `previous`: everything when `whole`, else only where the two differ,
// that is where an item that came, went, changed or moved shows in its own frame (a
// picture moving behind an opaque one changes nothing there). Returns the pixels
// redrawn, 0 when nothing differs.
int64_t redrawnParts(std::span<const DrawItem> previous, std::span<const DrawItem> next,
                     const SDL_Rect& screen, bool whole, std::vector<Piece>& out);

}  // namespace engine::sdl
