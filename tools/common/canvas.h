// A cairo drawing surface with the house style built in, for generators that draw their
// pictures in code.
//
//   tools::Canvas canvas(256, 256);
//   auto disc = tools::circle(128, 124, 110);
//   canvas.dropShadow(128, 236, 100, 14);
//   canvas.shape(disc, {.fill = tools::Rgb::of(120, 200, 90), .outline = canvas.outlineFor(220)});
//   canvas.savePng(manifest, "assets/img/ok.png");
//
// A shape is drawn as the house style wants it: flat fill, a shading band of a darker
// (or lighter) tone inside the shape along one side, then a thick outline with rounded
// joins and caps in the house outline colour.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/colour.h"

namespace tools {

class Manifest;

// Builds a path on the context (no fill or stroke): the outline of a shape.
using PathFn = std::function<void(cairo_t*)>;

PathFn circle(double cx, double cy, double radius);
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn roundedRect(double x, double y, double width, double height, double radius);
// A closed polygon with its corners rounded by `radius` (0: sharp).
PathFn roundedPolygon(std::vector<std::pair<double, double>> points, double radius);

struct Band {
  Rgb colour{};           // usually fill.darker(0.15) or fill.lighter(0.3)
  double dx = 0, dy = 0;  // the band is the part of the shape not covered by the shape
                          // moved by (-dx, -dy): (8, 8) shades the lower right side
};

struct ShapeStyle {
  Rgb fill{};
  double outline = 0;  // width in px; 0: no outline
  std::optional<Band> band{};
  double alpha = 1;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&&) = delete;

  // Takes over a surface drawn elsewhere (the SVG rasterizer).
  explicit Canvas(cairo_surface_t* surface);

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }

  // The house outline width for an object of this height.
  double outlineFor(double objectHeight) const { return house::outlineWidth(objectHeight); }

  // Fill, shading band and outline of one shape.
  void shape(const PathFn& path, const ShapeStyle& style);
  // A thick rounded stroke (a line of a drawing, a whisker, a tick) in one colour.
  void stroke(const PathFn& path, double width, Rgb colour = house::outline);
  // A polyline as a path.
  static PathFn polyline(std::vector<std::pair<double, double>> points);
  // The soft shadow of an object standing on the ground, an ellipse fading at its rim.
  void dropShadow(double cx, double cy, double rx, double ry, double alpha = 0.3);

  void fillAll(Rgb colour);

  // Writes the picture into the resource folder and the manifest.
  void savePng(Manifest& manifest, const std::string& relativePath) const;
  void saveJpeg(Manifest& manifest, const std::string& relativePath, int quality = 90) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColour(cairo_t* cr, Rgb colour, double alpha = 1);

}  // namespace tools
