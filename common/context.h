// The one object the boot creates and hands to every scene: the engine, the game state,
// the shared layers and registries, the safe-area bounds, the palette, the language and
// font, the target store and the per-run libraries. No state lives outside it, so a test
// can build as many apps as it likes in one process.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "assets/sprites/sprite_library.h"
#include "common/common_lib.h"
#include "common/game_state.h"
#include "common/i18n.h"
#include "common/palette.h"
#include "common/timer_table.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/core/group.h"
#include "engine/core/ref.h"
#include "engine/core/timers.h"

namespace tobbelkin {

struct ContextConfig {
  std::string savePassphrase;  // keys the save file; a build setting, never logged
  std::string tienda = "google";
  bool debug = false;  // the development simulator
};

class Context {
 public:
  // Builds the shared state in the order the app relies on (bounds, game, layers, palette,
  // save key, overlays, key handlers). The destructor never touches the engine, which may
  // already be gone.
  Context(engine::Engine& engine, const ContextConfig& config);
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  engine::Engine& engine;

  GameState game;
  engine::Ref<engine::Group> items_group;     // scene content
  engine::Ref<engine::Group> interfaz_group;  // interface, above items_group
  // Timers that must stop when the scene is left: the clean-up cancels them all.
  TimerTable table_timers;
  // Short effects by name: the clean-up releases them all.
  std::map<std::string, engine::SoundId> sonidos;

  // Edges of the device's safe visible area, in content units.
  double absolute_x0 = 0, absolute_x1 = 720, absolute_y0 = 0, absolute_y1 = 480;
  const Palette palette;

  I18n i18n;
  std::string font_file;     // the language's font, given to every text of the app
  int font_size_offset = 0;  // added to every nominal font size

  const std::string tienda;  // the build's target store

  // The sprite sheets of the catalogue, loaded at first use and kept for the run.
  sprites::SpriteLibrary sprite_library;

  Common common;  // last: its loading uses everything above

  // The localised text of `key` (the key itself when no table has it).
  std::string L(std::string_view key) const { return i18n.L(key); }

  double centerX() const { return 360; }
  double centerY() const { return 240; }

  // A per-run library (a sound bank ...): made at its first use, from the context or the
  // engine when T has a constructor taking one, and kept for the whole run; the clean-up
  // never touches it. Its destructor must not touch the engine.
  template <class T>
  T& perRun() {
    auto& slot = libraries_[std::type_index(typeid(T))];
    if (!slot) {
      if constexpr (std::is_constructible_v<T, Context&>) {
        slot = std::make_shared<T>(*this);
      } else if constexpr (std::is_constructible_v<T, engine::Engine&>) {
        slot = std::make_shared<T>(engine);
      } else {
        slot = std::make_shared<T>();
      }
    }
    return *std::static_pointer_cast<T>(slot);
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> libraries_;
};

}  // namespace tobbelkin
