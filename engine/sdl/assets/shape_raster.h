// Shapes and outlines rasterized with cairo, anti-aliased, into straight-alpha ARGB
// surfaces that the renderer uploads once and draws as textured quads until the shape
// changes. The description is plain data so the rasterizer is tested on its own.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/sdl_ptr.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine::sdl {

using Rgba = std::array<float, 4>;  // 0..1, straight alpha

struct FillSpec {
  enum class Kind { none, solid, gradient, image } kind = Kind::none;
  Rgba color{1, 1, 1, 1};   // solid, and the gradient's start
  Rgba color2{1, 1, 1, 1};  // the gradient's end
  std::string direction =
      "down";  // the gradient runs from color toward color2: down, up, left, right
  SDL_Surface* image = nullptr;   // image fills: ARGB8888, not owned
  bool repeat = false;            // tile the image instead of stretching it once
  double scaleX = 1, scaleY = 1;  // a tile's size as a fraction of the shape's size
};

struct ShapeSpec {
  enum class Outline { rect, roundedRect, circle, polygon, line } outline = Outline::rect;
  double width = 0, height = 0;  // the shape's own size in content units
  double radius = 0;             // rounded corners; circles use width / 2
  // polygon and line points, relative to the shape's top-left corner in content units
  std::vector<SDL_FPoint> points;
  FillSpec fill;
  Rgba strokeColor{0, 0, 0, 0};
  double strokeWidth = 0;
};

struct Raster {
  SurfacePtr surface;  // nullptr when the shape has nothing to draw
  // Where the surface's top-left corner lies in the shape's own units (negative by the
  // stroke's outer half), and the surface's size in those units.
  double originX = 0, originY = 0, width = 0, height = 0;
};

// The longest side a shape's raster is given: huge shapes are capped to it.
constexpr int kMaxRasterSide = 4096;

// Rasterizes at `pixelScale` pixels per content unit. Huge shapes are capped so one
// texture stays within `maxSide` pixels a side.
Raster rasterizeShape(const ShapeSpec& shape, double pixelScale, int maxSide = kMaxRasterSide);

// Where rasterizeShape would lay the shape, without its pixels: the raster's origin and
// size (surface is nullptr) and its size in pixels. False when there is nothing to draw.
bool placeRaster(const ShapeSpec& shape, double pixelScale, int maxSide, Raster& place,
                 int& pixelWidth, int& pixelHeight);

// The shape rasterized as rasterizeShape would, turned by `degrees` clockwise about the
// raster's centre (mirrored left to right first when `mirrored`) in the middle of a
// turnedWidth x turnedHeight picture: that picture's rows [y, y + rows) into `out`
// (ARGB8888, straight alpha, turnedWidth pixels a row). cairo draws the outline at its
// angle, so the edges are as exact as an upright raster's, and a picture far bigger than
// the screen is made a band at a time with no upright or turned copy of all of it.
// False when cairo cannot draw into the band.
bool rasterizeTurnedRows(const ShapeSpec& shape, double pixelScale, int maxSide, double degrees,
                         bool mirrored, int turnedWidth, int turnedHeight, int y, int rows,
                         uint32_t* out);
// cairo's premultiplied ARGB32 surface as SDL's straight ARGB8888 (a copy).
SurfacePtr cairoToSdl(cairo_surface_t* surface);

}  // namespace engine::sdl
