// Shapes, images, texts and snapshots: setters that bump the revision, and sizes.
#include "engine/core/shapes.h"

#include <cmath>

#include "engine/core/image.h"
#include "engine/core/metrics.h"
#include "engine/core/snapshot.h"
#include "engine/core/text.h"

namespace engine {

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
  return std::hypot(p.x - c.x, p.y - c.y) <= radius_;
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
  if (b.isEmpty()) return {0, 0, 0, 0};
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
  box_ = Bounds::empty();
  for (Point p : vertices_) box_.add(p);
  if (box_.isEmpty()) box_ = {0, 0, 0, 0};
  touchRevision();
}

void Image::setSize(double width, double height) {
  size_ = {width, height};
  touchRevision();
}

Text::Text(TextStyle style, Metrics* metrics)
    : DisplayObject(Kind::Text), style_(std::move(style)), metrics_(metrics) {
  measure();
}

void Text::setText(std::string text) {
  if (text == style_.text) return;
  style_.text = std::move(text);
  measure();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
  measure();
}

void Text::setFillColor(Color color) {
  color_ = color;
  touchRevision();
}

void Text::measure() {
  if (metrics_) size_ = metrics_->textSize(style_);
  touchRevision();
}

Snapshot::Snapshot(double width, double height)
    : DisplayObject(Kind::Snapshot), size_{width, height}, group_(std::make_shared<Group>()) {}

void Snapshot::markRemoved() {
  DisplayObject::markRemoved();
  group_->removeAll();
}

}  // namespace engine
