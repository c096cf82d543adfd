// Where a building or a prop stands: where its potion or plunger came down, moved inward
// by the least needed to stand wholly inside the visible meadow and lifted as little as
// needed to keep its base above the bottom edge; a building that would hide a wizard or a
// boiler standing there already is put beside it, or, with no room beside, behind it.
#pragma once

#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/ref.h"

namespace tobbelkin::magic {

class Town;

// A building's reach from (x, line) at its full size, in content units: its pictures'
// boxes, and what grows from it (smoke, flames, a rocking telescope).
struct Footprint {
  double left, right, below;
};

struct Site {
  double x, line;
  bool behind = false;  // draw it behind what stands there already
};

// A prop on the building line: inside the meadow only (props hide no wizard).
double propX(const Town& town, const Footprint& footprint, double x);
// A building's site: inside the meadow, clear of the hot spots the town keeps (wizards,
// boilers), or marked to go behind the town when no place beside them is free.
Site buildingSite(const Town& town, const Footprint& footprint, double x);

}  // namespace tobbelkin::magic
