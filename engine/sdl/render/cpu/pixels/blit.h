// Pictures blended straight onto the software frame (32 bits, no alpha channel) in the
// two cases SDL's software renderer handles slowly: a copy at an alpha of its own (a
// fade, a twinkle; SDL blends it pixel by pixel through its generic modulating blitter)
// and a copy turned by any angle (SDL builds a rotated surface on every call). Here a
// turned copy is inverse-mapped: each frame pixel in its box samples the upright picture
// bilinearly at its centre, so the edges come out smooth and nothing is allocated.
// The row loops underneath are chosen by instruction set (pixel_loops.h).
#pragma once

#include <SDL.h>

#include "engine/sdl/sdl_ptr.h"

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine::sdl {

// Whether blendPicture can draw onto `frame`: 4 bytes a pixel, red, green and blue where
// ARGB8888 has them, no alpha channel.
bool canBlendOnto(const SDL_Surface* frame);

// The map from a w x h picture's pixels onto the frame by which SDL_RenderCopyEx draws it
// at `dst`, turned by `degrees` clockwise about dst's centre, mirrored left to right
// first when `mirrored`.
Affine copyMap(int w, int h, const SDL_FRect& dst, double degrees, bool mirrored);

// Multiplies each pixel's colour by its alpha, as blendPicture wants it (ARGB8888 only).
void premultiply(SDL_Surface* picture);
// The part `part` of `picture` (ARGB8888) copied out and premultiplied; the picture is only
// read (other threads may read it meanwhile). nullptr when the part is not inside it.
SurfacePtr premultipliedPart(const SDL_Surface* picture, const SDL_Rect& part);
// The other way: a premultiplied pixel's colour divided by its alpha (clear: 0).
uint32_t straightPixel(uint32_t premultiplied);
void straighten(SDL_Surface* picture);

// Blends `picture` (ARGB8888, premultiplied) onto `frame` through `toFrame`, its alpha
// times `alpha`, within `clip` (nullptr: the whole frame). A map that only moves by whole
// pixels copies pixel for pixel; an upright one (scaled, neither turned nor mirrored) samples
// bilinearly the pixels whose centres lie in the picture's box, held to its edge pixels at
// the rim (so it ends as a copy resized to that box would); any other samples bilinearly,
// clear beyond the picture's edge.
void blendPicture(const SDL_Surface* picture, const Affine& toFrame, Uint8 alpha,
                  SDL_Surface* frame, const SDL_Rect* clip);
// The same with each pixel's colour times `tint` as well (SDL's colour modulation), so one
// copy of a picture serves every tint it is shown in.
void blendPicture(const SDL_Surface* picture, const Affine& toFrame, SDL_Color tint,
                  SDL_Surface* frame, const SDL_Rect* clip);

// Blends `color` (its alpha the opacity) over `area` of `frame`, a rectangle of frame
// pixels whose edges may fall between pixels: a pixel covered in part is blended by the
// part covered. Within `clip` (nullptr: the whole frame).
void fillRect(SDL_Surface* frame, const SDL_FRect& area, SDL_Color color, const SDL_Rect* clip);

// The same shading row by row from `top` (straight alpha) at area's top edge to `bottom` at
// its bottom edge, each row in the colour at its centre (mixed as premultiplied colours).
void fillGradient(SDL_Surface* frame, const SDL_FRect& area, SDL_Color top, SDL_Color bottom,
                  const SDL_Rect* clip);

// Blends a disc of `fill` under a ring of `stroke` onto `frame` (colours with straight
// alpha): centred on `centre`, the disc reaching `radius`, the ring `strokeWidth` wide
// about the disc's edge. Each pixel by the share of it covered, the edge taken as
// straight across the pixel. Within `clip` (nullptr: the whole frame).
void blendCircle(SDL_Surface* frame, Point centre, double radius, double strokeWidth,
                 SDL_Color fill, SDL_Color stroke, const SDL_Rect* clip);

// Blends the `part` of `picture` (ARGB8888, straight alpha: a sprite sheet as decoded)
// pixel for pixel onto `frame`, its top left corner at `at`, mirrored left to right when
// `mirrored`, its alpha times `alpha`, within `clip` (nullptr: the whole frame).
void blendPart(const SDL_Surface* picture, const SDL_Rect& part, SDL_Point at, bool mirrored,
               Uint8 alpha, SDL_Surface* frame, const SDL_Rect* clip);

// The n premultiplied pixels of `src` over the frame pixels `dst`, at full strength.
void blendRow(const uint32_t* src, uint32_t* dst, int n);

// The largest rectangle of fully opaque pixels of `picture` (ARGB8888); empty when none.
SDL_Rect opaqueCore(const SDL_Surface* picture);

// The pixels [left, right) of frame row `y` that blendPicture through `toFrame` samples
// wholly from inside `core`, a rectangle of the picture's pixels (left >= right: none).
// Blended at full alpha from an opaque core, they hide whatever lies beneath them.
void coveredSpan(const Affine& toFrame, const SDL_Rect& core, int y, int& left, int& right);

}  // namespace engine::sdl
