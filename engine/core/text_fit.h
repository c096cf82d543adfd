// Fitting a text to its box, whatever lays it out: the largest font size, up to the size
// asked for (or up to maxFontSize for a text whose box bounds its height), at which no
// line is wider than the box, the lines are no more than asked, and the lines and their
// ink (outline, accents and marks included) lie in the box centred on them. Both the real
// text shaper and the test metrics fit through this.
#pragma once

#include <functional>

#include "engine/core/text.h"

namespace engine {

// A text laid out at one size, wrapped at the style's width: its layout (size and ink
// with the outline included) and its widest line, which is wider than the box when a
// word could not be broken.
struct MeasuredText {
  TextLayout layout;
  double widest = 0;
};
using MeasureAt = std::function<MeasuredText(double fontSize)>;

// The smallest size fitting goes down to, as a fraction of the size asked for: below it a
// child's label would be unreadable anyway, so the text keeps that size and overflows.
inline constexpr double kSmallestFit = 0.25;

// A text in a box that would take several lines takes one fewer when that keeps this
// share of its size.
inline constexpr double kFewerLinesAt = 0.85;

TextLayout fitText(const TextStyle& style, const MeasureAt& measureAt);

}  // namespace engine
