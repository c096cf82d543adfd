/*
 * Registers eight scenes with the one shared context, each through its own library's function. The
 * boot calls this before it asks for the first scene, because going to a scene needs its name to
 * be known already.
 */
#include "app/scene_registry.h"

#include "common/context.h"
#include "scenes/cat-menu/menu_scene.h"
#include "scenes/cat-splash/splash_scene.h"
#include "scenes/galaxy/galaxy_scene.h"
#include "scenes/magic/magic_scene.h"
#include "scenes/purrbox/purrbox_scene.h"
#include "scenes/piano/piano_scene.h"
#include "scenes/rest/rest_scene.h"
#include "scenes/restart/restart_scene.h"

// Scene libraries: one include and one registration line each.

namespace tobbelkin {

void registerScenes(Context& ctx) {
  registerCatSplashScene(ctx);
  registerCatMenuScene(ctx);
  registerRestartScene(ctx);
  registerRestScene(ctx);
  registerPurrboxScene(ctx);
  registerMagicScene(ctx);
  registerGalaxyScene(ctx);
  registerPianoScene(ctx);
}

}  // namespace tobbelkin
