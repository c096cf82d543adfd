// The house: chimneys with smoke, body, roof, the attic window and two windows whose
// shutters open on an animal now and then; and the smoke above a chimney.
#pragma once

#include "engine/core/display_object.h"
#include "scenes/magic/placement.h"

namespace tobbelkin::magic {

class Town;

void buildHouse(Town& town, const Site& site);
// Smoke rising from `chimney`, fading in a moment after it has grown.
void generarHumo(Town& town, engine::DisplayObject& chimney);

}  // namespace tobbelkin::magic
