#include "scenes/magic/buildings.h"

#include "scenes/magic/boiler.h"
#include "scenes/magic/flame_tower.h"
#include "scenes/magic/house.h"
#include "scenes/magic/observatory.h"
#include "scenes/magic/placement.h"
#include "scenes/magic/storm_tower.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

// Each building's reach from (x, building line) at its full size: the widest of its
// pictures (the roof, the rocking telescope either way, the flame tower's smoke, the
// storm tower's spark) and the lowest (the body, the boiler's feet, the open door).
Footprint footprintOf(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::house:
      return {91, 91, 82};
    case BuildingKind::boiler:
      return {65, 65, 96};
    case BuildingKind::stormTower:
      return {92, 92, 83};
    case BuildingKind::flameTower:
      return {81, 82, 92};
    case BuildingKind::observatory:
      return {108, 108, 83};
  }
  return {0, 0, 0};
}

void raise(Town& town, BuildingKind kind, const Site& site) {
  switch (kind) {
    case BuildingKind::house:
      buildHouse(town, site);
      return;
    case BuildingKind::boiler:
      buildBoiler(town, site);
      return;
    case BuildingKind::stormTower:
      buildStormTower(town, site);
      return;
    case BuildingKind::flameTower:
      buildFlameTower(town, site);
      return;
    case BuildingKind::observatory:
      buildObservatory(town, site);
      return;
  }
}

}  // namespace

void build(Town& town, BuildingKind kind, double x) {
  const Site site = buildingSite(town, footprintOf(kind), x);
  engine::Group& layer = town.buildings();
  const size_t before = layer.numChildren();
  raise(town, kind, site);
  town.play("edificio");  // a soft chime as it springs up
  if (!site.behind) return;
  // No room beside what it would hide: it goes behind the whole town, in its own order.
  std::vector<engine::DisplayObject*> parts;
  for (size_t i = before; i < layer.numChildren(); ++i) parts.push_back(layer.child(i));
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->toBack();
}

}  // namespace tobbelkin::magic
