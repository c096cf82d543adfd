// The observatory: a tap on its telescope's lens puts a new star in the sky, and a tap on
// its banner throws a shower of little stars from the finger.
#pragma once

#include "scenes/magic/placement.h"

namespace tobbelkin::magic {

class Town;

// Builds the observatory standing on the building line at x, facing a random way.
void buildObservatory(Town& town, const Site& site);

}  // namespace tobbelkin::magic
