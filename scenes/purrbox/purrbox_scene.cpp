#include "scenes/purrbox/purrbox_scene.h"

#include "scenes/mode-placeholder/mode_placeholder.h"

namespace tobbelkin {

void registerPurrboxScene(Context& ctx) {
  registerModePlaceholder(ctx, "purrbox");
}

}  // namespace tobbelkin
