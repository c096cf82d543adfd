// The shell's picture sets, each drawn into the resource folder.
#pragma once

#include "tools/common/generator.h"

namespace shell_art {

void drawLandscape(tools::Manifest& m);  // landscape rows, clouds, rainbow, flowers
void drawMenuItems(tools::Manifest& m);  // the six menu item cards
void drawButtons(tools::Manifest& m);    // corner buttons, gear, switch, star, flags
void drawSplash(tools::Manifest& m);     // the title and the dream

}  // namespace shell_art
