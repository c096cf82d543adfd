// The animated characters of the town, made by the animation catalogue's factories: the
// cats, the mouse and its trap, the butterfly, and the magic sprites (wings, plunger,
// helicopter, smoke). Each comes unparented, at the content centre, not playing.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/sprite.h"

namespace tobbelkin::magic {

class Town;
using SpritePtr = std::shared_ptr<engine::Sprite>;

SpritePtr makeCat(Town& town, int module);  // 1..8
// Cat `module` drawn kGiantCatZoom times larger, so that scale 2.4 / 4 shows it at 2.4.
SpritePtr makeGiantCat(Town& town, int module);
SpritePtr makeMouse(Town& town);
SpritePtr makeTrap(Town& town);
SpritePtr makeButterfly(Town& town);
// A pair of wings (left, right) `spacing` apart around (x, y); the right one mirrored.
std::pair<SpritePtr, SpritePtr> makeWings(Town& town, double spacing, double scale, double x,
                                          double y);
SpritePtr makePlunger(Town& town);     // "in"
SpritePtr makeHelicopter(Town& town);  // "normal"
SpritePtr makeSmoke(Town& town);       // "normal"

}  // namespace tobbelkin::magic
