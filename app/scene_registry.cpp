#include "app/scene_registry.h"

#include "app/placeholder_scene.h"
#include "common/context.h"
#include "scenes/cat-menu/menu_scene.h"
#include "scenes/cat-splash/splash_scene.h"
#include "scenes/galaxy/galaxy_scene.h"
#include "scenes/magic/magic_scene.h"
#include "scenes/purrbox/purrbox_scene.h"
#include "scenes/restart/restart_scene.h"
#include "scenes/piano/piano_scene.h"

// Scene libraries: one include and one registration line each.

namespace tobbelkin {

void registerScenes(Context& ctx) {
  registerCatSplashScene(ctx);
  registerCatMenuScene(ctx);
  registerRestartScene(ctx);
  registerPurrboxScene(ctx);
  registerMagicScene(ctx);
  registerGalaxyScene(ctx);
  registerPianoScene(ctx);
  // Every scene of the app, by name, until its library registers the real one above.
  for (const char* name :
       {"cat-splash", "cat-menu", "restart", "piano", "purrbox", "magic", "galaxy"}) {
    if (!ctx.engine.scenes.hasScene(name)) registerPlaceholderScene(ctx, name);
  }
}

}  // namespace tobbelkin
