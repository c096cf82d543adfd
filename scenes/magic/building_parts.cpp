/*
 * Makes the parts that a building is put together from and adds them to the town's buildings
 * layer, except the spark and the flame, which go back to the caller in no group. Parts are drawn
 * in the order they are made, so a caller makes the tower, then the wizard, then the door that
 * hides him. The door starts its own rise here, but the tower waits for its caller to call rise.
 */
#include "scenes/magic/building_parts.h"

#include "assets/sprites/animations.h"
#include "engine/core/engine.h"
#include "scenes/magic/town.h"
#include "scenes/magic/town_taps.h"

namespace tobbelkin::magic {
namespace {

constexpr double kSeed = 0.0001;  // the scale a rising part starts from
constexpr double kWizardScale = 0.13;

}  // namespace

engine::Ref<engine::Image> addTower(Town& town, const std::string& picture, double x, double y) {
  auto tower = town.engine.display.newImage(town.buildings(), picture, x, y);
  tower->xScale = tower->yScale = kSeed;
  addTapBlocker(town, *tower);
  return tower;
}

Door addDoor(Town& town, double x, double closedY, double closedScale, double openY,
             double openScale) {
  engine::Display& display = town.engine.display;
  Door door;
  door.closed = display.newImage(town.buildings(), "assets/img/door_closed.png", x, closedY);
  door.closed->xScale = door.closed->yScale = kSeed;
  door.closed->name = "puerta";
  town.rise(*door.closed, closedScale, closedScale, kTowerRiseDelay);
  door.open = display.newImage(town.buildings(), "assets/img/door_open.png", x, openY);
  // At full size from the start: alpha 0 hides it, so only the closed door has to grow.
  door.open->xScale = door.open->yScale = openScale;
  door.open->alpha = 0;
  addToggle(town, *door.closed, door.open);
  return door;
}

engine::Ref<engine::Sprite> addWizard(Town& town, double x, double y) {
  auto wizard =
      town.buildings().insert(sprites::wizard_sprite_anim::crearMago(town.ctx.sprite_library));
  wizard->x = x;
  wizard->y = y;
  wizard->xScale = wizard->yScale = kWizardScale;
  wizard->minTouchSize = kMinTouch;  // drawn 27 x 35
  // The area kept clear is the square that answers touches, centred on the wizard, not the smaller
  // drawn figure.
  const double h = kMinTouch / 2;
  town.keepClear(*wizard, {x - h, y - h, x + h, y + h});
  wizard->alpha = 0;
  wizard->setSequence("idle");
  wizard->play();
  return wizard;
}

engine::Ref<engine::Rect> addTouchArea(Town& town, double x, double y, double width,
                                       double height) {
  auto area = town.engine.display.newRect(town.buildings(), x, y, width, height);
  area->alpha = 0.01;  // touchable
  area->minTouchSize = kMinTouch;
  area->setFillColor({1, 1, 1, 0});  // and not a shade to see, even on a flat red sky
  return area;
}

// The caller must insert the sprite in a group, place it, and choose and play its sequence.
std::shared_ptr<engine::Sprite> makeSpark(Town& town) {
  return sprites::spark_sprite_anim::crearChispa(town.ctx.sprite_library);
}

std::shared_ptr<engine::Sprite> makeFlame(Town& town) {
  return sprites::flame_sprite_anim::crearFuego(town.ctx.sprite_library);
}

}  // namespace tobbelkin::magic
