// The one place where every scene of the app is registered by name. Each scene library
// adds one line to scene_registry.cpp.
#pragma once

namespace tobbelkin {

class Context;

void registerScenes(Context& ctx);

}  // namespace tobbelkin
