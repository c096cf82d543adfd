// The storm tower. It rises with a crackle of lightning; a tap on the crystal orb on its
// roof wakes it: the sky turns deep red, lightning plays over it, its door opens and its
// wizard steps into the doorway. Tapped, he grows, talks, and casts the sweep.
#pragma once

#include "scenes/magic/placement.h"

namespace tobbelkin::magic {

class Town;

void buildStormTower(Town& town, const Site& site);

}  // namespace tobbelkin::magic
