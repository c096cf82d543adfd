// Plain 2D value types in content units (y grows downwards, angles in degrees clockwise).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The length of (x, y), the same to the last bit on every processor: a square root of a sum
// of products is (IEEE arithmetic, and no fused multiply-adds in the project's ISO C++),
// while glibc's hypot takes another path on arm64 and differs in the last bit for about
// one input in eight, enough to move a scaled picture's edge and its raster by a pixel.
// Content and screen coordinates are far from where squaring overflows.
inline double lengthOf(double x, double y) {
  return std::sqrt(x * x + y * y);
}

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  Point center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  bool operator==(const Bounds&) const = default;
  static Bounds empty() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, -inf, -inf};
  }
  bool isEmpty() const { return xMin > xMax || yMin > yMax; }
  void add(Point p) {
    xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
  }
  void add(const Bounds& b) {
    if (b.isEmpty()) return;
    add(Point{b.xMin, b.yMin});
    add(Point{b.xMax, b.yMax});
  }
};

// Affine map p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: (this * other)(p) = this(other(p)).
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double determinant() const { return a * d - b * c; }
  // The inverse; a singular map (a scale of 0) gives a map that sends everything far away.
  Affine inverse() const {
    double det = determinant();
    if (det == 0) return {0, 0, 0, 0, std::numeric_limits<double>::infinity(), 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Bounds apply(const Bounds& r) const {
    Bounds out = Bounds::empty();
    if (r.isEmpty()) return out;
    out.add(apply(Point{r.xMin, r.yMin}));
    out.add(apply(Point{r.xMax, r.yMin}));
    out.add(apply(Point{r.xMin, r.yMax}));
    out.add(apply(Point{r.xMax, r.yMax}));
    return out;
  }
  // translate(x, y) * rotate(degrees) * scale(sx, sy)
  static Affine make(double x, double y, double degrees, double sx, double sy) {
    double rad = degrees * (3.14159265358979323846 / 180.0);
    double cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

}  // namespace engine
