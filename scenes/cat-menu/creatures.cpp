/*
 * Forwards each request to the matching creator in the animation catalogue with the context's
 * sprite library, so callers need not include the catalogue themselves.
 */
#include "scenes/cat-menu/creatures.h"

#include "assets/sprites/animations.h"
#include "common/context.h"

namespace tobbelkin {

std::shared_ptr<engine::Sprite> shellCat(Context& ctx, int set) {
  return sprites::crearGato(ctx.sprite_library, set);
}

std::shared_ptr<engine::Sprite> shellBird(Context& ctx) {
  return sprites::bird_sprite_anim::crearPajaro(ctx.sprite_library);
}

std::shared_ptr<engine::Sprite> shellButterfly(Context& ctx) {
  return sprites::butterfly_orange_anim::crearMariposa(ctx.sprite_library);
}

}  // namespace tobbelkin
