// The meadow under an open sky: the sky overlay, sky, hills, ground, grass, bushes and trees
// in items_group, and the drifting cloud in front_group.
#pragma once

#include "engine/core/image.h"
#include "engine/core/ref.h"

namespace tobbelkin::magic {

class Town;

// The clear overlay that the spells tint, as the backmost object of items_group.
void buildSkyOverlay(Town& town);
// Sky, far and near hills, ground, grass, bushes and trees, back to front.
void buildLandscape(Town& town);
// A new cloud beyond the right edge, drifting left for two minutes and again, forever.
engine::Ref<engine::Image> makeCloud(Town& town);

}  // namespace tobbelkin::magic
