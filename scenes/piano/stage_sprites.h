// The animated characters of the piano, made by the animation catalogue's factories.
#pragma once

#include <memory>

#include "engine/core/sprite.h"
#include "scenes/piano/piano_shared.h"

namespace tobbelkin::piano {

std::shared_ptr<engine::Sprite> makeCat(PianoShared& shared, int variant);  // 1..8
std::shared_ptr<engine::Sprite> makeButterfly(PianoShared& shared);
std::shared_ptr<engine::Sprite> makeWalkingMushroom(PianoShared& shared);
std::shared_ptr<engine::Sprite> makeBouncingMushroom(PianoShared& shared);
std::shared_ptr<engine::Sprite> makeSheep(PianoShared& shared);
std::shared_ptr<engine::Sprite> makeBird(PianoShared& shared);
std::shared_ptr<engine::Sprite> makeEyes(PianoShared& shared);

}  // namespace tobbelkin::piano
