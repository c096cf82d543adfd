// The scene "cat-splash": on a lilac sky a cat falls asleep beside the title while a bird
// flies off and a butterfly takes wing; then the cat dreams, and after 11.6 s the main
// menu takes over. It starts the menu music, which plays on into the menu.
#pragma once

namespace tobbelkin {

class Context;

inline constexpr int kSplashMs = 11600;
inline constexpr int kDreamStartMs = 5000;

void registerCatSplashScene(Context& ctx);

}  // namespace tobbelkin
