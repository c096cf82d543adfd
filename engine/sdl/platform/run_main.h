// The app's entry point on SDL2: parses the flags, builds the window (or the headless
// surface), the services and the Engine, hands the Engine to the app's boot, then runs
// the loop and the script until the app quits. The app's main() is one call:
//
//   int main(int argc, char** argv) {
//     return engine::sdl::runMain(argc, argv, [](engine::Engine& e, const LaunchOptions& o) {
//       tobbelkin::boot(e, o);
//     });
//   }
#pragma once

#include <functional>

#include "engine/sdl/platform/launch_options.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

using BootFunction = std::function<void(engine::Engine&, const LaunchOptions&)>;

// Returns the process exit status: 0 after a normal quit, 2 for bad flags or a bad
// script line (the message names the flag or the line), 1 when SDL cannot start.
int runMain(int argc, char** argv, BootFunction boot);

}  // namespace engine::sdl
