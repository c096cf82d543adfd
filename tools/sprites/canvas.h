// The small cairo vocabulary the sprite art is drawn with: the house outline, filled and
// outlined shapes, thick outlined strokes for limbs and tails, and colour tones.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace tools::sprites {

struct Rgb {
  double r = 0, g = 0, b = 0;
  static constexpr Rgb of(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
  Rgb mix(Rgb other, double t) const;  // t = 0: this, 1: other
  Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
  Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

struct Pt {
  double x = 0, y = 0;
};
Pt lerp(Pt a, Pt b, double t);
Pt rotated(Pt p, Pt centre, double degrees);

// The warm dark brown of every outline.
inline constexpr Rgb kOutline = Rgb::of(70, 40, 35);
inline constexpr Rgb kWhite = Rgb::of(255, 255, 255);

void setColor(cairo_t* cr, Rgb c, double alpha = 1);

// Paths (they only build the path; fill/outline below paint it).
void ellipsePath(cairo_t* cr, Pt centre, double rx, double ry, double degrees = 0);
void polygonPath(cairo_t* cr, std::initializer_list<Pt> points);
// A smooth curve through the points (Catmull-Rom), open or closed.
void curvePath(cairo_t* cr, const std::vector<Pt>& points, bool closed = false);

// Fills the current path and draws the house outline of the given width around it.
void fillOutlined(cairo_t* cr, Rgb fill, double outline);
// Fills the current path only and keeps it (for clipping a pattern to it next).
void fillKeep(cairo_t* cr, Rgb fill, double alpha = 1);
// A stroke of `width` with a house outline of `outline` on each side, round ends.
void outlinedStroke(cairo_t* cr, const std::vector<Pt>& points, double width, Rgb fill,
                    double outline, bool smooth = true);

// Fills the shape that `path` builds, paints `marks` (patterns, shading bands) clipped to
// it, then outlines it: markings never spill over the outline.
void fillMarkedOutlined(cairo_t* cr, const std::function<void()>& path, Rgb fill, double outline,
                        const std::function<void()>& marks);

// A filled circle without outline (eye highlights, spots).
void dot(cairo_t* cr, Pt centre, double radius, Rgb fill, double alpha = 1);

// A canvas of one frame, transparent.
struct FrameCanvas {
  FrameCanvas(int width, int height);
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace tools::sprites
