// The sweep's lightning flash over the whole screen: a few forked bolts from the top of
// the sky down to the town, flickering between four shapes as a spark does. Drawn as
// strokes, which the renderer rasterizes at the screen's own resolution: crisp on the
// largest screens, where a small spark picture stretched over the screen would blur.
#pragma once

#include "engine/core/group.h"
#include "engine/core/ref.h"

namespace tobbelkin::magic {

class Town;

inline constexpr const char* kLightning = "lightning";  // the flash's name, on the stage

// Over everything (on the stage, in no layer), at `alpha`, flickering until removed.
engine::Ref<engine::Group> lightningFlash(Town& town, double alpha);

}  // namespace tobbelkin::magic
