// December snow over the menu: flakes that pulse, sway and fall for ever.
#pragma once

namespace tobbelkin {
class Context;
}

namespace tobbelkin::cat_menu {

inline constexpr int kSnowFlakes = 100;

// Makes the flakes in interfaz_group when today's day of the year is in the snow season;
// returns how many it made.
int letItSnow(Context& ctx);

}  // namespace tobbelkin::cat_menu
