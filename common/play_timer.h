// The play timer: with a limit set in the parent area, every second of play (any scene but
// the rest scene, never while the app is suspended) is counted against the day's minutes,
// and kept in the save record, so a restart on the same day goes on from where it was. When
// the day's time is used up the app fades to the rest scene; the next day (or a grown-up
// giving more time) brings the menu back.
#pragma once

#include "common/save_record.h"

namespace tobbelkin {

class Context;

// The device's local date and time as the save record keeps dates.
DateTime today(Context& ctx);

inline constexpr const char* kRestScene = "rest";
inline constexpr int kPlayTickMs = 1000;
inline constexpr int kPlaySaveEveryTicks = 15;  // the count is saved every 15 s of play
inline constexpr int kRestFadeMs = 2000;

// Starts counting (once per run, from the boot).
void startPlayTimer(Context& ctx);
// Whether today's play time is used up under the limit in force.
bool playTimeIsUp(Context& ctx);

}  // namespace tobbelkin
