// The flame tower: it rises, starts to smoke and lights two small coloured flames at its
// foot, and its wizard stands in the doorway. His second tap takes him up on the cloud,
// his third calls the giant cat.
#pragma once

#include "scenes/magic/placement.h"

namespace tobbelkin::magic {

class Town;

void buildFlameTower(Town& town, const Site& site);

// Ends a cloud ride: the riding wizard and his cloud fly off, and a fresh cloud drifts in.
void endRide(Town& town);

}  // namespace tobbelkin::magic
