// The town's sound effects, registered in `sonidos` on every entry (the clean-up releases
// them when the scene is left). Keys ending in a number are played as a random one of
// their set (Town::playOneOf).
#pragma once

namespace tobbelkin {
class Context;
}

namespace tobbelkin::magic {

void registerSounds(Context& ctx);

}  // namespace tobbelkin::magic
