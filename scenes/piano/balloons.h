// The look of one balloon released at a song's end, drawn from a random source.
#pragma once

#include <functional>
#include <string>

#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin::piano {

inline constexpr int kBalloonCount = 32;

struct BalloonLook {
  std::string image;
  Rgb tint;
};

// random(a, b) gives a whole number in [a, b]. Later picture draws replace earlier ones;
// purple comes twice as often and the light blue of G never.
BalloonLook pickBalloon(const std::function<int(int, int)>& random);

}  // namespace tobbelkin::piano
