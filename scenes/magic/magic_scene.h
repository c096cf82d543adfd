// The scene "magic". Until it is built it is a placeholder: the exit button and the back key
// lead back to the menu.
#pragma once

namespace tobbelkin {

class Context;

void registerMagicScene(Context& ctx);

}  // namespace tobbelkin
