// A helicopter cat that has landed: it sits or walks to and fro on the building line and
// sings its note when touched, answering with a jump or an arched back.
#pragma once

#include <string>

#include "engine/core/sprite.h"

namespace tobbelkin::magic {

class Town;

// Moves the fallen cat into buildings_group and makes it a landed cat singing `nota`;
// `direccion` is the way it flew in (+1 from the right).
void landCat(Town& town, engine::Sprite& cat, const std::string& nota, int direccion);

}  // namespace tobbelkin::magic
