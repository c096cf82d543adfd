#include "app/scene_registry.h"

#include "app/placeholder_scene.h"
#include "common/context.h"

// Scene libraries: one include and one registration line each.

namespace tobbelkin {

void registerScenes(Context& ctx) {
  // Every scene of the app, by name, until its library registers the real one above.
  for (const char* name :
       {"cat-splash", "cat-menu", "restart", "piano", "purrbox", "magic", "galaxy"}) {
    if (!ctx.engine.scenes.hasScene(name)) registerPlaceholderScene(ctx, name);
  }
}

}  // namespace tobbelkin
