/*
 * Lets pictures be drawn in the room's own coordinates: the constructor sets one transform on the
 * canvas, and everything painted later goes through it. Filled shapes are handed to the canvas,
 * while lines, bare outlines and clips use cairo directly, between a save and a restore, so that
 * their settings don't reach the next drawing. The program draws the room layers, then the props,
 * into one manifest and commits it last.
 */
#include "tools/purrbox/draw.h"

#include <cmath>

#include "tools/common/generator.h"

namespace purrbox_art {

Picture::Picture(int width, int height, double scale, double atX, double atY, double anchorX,
                 double anchorY)
    : canvas_(width, height) {
  cairo_t* c = canvas_.cr();
  // Cairo applies these to a point in reverse order: at moves to the origin, is scaled, then lands
  // on the anchor. With width 256, anchor 0.5 and scale 0.5, atX falls on pixel 128 and atX + 10
  // on 148. The scale must not be zero.
  cairo_translate(c, width * anchorX, height * anchorY);
  cairo_scale(c, 1 / scale, 1 / scale);
  cairo_translate(c, -atX, -atY);
}

void Picture::shape(const PathFn& path, Rgb fill, double outline) {
  canvas_.shape(path, {.fill = fill, .outline = outline});
}

void Picture::shaded(const PathFn& path, Rgb fill, double dx, double dy, double outline,
                     double shade) {
  // A negative dx or dy selects a highlight, otherwise the band is a shadow. The default shade of
  // 0.14 lightens by 0.224 but darkens by 0.14.
  canvas_.shape(
      path, {.fill = fill,
             .outline = outline,
             .band = tools::Band{dx < 0 || dy < 0 ? fill.lighter(shade * 1.6) : fill.darker(shade),
                                 dx, dy}});
}

void Picture::flat(const PathFn& path, Rgb fill, double alpha) {
  canvas_.shape(path, {.fill = fill, .outline = 0, .alpha = alpha});
}

void Picture::line(const Points& points, double width, Rgb colour, double alpha) {
  cairo_t* c = canvas_.cr();
  cairo_save(c);
  // Saving the state does not set aside the current path, so leftovers would be stroked too.
  cairo_new_path(c);
  tools::Canvas::polyline(points)(c);
  tools::setColour(c, colour, alpha);
  cairo_set_line_width(c, width);
  cairo_stroke(c);
  cairo_restore(c);
}

void Picture::outline(const PathFn& path, double width) {
  cairo_t* c = canvas_.cr();
  cairo_save(c);
  cairo_new_path(c);
  path(c);
  tools::setColour(c, tools::house::outline);
  cairo_set_line_width(c, width);
  cairo_stroke(c);
  cairo_restore(c);
}

void Picture::clip(const PathFn& area, const std::function<void()>& draw) {
  cairo_t* c = canvas_.cr();
  cairo_save(c);
  cairo_new_path(c);
  area(c);
  cairo_clip(c);
  // Runs while the clip is in force; any save made inside must be restored there, or the restore
  // below would not lift the clip.
  draw();
  cairo_restore(c);
}

void Picture::shadow(double cx, double cy, double rx, double ry, double alpha) {
  canvas_.dropShadow(cx, cy, rx, ry, alpha);
}

// Takes two opposite corners, not a size: x from 10 to 50 becomes a width of 40.
PathFn rect(double x0, double y0, double x1, double y1, double radius) {
  return tools::roundedRect(x0, y0, x1 - x0, y1 - y0, radius);
}
PathFn poly(Points points, double radius) {
  return tools::roundedPolygon(std::move(points), radius);
}
PathFn disc(double cx, double cy, double r) {
  return tools::circle(cx, cy, r);
}
PathFn oval(double cx, double cy, double rx, double ry) {
  return tools::ellipse(cx, cy, rx, ry);
}

}  // namespace purrbox_art

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  purrbox_art::drawRoomLayers(manifest);
  purrbox_art::drawProps(manifest);
  manifest.commit();
  return 0;
}
