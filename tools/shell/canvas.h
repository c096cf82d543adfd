// Cairo drawing helpers for the shell's pictures (splash, menu, settings, rating).
//
// The house look: flat rounded shapes, a thick soft warm-brown outline, a lighter or
// darker shading band instead of gradients. Every helper builds a path and paints it, so
// a picture reads as a list of shapes.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/common/generator.h"

namespace shell_art {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgb rgb(int r, int g, int b, double a = 1) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t = 0.35) {
  return mix(c, rgb(255, 255, 255), t);
}
inline Rgb darker(Rgb c, double t = 0.25) {
  return mix(c, rgb(40, 20, 20), t);
}

constexpr Rgb kOutline = rgb(70, 40, 35);
constexpr Rgb kWhite = rgb(255, 255, 255);

struct Circle {
  double x, y, r;
};

// One picture being drawn: the pipeline's house canvas, saved with savePng.
using Canvas = tools::Canvas;

void setColor(cairo_t* cr, Rgb c);
// Fills the current path and strokes it with the outline; clears the path.
void fillOutlined(cairo_t* cr, Rgb fill, double outlineWidth, Rgb outline = kOutline);
void fillPlain(cairo_t* cr, Rgb fill);

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void circlePath(cairo_t* cr, double x, double y, double r);
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// A star of `points` tips, tips at radius `outer`, valleys at `inner`, first tip up.
void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points = 5,
              double roundness = 0.0);
// A closed smooth curve through the points (Catmull-Rom turned into Béziers).
void smoothClosedPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points);

// A union of circles with one outline around the whole (a cloud, a bush, a bubble).
void blob(cairo_t* cr, const std::vector<Circle>& circles, Rgb fill, double outlineWidth,
          Rgb outline = kOutline);

// Text in the app's rounded face, centred on (x, y).
void centredText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
                 double outlineWidth = 0, Rgb outline = kOutline);

// A friendly cat head facing the viewer, centred on (x, y), `size` wide.
struct CatLook {
  Rgb fur = rgb(245, 160, 70);
  Rgb inner = rgb(255, 190, 190);
  Rgb eyes = rgb(90, 170, 60);
  bool sleeping = false;
  bool stripes = true;
};
void catHead(cairo_t* cr, double x, double y, double size, const CatLook& look);

// A musical eighth note, `size` tall, centred on (x, y).
void noteGlyph(cairo_t* cr, double x, double y, double size, Rgb fill, double outlineWidth);

}  // namespace shell_art
