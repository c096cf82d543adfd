// The Kitty Room's drawing kit: a house-style canvas whose user units are the content
// units in which the room is laid out, so that every picture is drawn around the very
// numbers the scene places it by (scenes/purrbox/room_layout.h).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/common/canvas.h"
#include "tools/common/colour.h"

namespace purrbox_art {

using tools::PathFn;
using tools::Rgb;
using Points = std::vector<std::pair<double, double>>;

inline constexpr double kOutline = 2.6;  // content units: about 3.7 px at the room's scale

// A picture of `width` x `height` px shown at `scale` with its anchor point (by default
// its centre) at content point `at`: drawing at content (x, y) lands where the scene will
// show it.
class Picture {
 public:
  Picture(int width, int height, double scale, double atX, double atY, double anchorX = 0.5,
          double anchorY = 0.5);

  cairo_t* cr() const { return canvas_.cr(); }
  tools::Canvas& canvas() { return canvas_; }

  // Flat fill with the house outline and an optional shading band (dx, dy in units).
  void shape(const PathFn& path, Rgb fill, double outline = kOutline);
  void shaded(const PathFn& path, Rgb fill, double dx, double dy, double outline = kOutline,
              double shade = 0.14);
  void flat(const PathFn& path, Rgb fill, double alpha = 1);
  void line(const Points& points, double width, Rgb colour = tools::house::outline,
            double alpha = 1);
  // The house outline alone, around a shape drawn before (after a pattern clipped to it).
  void outline(const PathFn& path, double width = kOutline);
  // Draws inside the shape only.
  void clip(const PathFn& area, const std::function<void()>& draw);
  void shadow(double cx, double cy, double rx, double ry, double alpha = 0.25);

  void save(tools::Manifest& manifest, const std::string& path) const {
    canvas_.savePng(manifest, path);
  }

 private:
  tools::Canvas canvas_;
};

// Path builders in content units.
PathFn rect(double x0, double y0, double x1, double y1, double radius = 0);
PathFn poly(Points points, double radius = 0);
PathFn disc(double cx, double cy, double r);
PathFn oval(double cx, double cy, double rx, double ry);

// The four layers of the room, centred on B at the room's scale.
void drawRoomLayers(tools::Manifest& manifest);
// The room's prop pictures, each drawn where the scene places it.
void drawProps(tools::Manifest& manifest);

}  // namespace purrbox_art
