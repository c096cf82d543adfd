// The game state every scene shares: the save record in memory, the input lock, the
// piano's mode and the development flag.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tobbelkin {

struct GameState {
  // The save record (see save_record.h). Null until the boot settles it.
  nlohmann::json data;
  // The input lock: while set, dialogs refuse to open, the menu refuses to navigate and
  // the mode scenes ignore their touch handlers. The clean-up clears it at once and 300 ms
  // later.
  bool pause = false;
  // The piano's mode chosen in the menu: "pentagrama" (free play) or "guiado" (guided).
  std::string modo;
  // True only in the development simulator: enables the debug log and the screenshot key.
  bool debug = false;
};

}  // namespace tobbelkin
