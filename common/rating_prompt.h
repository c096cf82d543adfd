// The rating prompt the main menu offers on each arrival from the third launch on: a
// message, five bobbing stars and three buttons (rate now, do not ask again, not now).
// "Give 5 Stars" leads to the store only through a parental gate, since a child must not
// leave the app with one tap; the prompt counts as answered only once the gate was passed
// and the link opened.
#pragma once

namespace tobbelkin {

class Context;

inline constexpr int kRateCloseDelayMs = 1400;  // after rate or do-not-ask
inline constexpr int kRateUnlockDelayMs = 200;  // after the prompt is gone

// Opens the prompt when it may open. Returns true when it showed nothing.
bool mostrarRate(Context& ctx);

// Whether the prompt is shown in this context.
bool ratingPromptOpen(Context& ctx);

}  // namespace tobbelkin
