// The factory of display objects, Corona-like: every new* call creates into a parent.
// make<T>(...) gives an unparented object (factories such as crearGato return one).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "engine/core/snapshot.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"

namespace engine {

class Clock;
class Log;
class Metrics;

class Display {
 public:
  Display(Metrics& metrics, const Clock& clock, Log& log);

  Ref<Group> newGroup(Group& parent);
  Ref<Rect> newRect(Group& parent, double x, double y, double width, double height);
  Ref<RoundedRect> newRoundedRect(Group& parent, double x, double y, double width, double height,
                                  double cornerRadius);
  Ref<Circle> newCircle(Group& parent, double x, double y, double radius);
  // Points in the parent's frame; the line's origin is the first point.
  Ref<Line> newLine(Group& parent, const std::vector<Point>& points, double width = 1);
  // Vertices relative to (x, y), which becomes the centre of their bounds.
  Ref<Polygon> newPolygon(Group& parent, double x, double y, std::vector<Point> vertices);
  // At the picture's own size (from Metrics).
  Ref<Image> newImage(Group& parent, const std::string& path, double x = 0, double y = 0);
  // At a given size, placed at (0, 0).
  Ref<Image> newImageRect(Group& parent, const std::string& path, double width, double height);
  Ref<Text> newText(Group& parent, TextStyle style, double x = 0, double y = 0);
  Ref<Snapshot> newSnapshot(Group& parent, double width, double height);
  Ref<Sprite> newSprite(Group& parent, std::shared_ptr<const ImageSheet> sheet,
                        std::shared_ptr<const SequenceTable> sequences);

  // An unparented object, wired to the clock and metrics where it needs them.
  template <class T, class... Args>
  std::shared_ptr<T> make(Args&&... args) {
    std::shared_ptr<T> object;
    if constexpr (std::is_same_v<T, Text>) {
      object = std::make_shared<T>(std::forward<Args>(args)..., &metrics_);
    } else {
      object = std::make_shared<T>(std::forward<Args>(args)...);
    }
    if constexpr (std::is_base_of_v<Sprite, T>) wire(*object);
    return object;
  }
  std::shared_ptr<Image> makeImage(const std::string& path);  // at its own size

  Metrics& metrics() { return metrics_; }

 private:
  void wire(Sprite& sprite);
  Metrics& metrics_;
  const Clock& clock_;
  Log& log_;
};

}  // namespace engine
