#include "scenes/magic/magic_scene.h"

#include "scenes/mode-placeholder/mode_placeholder.h"

namespace tobbelkin {

void registerMagicScene(Context& ctx) {
  registerModePlaceholder(ctx, "magic");
}

}  // namespace tobbelkin
