// The animated characters the shell scenes borrow from the animation catalogue: the cats
// (sets 1 to 8), the bird and the orange butterfly. Each is returned unparented.
#pragma once

#include <memory>

#include "engine/core/sprite.h"

namespace tobbelkin {

class Context;

std::shared_ptr<engine::Sprite> shellCat(Context& ctx, int set);
std::shared_ptr<engine::Sprite> shellBird(Context& ctx);
std::shared_ptr<engine::Sprite> shellButterfly(Context& ctx);

}  // namespace tobbelkin
