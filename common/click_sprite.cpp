#include "common/click_sprite.h"

#include "common/context.h"

namespace tobbelkin {

std::shared_ptr<engine::Sprite> makeClickSprite(Context& ctx) {
  // The click set is not part of the build yet.
  ctx.common.printdebug("click sprite: not available");
  return nullptr;
}

}  // namespace tobbelkin
