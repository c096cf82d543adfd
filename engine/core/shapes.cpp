/*
 * Implements the setters and geometry of the vector shapes. Each setter stores its value and
 * touches the revision, which is how the renderer learns to rasterize the shape again.
 */
#include "engine/core/shapes.h"

#include <cmath>

namespace engine {

GradientDirection gradientDirectionFromName(const std::string& name) {
  if (name == "up") return GradientDirection::up;
  if (name == "left") return GradientDirection::left;
  if (name == "right") return GradientDirection::right;
  // Unknown names, as well as "down", give down.
  return GradientDirection::down;
}

void Shape::setFill(Paint paint) {
  fill_ = std::move(paint);
  touchRevision();
}

void Shape::setStroke(Color color, double width) {
  strokeColor_ = color;
  strokeWidth_ = width;
  touchRevision();
}

void Shape::setStrokeColor(Color color) {
  setStroke(color, strokeWidth_);
}
void Shape::setStrokeWidth(double width) {
  setStroke(strokeColor_, width);
}

void Rect::setSize(double width, double height) {
  size_ = {width, height};
  touchRevision();
}

void RoundedRect::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  touchRevision();
}

void Circle::setRadius(double radius) {
  radius_ = radius;
  touchRevision();
}

bool Circle::containsLocal(Point p) const {
  Bounds b = localBounds();
  Point c = b.center();
  // Measured from the box's centre, edge included; the stroke's width does not count.
  return lengthOf(p.x - c.x, p.y - c.y) <= radius_;
}

Line::Line(std::vector<Point> points, double width)
    : Shape(Kind::Line), points_(std::move(points)) {
  setFill(Paint::none());
  setStroke(Color{1, 1, 1, 1}, width);
}

void Line::append(Point p) {
  points_.push_back(p);
  touchRevision();
}

Bounds Line::localBounds() const {
  Bounds b = Bounds::empty();
  for (Point p : points_) b.add(p);
  // Without points the box is zero-sized and is not widened by the stroke.
  if (b.isEmpty()) return {0, 0, 0, 0};
  // Points (0, 0) and (10, 0) with a width of 4 give a box from (-2, -2) to (12, 2).
  double h = strokeWidth() / 2;
  return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

Size Line::size() const {
  Bounds b = localBounds();
  return {b.width(), b.height()};
}

Polygon::Polygon(std::vector<Point> vertices) : Shape(Kind::Polygon) {
  setVertices(std::move(vertices));
}

void Polygon::setVertices(std::vector<Point> vertices) {
  vertices_ = std::move(vertices);
  // The box is cached here, the one place vertices_ changes, so size and vertexBounds need no
  // scan.
  box_ = Bounds::empty();
  for (Point p : vertices_) box_.add(p);
  if (box_.isEmpty()) box_ = {0, 0, 0, 0};
  touchRevision();
}

}  // namespace engine
