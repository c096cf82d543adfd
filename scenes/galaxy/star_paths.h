// The stars and the lines between them. A touched star spins and chimes; sliding a finger
// on to the next star joins the two with a line. Every finger shares one selected star,
// so a line may join stars touched by different fingers. Lines fade after a while, but
// those drawn while the sky is stopped stay until it moves again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/image.h"
#include "engine/core/ref.h"

namespace tobbelkin::galaxy {

class GalaxyVisit;

inline constexpr const char* kStarPicture = "assets/img/star.png";
// The most a sky keeps of each, for a stopped sky that a child fills for hours; the
// oldest make room.
inline constexpr size_t kMostStars = 120;
inline constexpr size_t kMostLines = 160;

class StarPaths {
 public:
  explicit StarPaths(GalaxyVisit& visit);

  // A star at a point of the screen, or with none at a random point of the visible sky
  // below y 30. It pops and spins in, and chimes one of the five notes when touched.
  engine::Ref<engine::Image> makeStar(std::optional<engine::Point> screen = std::nullopt);
  // A star born of something in the scrolling layer: it appears there and flies to a
  // random point of the visible sky.
  engine::Ref<engine::Image> makeStarFrom(engine::Point layerPoint);

  // Every star goes to the visit's star size and spins, busy ones too.
  void resizeAll();
  // The sky moves again: every line fades out within about 1.4 s, and is removed.
  void fadeAllLines();
  // The sky stops: every star blinks once, together.
  void blinkAll();

  void clearSelection() { selected_.reset(); }
  engine::Ref<engine::Image> selected() const;

 private:
  struct Star {
    engine::Ref<engine::Image> picture;
    std::string nota;   // its chime in sonidos, "star_1" to "star_5"
    bool lock = false;  // busy: spinning since its last chime
  };

  // Whether a content point lies on the star's hot spot.
  bool holds(const Star& star, engine::Point p) const;
  bool onTouch(const std::shared_ptr<Star>& star, const engine::TouchEvent& event);
  void drawLine(const Star& from, const Star& to);
  void pop(engine::Image& picture, int delay);
  // Turns by 290 degrees in 1330 ms, slowing down; `onDone` when it ends.
  void spin(engine::DisplayObject& picture, std::function<void()> onDone = {});

  GalaxyVisit& visit_;
  std::weak_ptr<Star> selected_;
};

}  // namespace tobbelkin::galaxy
