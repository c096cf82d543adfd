// The click sprite of the sprite library, for the tap sparkle and the loading cover.
#pragma once

#include <memory>

#include "engine/core/sprite.h"

namespace tobbelkin {

class Context;

// A fresh click sprite (sequences "normal" and "loop"), or nullptr when the sprite library
// cannot make one; the dialog kit then goes on without it.
std::shared_ptr<engine::Sprite> makeClickSprite(Context& ctx);

}  // namespace tobbelkin
