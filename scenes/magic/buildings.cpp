#include "scenes/magic/buildings.h"

#include "scenes/magic/boiler.h"
#include "scenes/magic/flame_tower.h"
#include "scenes/magic/house.h"
#include "scenes/magic/observatory.h"
#include "scenes/magic/storm_tower.h"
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
    case BuildingKind::stormTower:
      buildStormTower(town, x);
      return;
    case BuildingKind::flameTower:
      buildFlameTower(town, x);
      return;
    case BuildingKind::observatory:
      buildObservatory(town, x);
      return;
  }
}

}  // namespace tobbelkin::magic
