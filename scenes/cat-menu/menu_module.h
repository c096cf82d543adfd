// What the main menu keeps for the whole run, across its visits: the four cats' colour
// sets (drawn once, at the menu's first use) and the games-open flag.
#pragma once

#include <array>

#include "common/context.h"

namespace tobbelkin::cat_menu {

struct MenuModule {
  explicit MenuModule(Context& ctx) {
    for (int& set : catSets) set = ctx.engine.random.random(1, 8);
  }
  static MenuModule& of(Context& ctx) { return ctx.perRun<MenuModule>(); }

  std::array<int, 4> catSets{};
  // Set while the games pop-up is open and until 100 ms after it closed, so that a tap on
  // a pop-up item does not also open the piano item beneath it.
  bool gamesOpen = false;
};

}  // namespace tobbelkin::cat_menu
