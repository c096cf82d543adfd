// The drawn outline of a thing of the room, as a few boxes and ovals in content units
// (where the thing stands when it has not moved): what a touch must fall on to reach it.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/geometry.h"

namespace tobbelkin::purrbox {

struct Piece {
  enum Shape { box, oval } shape;  // an oval is the one inscribed in its box
  double x0, y0, x1, y1;

  bool contains(engine::Point p) const {
    if (shape == box) return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    const double rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    const double dx = (p.x - (x0 + rx)) / rx, dy = (p.y - (y0 + ry)) / ry;
    return dx * dx + dy * dy <= 1;
  }
};

class Outline {
 public:
  Outline(std::initializer_list<Piece> pieces) : pieces_(pieces) {}

  bool contains(engine::Point p) const {
    for (const Piece& piece : pieces_)
      if (piece.contains(p)) return true;
    return false;
  }
  engine::Bounds bounds() const {
    engine::Bounds b = engine::Bounds::empty();
    for (const Piece& piece : pieces_)
      b.add(engine::Bounds{piece.x0, piece.y0, piece.x1, piece.y1});
    return b;
  }

 private:
  std::vector<Piece> pieces_;
};

inline Piece box(double x0, double y0, double x1, double y1) {
  return {Piece::box, x0, y0, x1, y1};
}
inline Piece oval(double x0, double y0, double x1, double y1) {
  return {Piece::oval, x0, y0, x1, y1};
}

}  // namespace tobbelkin::purrbox
