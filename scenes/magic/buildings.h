// What a potion builds where it lands. This is the one place where a building's kind
// turns into a building: the observatory and the two wizard towers plug in here.
#pragma once

namespace tobbelkin::magic {

class Town;

enum class BuildingKind { house = 1, stormTower = 2, flameTower = 3, boiler = 4, observatory = 5 };

// Builds a building of `kind` standing on the building line at x.
void build(Town& town, BuildingKind kind, double x);

}  // namespace tobbelkin::magic
