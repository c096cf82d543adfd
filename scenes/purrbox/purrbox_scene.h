// The scene "purrbox". Until it is built it is a placeholder: the exit button and the back key
// lead back to the menu.
#pragma once

namespace tobbelkin {

class Context;

void registerPurrboxScene(Context& ctx);

}  // namespace tobbelkin
