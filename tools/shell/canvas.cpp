/*
 * Draws flat, outlined shapes on a cairo context in two steps: path builders add geometry to the
 * current path, then painters fill it, stroke it if asked, and leave the path empty. What passes
 * between calls lives in the context itself, so a path left unpainted is painted together with the
 * next shape, and line width or fill rule stay as last set. The larger figures move and scale the
 * context inside a save/restore pair and repeat those two steps. Paint is opaque by default, so
 * drawing order is depth order: later shapes cover earlier ones.
 */
#include "tools/shell/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shell_art {

namespace {
constexpr double kPi = std::numbers::pi;
}

// Alpha comes from a alone, so lighter() and darker() keep a colour's opacity. t is not clamped: 0
// gives a, 1 gives b.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

void setColor(cairo_t* cr, Rgb c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outlineWidth, Rgb outline) {
  setColor(cr, fill);
  // The path must survive the fill for the stroke to follow it. The stroke is centred on the path,
  // so half its width covers the fill.
  cairo_fill_preserve(cr);
  if (outlineWidth > 0) {
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_stroke(cr);
  }
  // With no outline nothing has consumed the preserved path yet; left in place, it would join the
  // next shape.
  cairo_new_path(cr);
}

void fillPlain(cairo_t* cr, Rgb fill) {
  setColor(cr, fill);
  cairo_fill(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap. For w 50, h 70, r 25
  // it stays 25 and the ends become semicircles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, the arc would be joined by a line to the previous point. This also
  // lets blob collect several circles in one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  // The scale applies only while the unit circle is being added. Restoring brings back the matrix
  // but keeps the path, so a later stroke has even width instead of being stretched with the
  // ellipse. Neither radius may be 0, since cairo rejects a zero scale.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  circlePath(cr, 0, 0, 1);
  cairo_restore(cr);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points,
              double roundness) {
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate tip and valley, kPi / points apart, starting at -kPi / 2, which is up
    // because y grows downwards. Five points give ten corners, 36 degrees apart.
    double angle = -kPi / 2 + i * kPi / points;
    double radius = i % 2 == 0 ? outer : inner;
    corners.emplace_back(x + radius * std::cos(angle), y + radius * std::sin(angle));
  }
  if (roundness <= 0) {
    cairo_new_sub_path(cr);
    for (auto [px, py] : corners) cairo_line_to(cr, px, py);
    cairo_close_path(cr);
    return;
  }
  // Rounded tips: each corner is cut back along both edges and joined by a curve.
  cairo_new_sub_path(cr);
  size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    auto [px, py] = corners[(i + n - 1) % n];
    auto [cx, cy] = corners[i];
    auto [nx, ny] = corners[(i + 1) % n];
    // Roundness is the share of each edge cut off at both of its ends: 0.2 leaves the middle 60%
    // straight. Above 0.5 the cuts on an edge would cross.
    double ax = cx + (px - cx) * roundness, ay = cy + (py - cy) * roundness;
    double bx = cx + (nx - cx) * roundness, by = cy + (ny - cy) * roundness;
    cairo_line_to(cr, ax, ay);
    cairo_curve_to(cr, cx, cy, cx, cy, bx, by);
  }
  cairo_close_path(cr);
}

void smoothClosedPath(cairo_t* cr, const std::vector<std::pair<double, double>>& p) {
  size_t n = p.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].first, p[0].second);
  for (size_t i = 0; i < n; ++i) {
    auto p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    // The tangent at a point is half the step between its neighbours, and a Bézier handle is a
    // third of that, hence the 6. Neighbours 12 apart put the handle 2 from the point.
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6,
                   p1.second + (p2.second - p0.second) / 6, p2.first - (p3.first - p1.first) / 6,
                   p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
  }
  cairo_close_path(cr);
}

void blob(cairo_t* cr, const std::vector<Circle>& circles, Rgb fill, double outlineWidth,
          Rgb outline) {
  // Outline pass: every circle grown by the outline; fill pass on top hides the inner arcs.
  if (outlineWidth > 0) {
    for (const auto& c : circles) circlePath(cr, c.x, c.y, c.r + outlineWidth / 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillPlain(cr, outline);
  }
  // Shrinking the fill by half the width centres the band on the nominal radius: r 60 with width 8
  // paints 64, then 56. Each radius should exceed half the outline width.
  for (const auto& c : circles) circlePath(cr, c.x, c.y, c.r - outlineWidth / 2);
  // Winding makes overlapping circles a union; with the even-odd rule the overlaps could turn into
  // holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  fillPlain(cr, fill);
}

void centredText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                 double outlineWidth, Rgb outline) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres the inked box, not the advance width: the bearings are the offset from the text origin
  // to that box, so they are subtracted too.
  cairo_move_to(cr, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    setColor(cr, outline);
    // The fill comes after the stroke and hides its inner half, so doubling the width leaves
    // outlineWidth showing outside the letters.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  fillPlain(cr, fill);
  cairo_restore(cr);
}

void catHead(cairo_t* cr, double x, double y, double size, const CatLook& look) {
  // Line widths scale with the grid too: at size 46, s is 0.23 and the 7-unit outline comes out
  // about 1.6 wide. A size of 0 would be an invalid scale.
  double s = size / 200.0;  // drawn on a 200-unit grid
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  const double w = 7;  // outline on the grid
  // ears
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 85, -10);
    cairo_line_to(cr, side * 75, -95);
    cairo_line_to(cr, side * 20, -62);
    cairo_close_path(cr);
    fillOutlined(cr, look.fur, w);
    cairo_move_to(cr, side * 70, -25);
    cairo_line_to(cr, side * 68, -75);
    cairo_line_to(cr, side * 35, -55);
    cairo_close_path(cr);
    fillPlain(cr, look.inner);
  }
  // Drawn after the ears so that the head hides their lower corners.
  ellipsePath(cr, 0, 8, 96, 80);
  fillOutlined(cr, look.fur, w);
  // a lighter muzzle band
  ellipsePath(cr, 0, 40, 52, 36);
  fillPlain(cr, lighter(look.fur, 0.45));
  if (look.stripes) {
    cairo_set_line_width(cr, 8);
    setColor(cr, darker(look.fur, 0.3));
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, i * 18, -70);
      cairo_line_to(cr, i * 14, -48);
      cairo_stroke(cr);
    }
  }
  // eyes
  for (int side : {-1, 1}) {
    double ex = side * 38, ey = 0;
    if (look.sleeping) {
      cairo_set_line_width(cr, 7);
      setColor(cr, kOutline);
      cairo_new_path(cr);
      // Angles between 0 and kPi pass through the bottom of the circle, so the closed lid curves
      // downwards.
      cairo_arc(cr, ex, ey - 6, 18, kPi * 0.15, kPi * 0.85);
      cairo_stroke(cr);
    } else {
      ellipsePath(cr, ex, ey, 22, 26);
      fillOutlined(cr, kWhite, 5);
      ellipsePath(cr, ex, ey + 2, 15, 20);
      fillPlain(cr, look.eyes);
      ellipsePath(cr, ex, ey + 4, 8, 13);
      fillPlain(cr, rgb(30, 20, 20));
      // The highlight is offset the same way in both eyes, not mirrored by side, so the light
      // seems to come from one direction.
      circlePath(cr, ex + 6, ey - 8, 6);
      fillPlain(cr, kWhite);
    }
  }
  // nose and mouth
  cairo_move_to(cr, -11, 26);
  cairo_line_to(cr, 11, 26);
  cairo_line_to(cr, 0, 38);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(240, 120, 140), 4);
  cairo_set_line_width(cr, 5);
  setColor(cr, kOutline);
  cairo_move_to(cr, 0, 38);
  cairo_curve_to(cr, 0, 50, -18, 54, -24, 44);
  cairo_move_to(cr, 0, 38);
  cairo_curve_to(cr, 0, 50, 18, 54, 24, 44);
  cairo_stroke(cr);
  // whiskers
  cairo_set_line_width(cr, 4);
  for (int side : {-1, 1}) {
    for (int k = 0; k < 2; ++k) {
      // The upper whisker rises outwards from y 34 to 26, and the lower one stays level at 46.
      cairo_move_to(cr, side * 50, 34 + k * 12);
      cairo_line_to(cr, side * 100, 26 + k * 20);
    }
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void noteGlyph(cairo_t* cr, double x, double y, double size, Rgb fill, double outlineWidth) {
  double s = size / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Dividing by s cancels the scale, so the outline keeps the caller's width at any note size,
  // unlike catHead's. Size 70 with width 5 gives about 7.14 on the grid, which is drawn as 5.
  double w = outlineWidth / s;
  // stem and flag as one shape, then the head over them
  cairo_move_to(cr, 8, 30);
  cairo_line_to(cr, 8, -48);
  cairo_curve_to(cr, 26, -40, 40, -30, 34, -6);
  cairo_curve_to(cr, 30, -22, 22, -26, 20, -26);
  cairo_line_to(cr, 20, 30);
  cairo_close_path(cr);
  fillOutlined(cr, fill, w);
  cairo_save(cr);
  cairo_translate(cr, -4, 34);
  cairo_rotate(cr, -0.4);
  ellipsePath(cr, 0, 0, 22, 16);
  // Ends the tilt and offset of the head before painting; the path already holds the transformed
  // points.
  cairo_restore(cr);
  fillOutlined(cr, fill, w);
  cairo_restore(cr);
}

}  // namespace shell_art
