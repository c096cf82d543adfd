/*
 * Makes display objects and puts them into the parent the caller names, which hands back the
 * reference that is returned. Objects with a position go through one helper that sets it before
 * the insertion. Texts are given the metrics and sprites the clock and the log, so these services
 * must outlive the objects that use them.
 */
#include "engine/core/display.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"

namespace engine {

Display::Display(Metrics& metrics, const Clock& clock, Log& log)
    : metrics_(metrics), clock_(clock), log_(log) {}

namespace {
// The position is set first because the insertion moves the pointer away; after that only the
// returned reference leads to the object.
template <class T>
Ref<T> placed(Group& parent, std::shared_ptr<T> object, double x, double y) {
  object->x = x;
  object->y = y;
  return parent.insert(std::move(object));
}
}  // namespace

Ref<Group> Display::newGroup(Group& parent) {
  return parent.insert(std::make_shared<Group>());
}

Ref<Rect> Display::newRect(Group& parent, double x, double y, double width, double height) {
  return placed(parent, std::make_shared<Rect>(width, height), x, y);
}

Ref<RoundedRect> Display::newRoundedRect(Group& parent, double x, double y, double width,
                                         double height, double cornerRadius) {
  return placed(parent, std::make_shared<RoundedRect>(width, height, cornerRadius), x, y);
}

Ref<Circle> Display::newCircle(Group& parent, double x, double y, double radius) {
  return placed(parent, std::make_shared<Circle>(radius), x, y);
}

Ref<Line> Display::newLine(Group& parent, const std::vector<Point>& points, double width) {
  // The first point becomes the line's position and all points are stored relative to it: (10,
  // 20), (30, 50) gives a line at (10, 20) with points (0, 0), (20, 30). An empty list gives a
  // line without points at the origin.
  Point origin = points.empty() ? Point{} : points.front();
  std::vector<Point> relative;
  relative.reserve(points.size());
  for (Point p : points) relative.push_back({p.x - origin.x, p.y - origin.y});
  return placed(parent, std::make_shared<Line>(std::move(relative), width), origin.x, origin.y);
}

Ref<Polygon> Display::newPolygon(Group& parent, double x, double y, std::vector<Point> vertices) {
  return placed(parent, std::make_shared<Polygon>(std::move(vertices)), x, y);
}

std::shared_ptr<Image> Display::makeImage(const std::string& path) {
  Size s = metrics_.imageSize(path);  // a missing picture is logged there, once
  return std::make_shared<Image>(path, s.width, s.height);
}

Ref<Image> Display::newImage(Group& parent, const std::string& path, double x, double y) {
  return placed(parent, makeImage(path), x, y);
}

// Takes the size from the caller and does not ask the metrics, so the picture may be stretched.
Ref<Image> Display::newImageRect(Group& parent, const std::string& path, double width,
                                 double height) {
  return parent.insert(std::make_shared<Image>(path, width, height));
}

Ref<Text> Display::newText(Group& parent, TextStyle style, double x, double y) {
  return placed(parent, std::make_shared<Text>(std::move(style), &metrics_), x, y);
}

Ref<Snapshot> Display::newSnapshot(Group& parent, double width, double height) {
  return parent.insert(std::make_shared<Snapshot>(width, height));
}

// Goes through make, not make_shared as the others do, because make also wires the sprite to the
// clock and the log.
Ref<Sprite> Display::newSprite(Group& parent, std::shared_ptr<const ImageSheet> sheet,
                               std::shared_ptr<const SequenceTable> sequences) {
  return parent.insert(make<Sprite>(std::move(sheet), std::move(sequences)));
}

void Display::wire(Sprite& sprite) {
  // The callback captures the log's address rather than `this`, so it does not depend on the
  // Display staying alive.
  sprite.attach(&clock_, [log = &log_](const std::string& line) { log->debug(line); });
}

}  // namespace engine
