// Grey puffs of dust and smoke, made from the piano's dream cloud.
#pragma once

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/ref.h"

namespace tobbelkin::magic {

class Town;

// One grey puff (each channel 0.8) at (x, y) in `layer`.
engine::Ref<engine::Image> makePuff(Town& town, engine::Group& layer, double x, double y,
                                    double scale);
// Ten puffs bursting out of the point where a potion landed, in buildings_group.
void puffBurst(Town& town, double x, double y);

}  // namespace tobbelkin::magic
