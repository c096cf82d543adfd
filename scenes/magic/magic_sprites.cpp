/*
 * Makes the town's sprites by handing the context's shared sprite library to the animation
 * catalogue's factories. Nothing is placed in a group here: the caller inserts the sprite, sets
 * its sequence and starts it.
 */
#include "scenes/magic/magic_sprites.h"

#include "assets/sprites/animations.h"
#include "engine/core/engine.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

sprites::SpriteLibrary& library(Town& town) {
  return town.ctx.sprite_library;
}

}  // namespace

// `module` goes to the factory as it is, so the caller keeps it within range.
SpritePtr makeCat(Town& town, int module) {
  return sprites::crearGato(library(town), module);
}
SpritePtr makeGiantCat(Town& town, int module) {
  return sprites::giant_cat_anim::crearGatoGigante(library(town), module);
}
SpritePtr makeMouse(Town& town) {
  return sprites::mouse_sprite_anim::crearRaton(library(town));
}
SpritePtr makeTrap(Town& town) {
  return sprites::mouse_sprite_anim::crearTrampa(library(town));
}
SpritePtr makeButterfly(Town& town) {
  return sprites::butterfly_orange_anim::crearMariposa(library(town));
}

// The factory places both wings itself, since each one's x depends on `spacing`. Its named result
// becomes a pair here, and callers rely on the order: first is left, second is right.
std::pair<SpritePtr, SpritePtr> makeWings(Town& town, double spacing, double scale, double x,
                                          double y) {
  auto wings = sprites::wing_sprite_anim::crearAlas(library(town), spacing, scale, x, y);
  return {wings.left, wings.right};
}
SpritePtr makePlunger(Town& town) {
  return sprites::plunge_sprite_anim::crearChupon(library(town));
}
SpritePtr makeHelicopter(Town& town) {
  return sprites::helicopter_sprite_anim::crearHelicoptero(library(town));
}
SpritePtr makeSmoke(Town& town) {
  return sprites::smoke_sprite_anim::crearHumo(library(town));
}

}  // namespace tobbelkin::magic
