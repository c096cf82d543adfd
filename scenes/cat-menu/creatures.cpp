#include "scenes/cat-menu/creatures.h"

#include "assets/sprites/animations.h"
#include "common/context.h"

namespace tobbelkin {

namespace {

// The catalogue's sheets, loaded once per run for the shell's scenes.
struct ShellSprites {
  explicit ShellSprites(Context& ctx) : library(ctx.engine) {}
  sprites::SpriteLibrary library;
};

sprites::SpriteLibrary& library(Context& ctx) {
  return ctx.perRun<ShellSprites>().library;
}

}  // namespace

std::shared_ptr<engine::Sprite> shellCat(Context& ctx, int set) {
  return sprites::crearGato(library(ctx), set);
}

std::shared_ptr<engine::Sprite> shellBird(Context& ctx) {
  return sprites::bird_sprite_anim::crearPajaro(library(ctx));
}

std::shared_ptr<engine::Sprite> shellButterfly(Context& ctx) {
  return sprites::butterfly_orange_anim::crearMariposa(library(ctx));
}

}  // namespace tobbelkin
