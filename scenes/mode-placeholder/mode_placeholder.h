// A stand-in for a mode scene that is not built yet: its name, the exit button at the top
// left and the back key, both of which lead back to the menu through the exit dialog.
#pragma once

#include <string>

namespace tobbelkin {

class Context;

void registerModePlaceholder(Context& ctx, const std::string& name);

}  // namespace tobbelkin
