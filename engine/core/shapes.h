// Vector shapes: rectangles, rounded rectangles, circles, lines and polygons, each with
// a fill and a stroke. The renderer rasterizes them once per revision.
#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/paint.h"

namespace engine {

class Shape : public DisplayObject {
 public:
  const Paint& fill() const { return fill_; }
  Color strokeColor() const { return strokeColor_; }
  double strokeWidth() const { return strokeWidth_; }
  void setFill(Paint paint);
  void setFillColor(Color color) { setFill(Paint::solid(color)); }
  void setStroke(Color color, double width);
  void setStrokeColor(Color color);
  void setStrokeWidth(double width);

 protected:
  explicit Shape(Kind kind) : DisplayObject(kind) {}

 private:
  Paint fill_ = Paint::solid(Color{1, 1, 1, 1});
  Color strokeColor_{0, 0, 0, 1};
  double strokeWidth_ = 0;
};

class Rect : public Shape {
 public:
  Rect(double width, double height) : Shape(Kind::Rect), size_{width, height} {}
  Size size() const override { return size_; }
  void setSize(double width, double height);

 protected:
  Rect(Kind kind, double width, double height) : Shape(kind), size_{width, height} {}

 private:
  Size size_;
};

class RoundedRect : public Rect {
 public:
  RoundedRect(double width, double height, double cornerRadius)
      : Rect(Kind::RoundedRect, width, height), cornerRadius_(cornerRadius) {}
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);

 private:
  double cornerRadius_;
};

class Circle : public Shape {
 public:
  explicit Circle(double radius) : Shape(Kind::Circle), radius_(radius) {}
  double radius() const { return radius_; }
  void setRadius(double radius);
  Size size() const override { return {2 * radius_, 2 * radius_}; }
  bool containsLocal(Point p) const override;  // the disc, not its box

 private:
  double radius_;
};

// A polyline through points given relative to the line's origin (its x, y is the first
// point). The fill is unused; the stroke draws it.
class Line : public Shape {
 public:
  Line(std::vector<Point> points, double width);
  const std::vector<Point>& points() const { return points_; }
  void append(Point p);  // relative to the origin
  Size size() const override;
  Bounds localBounds() const override;  // the points' box widened by half the stroke

 private:
  std::vector<Point> points_;
};

// A closed polygon; its vertices are given relative to a point, and the polygon's box
// (the vertices' bounds) is placed by the anchor like any other object.
class Polygon : public Shape {
 public:
  explicit Polygon(std::vector<Point> vertices);
  const std::vector<Point>& vertices() const { return vertices_; }
  void setVertices(std::vector<Point> vertices);
  Size size() const override { return {box_.width(), box_.height()}; }
  // The vertices' own bounds (the picture's frame).
  const Bounds& vertexBounds() const { return box_; }

 private:
  std::vector<Point> vertices_;
  Bounds box_;
};

}  // namespace engine
