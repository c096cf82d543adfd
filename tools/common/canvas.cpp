/*
 * Turns shapes into cairo drawing on one in-memory surface. The path builders return closures that
 * hold their geometry by value and add a path only when called with a context, so shape() can
 * replay one outline at different offsets. The drawing methods bracket their changes with
 * cairo_save and cairo_restore, which cover colour, transform and clip but not the current path.
 * The canvas owns surface and context, and the save methods get their destination from the
 * Manifest before the pixels are written.
 */
#include "tools/common/canvas.h"

#include <cmath>
#include <numbers>

#include "tools/common/generator.h"
#include "tools/common/image_io.h"

namespace tools {

namespace {
constexpr double kTau = 2 * std::numbers::pi;
}

void setColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

PathFn circle(double cx, double cy, double radius) {
  return [=](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, kTau);
    cairo_close_path(cr);
  };
}

PathFn ellipse(double cx, double cy, double rx, double ry) {
  return [=](cairo_t* cr) {
    // A unit circle is drawn in scaled space, so rx = 40 and ry = 10 give an ellipse 80 wide and
    // 20 high. Both radii must be non-zero, as cairo rejects a scale it cannot invert.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);  // the path keeps the ellipse; the stroke pen stays round
  };
}

PathFn roundedRect(double x, double y, double width, double height, double radius) {
  return [=](cairo_t* cr) {
    // A radius beyond half the shorter side would make the corner arcs overlap: 100 by 20 with
    // radius 30 gives r = 10, a pill.
    const double r = std::min(radius, std::min(width, height) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc joins each arc to the one before with a straight line, so the four corners,
    // clockwise from the top right, also draw the sides.
    cairo_arc(cr, x + width - r, y + r, r, -kTau / 4, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, kTau / 4);
    cairo_arc(cr, x + r, y + height - r, r, kTau / 4, kTau / 2);
    cairo_arc(cr, x + r, y + r, r, kTau / 2, kTau * 3 / 4);
    cairo_close_path(cr);
  };
}

PathFn roundedPolygon(std::vector<std::pair<double, double>> points, double radius) {
  return [points = std::move(points), radius](cairo_t* cr) {
    const size_t n = points.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
      // each corner is cut at up to `radius` along both edges and joined by a curve
      // through the corner point's control
      auto [px, py] = points[(i + n - 1) % n];
      auto [cx, cy] = points[i];
      auto [nx, ny] = points[(i + 1) % n];
      const double inLength = std::hypot(cx - px, cy - py);
      const double outLength = std::hypot(nx - cx, ny - cy);
      // Half of each edge is the limit, so the cuts at its two ends cannot overlap: radius 10
      // between edges of 12 and 40 gives 6. Neighbouring points must differ, because the next
      // lines divide by the edge lengths.
      const double cut = std::min({radius, inLength / 2, outLength / 2});
      const double ax = cx + (px - cx) * cut / inLength, ay = cy + (py - cy) * cut / inLength;
      const double bx = cx + (nx - cx) * cut / outLength, by = cy + (ny - cy) * cut / outLength;
      if (i == 0) {
        cairo_move_to(cr, ax, ay);
      } else {
        cairo_line_to(cr, ax, ay);
      }
      cairo_curve_to(cr, cx, cy, cx, cy, bx, by);
    }
    cairo_close_path(cr);
  };
}

PathFn Canvas::polyline(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](cairo_t* cr) {
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == 0) {
        cairo_move_to(cr, points[i].first, points[i].second);
      } else {
        cairo_line_to(cr, points[i].first, points[i].second);
      }
    }
  };
}

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Canvas::Canvas(cairo_surface_t* surface)
    : width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      surface_(surface),
      cr_(cairo_create(surface)) {
  // On failure cairo returns an error object rather than null, so the size and the context can be
  // asked for before this check.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) fail("cannot create a canvas");
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void Canvas::shape(const PathFn& path, const ShapeStyle& style) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  path(cr_);
  if (style.band) {
    // shade the whole shape, then cover all but the band with the fill moved aside
    cairo_save(cr_);
    cairo_clip_preserve(cr_);
    setColour(cr_, style.band->colour, style.alpha);
    cairo_fill(cr_);
    // The clip keeps the moved fill inside the shape. With dx = 0 and dy = 12 the second fill lies
    // 12 px higher, which leaves a crescent of band colour up to 12 px deep at the bottom.
    cairo_translate(cr_, -style.band->dx, -style.band->dy);
    path(cr_);
    setColour(cr_, style.fill, style.alpha);
    cairo_fill(cr_);
    cairo_restore(cr_);  // drops the clip and the offset
    // cairo_fill consumed the path, so the outline needs it built again.
    path(cr_);
  } else {
    setColour(cr_, style.fill, style.alpha);
    cairo_fill_preserve(cr_);
  }
  if (style.outline > 0) {
    setColour(cr_, house::outline, style.alpha);
    cairo_set_line_width(cr_, style.outline);
    cairo_stroke(cr_);
  }
  // The path is not part of the saved state, so a shape without an outline would otherwise leave
  // its path to the next drawing.
  cairo_new_path(cr_);
  cairo_restore(cr_);
}

void Canvas::stroke(const PathFn& path, double width, Rgb colour) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  path(cr_);
  setColour(cr_, colour);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void Canvas::dropShadow(double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  // The gradient is defined on the unit circle and stretched with it to the ellipse. With alpha
  // 0.3 it falls to 0.24 at 60% of the way out and to 0 at the rim.
  cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0, house::outline.r, house::outline.g, house::outline.b,
                                    alpha);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, house::outline.r, house::outline.g, house::outline.b,
                                    alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(fade, 1, house::outline.r, house::outline.g, house::outline.b,
                                    0);
  cairo_set_source(cr_, fade);
  cairo_arc(cr_, 0, 0, 1, 0, kTau);
  cairo_fill(cr_);
  cairo_pattern_destroy(fade);
  cairo_restore(cr_);
}

void Canvas::fillAll(Rgb colour) {
  cairo_save(cr_);
  setColour(cr_, colour);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::savePng(Manifest& manifest, const std::string& relativePath) const {
  writePng(surface_, manifest.output(relativePath));
}

void Canvas::saveJpeg(Manifest& manifest, const std::string& relativePath, int quality) const {
  writeJpeg(surface_, manifest.output(relativePath), quality);
}

}  // namespace tools
