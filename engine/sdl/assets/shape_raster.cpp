/*
 * Draws a shape's outline, fill and stroke with cairo and hands back straight-alpha ARGB pixels,
 * though cairo itself works premultiplied. Both entry points first have placeRaster fix the box in
 * shape units and its size in pixels, then map shape units onto it and run the same painting code,
 * so a whole raster and a turned band agree in geometry. One returns a new SDL surface; the other
 * writes some rows of the rotated, optionally mirrored picture into the caller's buffer. No state
 * is kept between calls.
 */
#include "engine/sdl/assets/shape_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

void setColor(cairo_t* cr, const Rgba& c) {
  cairo_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
}

void tracePath(cairo_t* cr, const ShapeSpec& s) {
  switch (s.outline) {
    case ShapeSpec::Outline::rect:
      cairo_rectangle(cr, 0, 0, s.width, s.height);
      break;
    case ShapeSpec::Outline::roundedRect: {
      // Held to half the shorter side so that the corner arcs do not overlap: 30 on a 100 x 40
      // shape becomes 20. cairo joins each arc to the next with the straight side between them.
      double r = std::clamp(s.radius, 0.0, std::min(s.width, s.height) / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, s.width - r, r, r, -M_PI / 2, 0);
      cairo_arc(cr, s.width - r, s.height - r, r, 0, M_PI / 2);
      cairo_arc(cr, r, s.height - r, r, M_PI / 2, M_PI);
      cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case ShapeSpec::Outline::circle:
      // Without a new sub-path, a current point left on the context would be joined to the arc's
      // start by a line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, s.width / 2, s.height / 2, s.width / 2, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
    case ShapeSpec::Outline::polygon:
    case ShapeSpec::Outline::line:
      for (size_t i = 0; i < s.points.size(); ++i) {
        if (i == 0)
          cairo_move_to(cr, s.points[i].x, s.points[i].y);
        else
          cairo_line_to(cr, s.points[i].x, s.points[i].y);
      }
      if (s.outline == ShapeSpec::Outline::polygon) cairo_close_path(cr);
      break;
  }
}

// An SDL ARGB8888 surface as a premultiplied cairo surface (a copy).
cairo_surface_t* toCairo(SDL_Surface* image) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return nullptr;
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
  // cairo needs a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may draw from stale ones. The caller destroys the surface returned.
  cairo_surface_flush(cs);
  auto* dst = cairo_image_surface_get_data(cs);
  int dstride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < argb->h; ++y) {
    auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
    auto* out = reinterpret_cast<uint32_t*>(dst + y * dstride);
    for (int x = 0; x < argb->w; ++x) {
      uint32_t p = src[x], a = p >> 24;
      // Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
    }
  }
  cairo_surface_mark_dirty(cs);
  return cs;
}

void setFill(cairo_t* cr, const ShapeSpec& s) {
  const FillSpec& f = s.fill;
  if (f.kind == FillSpec::Kind::solid) {
    setColor(cr, f.color);
    return;
  }
  if (f.kind == FillSpec::Kind::gradient) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = s.height;  // "down"
    if (f.direction == "up")
      std::swap(y0, y1);
    else if (f.direction == "right") {
      y1 = 0;
      x1 = s.width;
    } else if (f.direction == "left") {
      y1 = 0;
      x0 = s.width;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, f.color[0], f.color[1], f.color[2], f.color[3]);
    cairo_pattern_add_color_stop_rgba(p, 1, f.color2[0], f.color2[1], f.color2[2], f.color2[3]);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return;
  }
  cairo_surface_t* img = toCairo(f.image);
  if (!img) return;
  cairo_pattern_t* p = cairo_pattern_create_for_surface(img);
  // The picture covers the shape once; a tiled fill scales that by scaleX/scaleY and
  // repeats it from the shape's centre.
  double tileW = s.width * (f.repeat ? f.scaleX : 1), tileH = s.height * (f.repeat ? f.scaleY : 1);
  // Keeps the divisions below from a zero tile size.
  if (tileW <= 0 || tileH <= 0) tileW = tileH = 1;
  cairo_matrix_t m;
  // A pattern matrix maps shape units to picture pixels, hence picture size over tile size. A 64
  // wide picture on a 200 wide shape with scaleX 0.5 has tiles 100 wide: the shift is -50 and the
  // scale 0.64, so x = 50 reads pixel 0 and x = 150 pixel 64, one tile centred on the shape.
  cairo_matrix_init_scale(&m, f.image->w / tileW, f.image->h / tileH);
  if (f.repeat) cairo_matrix_translate(&m, -(s.width / 2 - tileW / 2), -(s.height / 2 - tileH / 2));
  cairo_pattern_set_matrix(p, &m);
  // Padding repeats the edge pixels outwards, so filtering at the shape's border does not blend in
  // transparency.
  cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, and the pattern one to the picture, so
  // both can be released here.
  cairo_pattern_destroy(p);
  cairo_surface_destroy(img);
}

// An image fill without its surface counts as no fill, which lets setFill read the image
// unchecked.
bool isFilled(const ShapeSpec& s) {
  return s.fill.kind != FillSpec::Kind::none && s.outline != ShapeSpec::Outline::line &&
         !(s.fill.kind == FillSpec::Kind::image && !s.fill.image);
}

bool isStroked(const ShapeSpec& s) {
  return s.strokeWidth > 0 && s.strokeColor[3] > 0;
}

}  // namespace

// Goes from premultiplied to straight alpha. Each pixel is read before it is written, so `in` and
// `out` may be the same row. Alpha 0 is handled apart, as it would divide by zero.
void unpremultiplyRow(const uint32_t* in, uint32_t* out, int n) {
  for (int x = 0; x < n; ++x) {
    uint32_t p = in[x], a = p >> 24;
    if (a == 0 || a == 255) {
      out[x] = a == 0 ? 0 : p;
      continue;
    }
    // Rounds to the nearest: 100 at alpha 128 gives (25500 + 64) / 128 = 199. The cap stops a
    // channel larger than its alpha from spilling into its neighbour's bits.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    out[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
  }
}

SurfacePtr cairoToSdl(cairo_surface_t* cs) {
  cairo_surface_flush(cs);
  int w = cairo_image_surface_get_width(cs), h = cairo_image_surface_get_height(cs);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  const uint8_t* src = cairo_image_surface_get_data(cs);
  int stride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < h; ++y)
    unpremultiplyRow(reinterpret_cast<const uint32_t*>(src + y * stride),
                     reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch),
                     w);
  return out;
}

bool placeRaster(const ShapeSpec& s, double pixelScale, int maxSide, Raster& r, int& pw, int& ph) {
  if (!isFilled(s) && !isStroked(s)) return false;
  // Half the stroke lies outside the path; the extra unit leaves room for soft edges. A 100 x 50
  // shape with a stroke of 4 gets a margin of 3, so a box of 106 x 56 from (-3, -3), or 212 x 112
  // pixels at scale 2.
  double pad = (isStroked(s) ? s.strokeWidth / 2 : 0) + 1;
  double minX = 0, minY = 0, maxX = s.width, maxY = s.height;
  for (const auto& p : s.points) {
    minX = std::min<double>(minX, p.x);
    minY = std::min<double>(minY, p.y);
    maxX = std::max<double>(maxX, p.x);
    maxY = std::max<double>(maxY, p.y);
  }
  r.originX = minX - pad;
  r.originY = minY - pad;
  r.width = maxX - minX + 2 * pad;
  r.height = maxY - minY + 2 * pad;
  // One scale serves both sides, lowered when the longer one would pass maxSide.
  double scale = std::min(pixelScale, maxSide / std::max(r.width, r.height));
  pw = std::max(1, static_cast<int>(std::ceil(r.width * scale)));
  ph = std::max(1, static_cast<int>(std::ceil(r.height * scale)));
  return true;
}

namespace {

// Fills and strokes the shape on `cr`, whose user space is the shape's own units.
void paintShape(cairo_t* cr, const ShapeSpec& s) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  tracePath(cr, s);
  if (isFilled(s)) {
    setFill(cr, s);
    cairo_fill_preserve(cr);
  }
  if (isStroked(s)) {
    setColor(cr, s.strokeColor);
    cairo_set_line_width(cr, s.strokeWidth);
    // Round joins stay within half the stroke width of the path, which placeRaster's margin counts
    // on; mitred corners could reach past it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(
        cr, s.outline == ShapeSpec::Outline::line ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

// From the raster's pixels (pw x ph, placed as `r`) to the shape's own units.
void toShapeUnits(cairo_t* cr, const Raster& r, int pw, int ph) {
  // Taken from the rounded-up pixel size, not the scale asked for, so that the box fills the
  // raster exactly: 10.5 units on 11 pixels scale by 11 / 10.5.
  cairo_scale(cr, pw / r.width, ph / r.height);
  cairo_translate(cr, -r.originX, -r.originY);
}

}  // namespace

Raster rasterizeShape(const ShapeSpec& s, double pixelScale, int maxSide) {
  Raster r;
  int pw = 0, ph = 0;
  if (!placeRaster(s, pixelScale, maxSide, r, pw, ph)) return r;
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(cs);
  toShapeUnits(cr, r, pw, ph);
  paintShape(cr, s);
  cairo_destroy(cr);
  r.surface = cairoToSdl(cs);
  cairo_surface_destroy(cs);
  return r;
}

bool rasterizeTurnedRows(const ShapeSpec& s, double pixelScale, int maxSide, double degrees,
                         bool mirrored, int turnedWidth, int turnedHeight, int y, int rows,
                         uint32_t* out) {
  Raster r;
  int pw = 0, ph = 0;
  if (turnedWidth <= 0 || rows <= 0) return false;
  // cairo paints over what the buffer holds, so it must start transparent; a shape with nothing to
  // draw leaves it so and still succeeds. `out` needs room for turnedWidth * rows pixels.
  std::fill(out, out + size_t(turnedWidth) * rows, 0u);
  if (!placeRaster(s, pixelScale, maxSide, r, pw, ph)) return true;
  // cairo writes premultiplied pixels into the band, which is then made straight in place.
  cairo_surface_t* cs = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out), CAIRO_FORMAT_ARGB32, turnedWidth, rows,
      turnedWidth * 4);
  if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(cs);
    return false;
  }
  cairo_t* cr = cairo_create(cs);
  // cairo applies the last call to a point first: shape units become raster pixels, are centred on
  // the origin, mirrored, turned, then moved to the turned picture's centre. Taking off `y` lines
  // the bands up: with a height of 100 and y = 40 the centre falls on row 10 of the band.
  cairo_translate(cr, turnedWidth / 2.0, turnedHeight / 2.0 - y);
  cairo_rotate(cr, degrees * std::numbers::pi / 180);
  if (mirrored) cairo_scale(cr, -1, 1);
  cairo_translate(cr, -pw / 2.0, -ph / 2.0);
  toShapeUnits(cr, r, pw, ph);
  paintShape(cr, s);
  cairo_destroy(cr);
  // Drawing must have reached the buffer before its rows are converted; destroying the surface
  // leaves the caller's memory in place.
  cairo_surface_flush(cs);
  cairo_surface_destroy(cs);
  for (int row = 0; row < rows; ++row)
    unpremultiplyRow(out + size_t(row) * turnedWidth, out + size_t(row) * turnedWidth, turnedWidth);
  return true;
}

}  // namespace engine::sdl
