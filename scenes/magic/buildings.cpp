#include "scenes/magic/buildings.h"

#include "scenes/magic/boiler.h"
#include "scenes/magic/house.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {

void build(Town& town, BuildingKind kind, double x) {
  switch (kind) {
    case BuildingKind::house:
      buildHouse(town, x);
      return;
    case BuildingKind::boiler:
      buildBoiler(town, x);
      return;
    // The observatory and the two wizard towers plug in here, each with a builder of
    // its own file taking (town, x). Until they stand, a house takes their place.
    case BuildingKind::stormTower:
      town.debug("magic: no storm tower yet, a house instead");
      buildHouse(town, x);
      return;
    case BuildingKind::flameTower:
      town.debug("magic: no flame tower yet, a house instead");
      buildHouse(town, x);
      return;
    case BuildingKind::observatory:
      town.debug("magic: no observatory yet, a house instead");
      buildHouse(town, x);
      return;
  }
}

}  // namespace tobbelkin::magic
