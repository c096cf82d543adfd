// What the observatory and the two wizard towers are built of: a tower picture (a tap
// blocker), a door that opens and closes, the wizard who waits unseen in the doorway, and
// the unseen touch areas over what a picture shows (a banner, a crystal orb).
#pragma once

#include <functional>
#include <string>

#include "engine/core/image.h"
#include "engine/core/ref.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"

namespace tobbelkin::magic {

class Town;

inline constexpr double kTowerScale = 0.4;
inline constexpr int kTowerRiseDelay = 300;

// The tower picture at (x, y), a seed of a picture until it rises; taps on it reach
// nothing behind it.
engine::Ref<engine::Image> addTower(Town& town, const std::string& picture, double x, double y);

struct Door {
  engine::Ref<engine::Image> closed, open;
};
// The closed door at (x, closedY), rising with its tower to `closedScale`, and the open
// door unseen at (x, openY) and `openScale`; a tap on the closed door opens or closes it.
Door addDoor(Town& town, double x, double closedY, double closedScale, double openY,
             double openScale);

// A wizard at (x, y), unseen, breathing in his doorway.
engine::Ref<engine::Sprite> addWizard(Town& town, double x, double y);

// An unseen rectangle that still answers touches, over a part of a picture.
engine::Ref<engine::Rect> addTouchArea(Town& town, double x, double y, double width, double height);

// A sprite of the catalogue, for the spells: the spark of the lightning and the flames.
std::shared_ptr<engine::Sprite> makeSpark(Town& town);
std::shared_ptr<engine::Sprite> makeFlame(Town& town);

}  // namespace tobbelkin::magic
