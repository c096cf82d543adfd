// The scene "rest": when the day's play time is used up, a calm night picture (a moon,
// twinkling stars, three cats asleep on a cushion) and a lullaby, once. It takes no touch
// but the small grown-ups' button in the corner, which leads through the gate to the
// parent area. The play timer brings the menu back the next day or once a grown-up gives
// more time.
#pragma once

namespace tobbelkin {

class Context;

inline constexpr const char* kLullaby = "assets/audio/fx/lullaby.mp3";

void registerRestScene(Context& ctx);

}  // namespace tobbelkin
