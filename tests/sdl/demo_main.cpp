// The drawing-feature scene in a window or headless, with every flag of the app.
#include "engine/core/engine.h"
#include "engine/sdl/platform/run_main.h"
#include "tests/sdl/demo_scene.h"

int main(int argc, char** argv) {
  engine::sdl::AppFacts facts;
  facts.title = "Engine demo";
  facts.program = "engine_sdl_demo";
  facts.dataFolder = "engine-sdl-demo";
  facts.envPrefix = "TOBBELKIN";  // the build's resources, as the tests find them
  facts.resourcePlaces = {TOBBELKIN_DEFAULT_RESOURCE_DIR};
  facts.flags = {{"fixtures", "DIR", "the demo's pictures"}};
  return engine::sdl::runMain(
      argc, argv, facts, [](engine::Engine& e, const engine::sdl::LaunchOptions& o) {
        engine::sdl::demo::boot(e,
                                o.extraOr("fixtures", e.services.files.documentsDir() + "/demo"));
      });
}
