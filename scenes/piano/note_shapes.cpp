/*
 * Draws a note's shape from the first letter of its name: C as a circle, the other letters as
 * polygons with corners worked out around (0, 0). newNoteShape puts the shape, and a dot for a
 * sharp, in a named group placed at (x, y), so the parts move and are found as one.
 */
#include "scenes/piano/note_shapes.h"

#include <cmath>
#include <vector>

#include "engine/core/shapes.h"

namespace tobbelkin::piano {
namespace {

constexpr double kPi = 3.14159265358979;
const engine::Color kFill{1, 1, 1, 1};
const engine::Color kOutline = engine::Color::rgb(40, 20, 15);  // the key labels' outline

// `n` points on a circle of radius `r`, the first straight up; every other one at `inner`
// times the radius when `inner` is below 1 (a star).
std::vector<engine::Point> ring(int n, double r, double inner = 1, double turn = 0) {
  std::vector<engine::Point> points;
  for (int i = 0; i < n; ++i) {
    // Taking off 90 degrees puts point 0 straight up, as y grows downwards. Four points with turn
    // 45 start at -45 degrees, up and to the right, which gives a square with level sides.
    const double a = (turn + 360.0 * i / n - 90) * kPi / 180;
    const double radius = i % 2 ? r * inner : r;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

std::vector<engine::Point> cross(double r) {
  const double t = r * 0.38;
  return {{-t, -r}, {t, -r}, {t, -t}, {r, -t}, {r, t}, {t, t},
          {t, r},   {-t, r}, {-t, t}, {-r, t}, {-r, -t}, {-t, -t}};
}

std::vector<engine::Point> outlineOf(char letter, double r) {
  switch (letter) {
    case 'D':
      return ring(4, r * 1.15, 1, 45);  // a square on its side
    case 'E':
      return {{0, -r}, {r * 1.05, r * 0.8}, {-r * 1.05, r * 0.8}};
    case 'F':
      return ring(4, r * 1.1);  // a diamond
    case 'G':
      // Ten points alternate between 1.1 r and 0.528 r, making a five-pointed star; an odd count
      // would put two outer points side by side.
      return ring(10, r * 1.1, 0.48);
    case 'A':
      return ring(6, r, 1, 30);
    case 'B':
      return cross(r);
    default:
      return {};
  }
}

}  // namespace

std::string noteShapeName(const std::string& nota) {
  // Looks at the second character alone, so "C#2-Db2" becomes "note shape C#".
  const bool sharp = nota.size() > 1 && nota[1] == '#';
  return std::string("note shape ") + (nota.empty() ? '?' : nota[0]) + (sharp ? "#" : "");
}

engine::Ref<engine::Group> newNoteShape(engine::Display& display, engine::Group& parent,
                                        const std::string& nota, double x, double y,
                                        double size) {
  auto group = display.newGroup(parent);
  group->x = x;
  group->y = y;
  group->name = noteShapeName(nota);
  const double r = size / 2;
  // Grows with the shape but stays at 2 or more: size 36 gets 4, size 18 or less gets 2.
  const double outline = std::max(2.0, size / 9);
  const char letter = nota.empty() ? 'C' : nota[0];
  if (letter == 'C') {
    auto circle = display.newCircle(*group, 0, 0, r);
    circle->setFillColor(kFill);
    circle->setStroke(kOutline, outline);
  } else {
    auto shape = display.newPolygon(*group, 0, 0, outlineOf(letter, r));
    shape->setFillColor(kFill);
    shape->setStroke(kOutline, outline);
  }
  if (nota.size() > 1 && nota[1] == '#') {
    auto dot = display.newCircle(*group, r * 0.95, -r * 0.95, r * 0.38);
    dot->setFillColor(kOutline);
    dot->setStroke(kFill, outline * 0.7);
  }
  return group;
}

}  // namespace tobbelkin::piano
