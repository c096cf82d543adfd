/*
 * Builds cairo paths from points, centres and angles in degrees, and paints them with fills and
 * outlines. The path functions append to the context's current path, and the fill and stroke
 * functions then paint it. Colour, line width and join stay set on the context afterwards, so code
 * that strokes by itself has to set its own first.
 */
#include "tools/sprites/canvas.h"

#include <cmath>

namespace tools::sprites {

Rgb Rgb::mix(Rgb o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

Pt lerp(Pt a, Pt b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Pt rotated(Pt p, Pt c, double degrees) {
  const double a = degrees * M_PI / 180, s = std::sin(a), k = std::cos(a);
  const double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * k - dy * s, c.y + dx * s + dy * k};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Draws a unit circle through a scaled matrix. The matrix is restored before anything strokes the
// path, so the outline of a flat ellipse keeps an even width. A zero radius would put the context
// into an error state.
void ellipsePath(cairo_t* cr, Pt c, double rx, double ry, double degrees) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, degrees * M_PI / 180);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void polygonPath(cairo_t* cr, std::initializer_list<Pt> points) {
  cairo_new_sub_path(cr);
  for (Pt p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void curvePath(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
  const int n = static_cast<int>(p.size());
  if (n < 2) return;
  // Neighbours past the ends: an open curve repeats its end point, a closed one wraps, so index -1
  // of 10 points becomes 9.
  auto at = [&](int i) {
    if (closed) return p[((i % n) + n) % n];
    return p[i < 0 ? 0 : (i >= n ? n - 1 : i)];
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void fillKeep(cairo_t* cr, Rgb fill, double alpha) {
  setColor(cr, fill, alpha);
  cairo_fill_preserve(cr);
}

// Paints the path twice: with width 14 and outline 4.5, a dark stroke of 23 and then a coloured
// one of 14 on top. Without `smooth` it needs at least one point.
void outlinedStroke(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb fill,
                    double outline, bool smooth) {
  auto path = [&] {
    cairo_new_path(cr);
    if (smooth) {
      curvePath(cr, points);
    } else {
      cairo_move_to(cr, points[0].x, points[0].y);
      for (Pt p : points) cairo_line_to(cr, p.x, p.y);
    }
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width + 2 * outline);
  cairo_stroke(cr);
  path();
  setColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// `path` runs twice because clipping consumes the first copy. The restore lifts the clip, which
// would otherwise cut off the outer half of the outline.
void fillMarkedOutlined(cairo_t* cr, const std::function<void()>& path, Rgb fill, double outline,
                        const std::function<void()>& marks) {
  cairo_new_path(cr);
  path();
  setColor(cr, fill);
  cairo_save(cr);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  marks();
  cairo_restore(cr);
  cairo_new_path(cr);
  path();
  setColor(cr, kOutline);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void dot(cairo_t* cr, Pt c, double radius, Rgb fill, double alpha) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
  setColor(cr, fill, alpha);
  cairo_fill(cr);
}

FrameCanvas::FrameCanvas(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {}

FrameCanvas::~FrameCanvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace tools::sprites
