// The binary `tobbelkin`: the SDL device runs the loop; the app boots into it.
#include <memory>
#include <string>

#include "app/boot.h"
#include "common/context.h"
#include "engine/sdl/platform/run_main.h"

int main(int argc, char** argv) {
  engine::sdl::AppFacts facts;
  facts.title = "Tobbelkin";
  facts.program = "tobbelkin";
  facts.dataFolder = "tobbelkin";
  facts.envPrefix = "TOBBELKIN";
  facts.version = TOBBELKIN_VERSION;
  facts.flags = {{"modo", "pentagrama|guiado", "the piano's mode: free play or guided learning"}};
  // Installed: <prefix>/bin and <prefix>/share/tobbelkin; in a build tree, the build's
  // resource folder as seen from the binary's folder.
  facts.resourcePlaces = {"../share/tobbelkin", TOBBELKIN_BUILD_RESOURCES};
  // The build tree's icon, then the installed icon theme's beside share/tobbelkin.
  facts.iconPaths = {"icons/128.png",
                     std::string("../icons/hicolor/128x128/apps/") + TOBBELKIN_APP_ID + ".png"};
  facts.engine.contentWidth = 720;  // every scene is laid out on 720 x 480
  facts.engine.contentHeight = 480;
  facts.engine.fps = 30;
  // Outlives the engine; the context never touches the engine once it is gone.
  std::unique_ptr<tobbelkin::Context> app;
  return engine::sdl::runMain(
      argc, argv, facts,
      [&app](engine::Engine& engine, const engine::sdl::LaunchOptions& options) {
        tobbelkin::BootOptions boot;
        boot.startScene = options.scene;
        boot.modo = options.extraOr("modo", "");
        boot.simulator = options.simulator;
        app = tobbelkin::boot(engine, boot);
      });
}
