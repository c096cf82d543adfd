// A parental gate: a small panel that asks a grown-up to hold a button for three seconds
// before the app opens a link out of itself. A child's tap, or a finger lifted early,
// does nothing.
#pragma once

#include <functional>

namespace tobbelkin {

class Context;

inline constexpr int kGateHoldMs = 3000;

// Opens the gate in interfaz_group, above everything. `onPassed` runs once, when the hold
// is complete; the gate then closes. The close icon closes it without passing. While the
// gate is open it holds game.pause, and releases it 200 ms after it closes.
void openParentalGate(Context& ctx, std::function<void()> onPassed);

// Whether a gate is open in this context.
bool parentalGateOpen(Context& ctx);

}  // namespace tobbelkin
