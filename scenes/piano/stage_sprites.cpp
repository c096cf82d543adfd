/*
 * Hands the piano scene its animated characters: each function passes the shared context's sprite
 * library to one catalogue factory and returns the resulting sprite. Nothing is kept here, so
 * placing and starting a sprite is left to the caller.
 */
#include "scenes/piano/stage_sprites.h"

#include "assets/sprites/animations.h"
#include "assets/sprites/sprite_library.h"
#include "common/context.h"

namespace tobbelkin::piano {
namespace {

// The context's library loads each sheet once per run, shared with every other scene.
sprites::SpriteLibrary& library(PianoShared& shared) {
  return shared.ctx.sprite_library;
}

}  // namespace

std::shared_ptr<engine::Sprite> makeCat(PianoShared& shared, int variant) {
  // The variant is passed on unchecked; the caller keeps it within the header's 1 to 8.
  return sprites::crearGato(library(shared), variant);
}
std::shared_ptr<engine::Sprite> makeButterfly(PianoShared& shared) {
  return sprites::butterfly_orange_anim::crearMariposa(library(shared));
}
std::shared_ptr<engine::Sprite> makeWalkingMushroom(PianoShared& shared) {
  return sprites::mushroom_red_anim::crearSeta(library(shared));
}
std::shared_ptr<engine::Sprite> makeBouncingMushroom(PianoShared& shared) {
  // Both mushrooms come from a crearSeta(), so only the namespace tells the bouncing one from the
  // walking one.
  return sprites::mushroom_anim::crearSeta(library(shared));
}
std::shared_ptr<engine::Sprite> makeSheep(PianoShared& shared) {
  return sprites::sheep_sprite_anim::crearSheep(library(shared));
}
std::shared_ptr<engine::Sprite> makeBird(PianoShared& shared) {
  return sprites::bird_sprite_anim::crearPajaro(library(shared));
}
std::shared_ptr<engine::Sprite> makeEyes(PianoShared& shared) {
  return sprites::mouth_sprite_anim::crearGesto(library(shared));
}

}  // namespace tobbelkin::piano
