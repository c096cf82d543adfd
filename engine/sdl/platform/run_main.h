// The app's entry point on SDL2: parses the flags, builds the window (or the headless
// surface), the services and the Engine, hands the Engine to the app's boot, then runs
// the loop and the script until the app quits. The app's main() is one call:
//
//   int main(int argc, char** argv) {
//     return engine::sdl::runMain(argc, argv, facts, [](engine::Engine& e, const LaunchOptions& o) {
//       tobbelkin::boot(e, o);
//     });
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdl/platform/launch_options.h"

namespace engine::sdl {

using BootFunction = std::function<void(engine::Engine&, const LaunchOptions&)>;

// What the platform knows of the app it runs; nothing of the app is written into it.
struct AppFacts {
  std::string title;       // the window's title
  std::string program;     // the binary's name, as the usage shows it
  std::string dataFolder;  // the documents folder's name in the user's data folder
  std::string envPrefix;   // of the environment variables: PREFIX_RESOURCE_DIR, ...
  std::string version;     // as --version prints it
  EngineConfig engine;     // the content size and frame rate (seed and debug: the flags)
  std::vector<AppFlag> flags;  // the app's own flags, besides the platform's
  // Where the resource folder may lie, relative to the binary's folder, in order (an
  // installed tree's, then a build tree's); PREFIX_RESOURCE_DIR overrides them.
  std::vector<std::string> resourcePlaces;
  // The window's icon, relative to the resource folder, the first that can be read.
  std::vector<std::string> iconPaths;
};

// Returns the process exit status: 0 after a normal quit or --help or --version, 2 for
// bad flags or a bad script line (the message names the flag or the line), 1 when SDL
// cannot start, there is no display or no resource folder, 3 when another copy of the
// app runs with the same data folder.
int runMain(int argc, char** argv, const AppFacts& app, BootFunction boot);

}  // namespace engine::sdl
