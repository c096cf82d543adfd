// The binary `tobbelkin`: the SDL device runs the loop; the app boots into it.
#include <memory>

#include "app/boot.h"
#include "common/context.h"
#include "engine/sdl/platform/run_main.h"

int main(int argc, char** argv) {
  engine::sdl::AppFacts facts;
  facts.title = "Tobbelkin";
  facts.program = "tobbelkin";
  facts.dataFolder = "tobbelkin";
  facts.envPrefix = "TOBBELKIN";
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
