#include "scenes/galaxy/galaxy_scene.h"

#include "scenes/mode-placeholder/mode_placeholder.h"

namespace tobbelkin {

void registerGalaxyScene(Context& ctx) {
  registerModePlaceholder(ctx, "galaxy");
}

}  // namespace tobbelkin
