// A stand-in for a scene that is not built yet: it shows its name, runs the clean-up when
// it is left and opens the exit dialog on the back key like any scene.
#pragma once

#include <string>

namespace tobbelkin {

class Context;

void registerPlaceholderScene(Context& ctx, const std::string& name);

}  // namespace tobbelkin
