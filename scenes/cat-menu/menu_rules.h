// The main menu's rules that need no engine: how far a landscape layer moves per tick,
// where a layer that left the screen comes back, and when snow falls.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace tobbelkin::cat_menu {

inline constexpr int kScrollTickMs = 32;
inline constexpr double kScrollUnitsPerTick = 3;
// A layer whose right edge passes this x has left the screen and wraps.
inline constexpr double kWrapLimit = -1.6 * 720;
// Snow falls from this day of the year on (1 December, or 30 November in a leap year).
inline constexpr int kSnowFromYearDay = 335;

// Units a layer of speed factor `scroll` moves left per tick: 3 x scroll, halves up.
int scrollStep(double scroll);

// How a layer that left the screen on the left comes back, by its `name`.
enum class WrapRule { none, fondo, nube, flor, pajaro };
WrapRule wrapRuleFor(std::string_view name);

// The new x of a layer whose right edge is at `x`, or nothing when it does not wrap yet
// (or never). `random(a, b)` draws a whole number in [a, b].
std::optional<double> wrappedX(WrapRule rule, double x, double width, double separacion,
                               const std::function<int(int, int)>& random);

bool snowFalls(int yearDay);

}  // namespace tobbelkin::cat_menu
