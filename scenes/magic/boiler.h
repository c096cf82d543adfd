// The boiler: a little stove whose tap starts a crackling fire with two puffs from its
// pipe, and whose next tap (on it or on any other boiler) puts the fire out.
#pragma once

#include "scenes/magic/placement.h"

namespace tobbelkin::magic {

class Town;

void buildBoiler(Town& town, const Site& site);

}  // namespace tobbelkin::magic
