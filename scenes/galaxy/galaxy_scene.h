// The scene "galaxy". Until it is built it is a placeholder: the exit button and the back key
// lead back to the menu.
#pragma once

namespace tobbelkin {

class Context;

void registerGalaxyScene(Context& ctx);

}  // namespace tobbelkin
