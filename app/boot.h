// The boot: runs once per launch, builds the shared context, settles the save record,
// counts the launch, chooses the language and goes to the first scene.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace tobbelkin {

class Context;

inline constexpr const char* appver = "2.41";  // the boot's own version, for its log line

struct BootOptions {
  std::string startScene;      // --scene NAME; empty: "cat-splash"
  std::string modo;            // --modo pentagrama|guiado: preset game.modo (for testing)
  bool simulator = false;      // --simulator: debug log, record listing, screenshot key
                               // (also when the device reports the simulator)
  std::string savePassphrase;  // empty: the build's pass phrase
};

// Boots the app on `engine`. The caller keeps the context for as long as the engine runs;
// nothing of the app lives anywhere else.
std::unique_ptr<Context> boot(engine::Engine& engine, const BootOptions& options);

// The build's settings: the save file's pass phrase and the store the build is made for.
const char* buildSavePassphrase();
const char* buildTienda();

}  // namespace tobbelkin
