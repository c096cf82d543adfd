#include "engine/core/text_fit.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Half a hundredth of a unit: layouts round their extents.
constexpr double kSlack = 0.005;
// Halvings of the size range: 8 steps find the size to within a four-hundredth of it.
constexpr int kSearchSteps = 8;

// The box is centred on the laid-out text: its lines and their ink (accents and marks
// may reach beyond the lines) must lie inside it.
bool fits(const TextStyle& style, const MeasuredText& m) {
  const TextLayout& l = m.layout;
  if (m.widest > style.width + kSlack) return false;
  if (style.maxLines > 0 && l.lines > style.maxLines) return false;
  const double left = (l.size.width - style.width) / 2;
  if (!l.ink.isEmpty() &&
      (l.ink.xMin < left - kSlack || l.ink.xMax > left + style.width + kSlack))
    return false;
  if (style.height <= 0) return true;
  const double top = (l.size.height - style.height) / 2;
  if (l.size.height > style.height + kSlack) return false;
  return l.ink.isEmpty() ||
         (l.ink.yMin >= top - kSlack && l.ink.yMax <= top + style.height + kSlack);
}

// The largest size up to `largest` at which the text fits, or nothing when it does not
// fit even at the smallest.
std::optional<MeasuredText> largestFitting(const TextStyle& style, const MeasureAt& measureAt,
                                           double largest) {
  MeasuredText best = measureAt(largest);
  if (fits(style, best)) return best;
  double low = largest * kSmallestFit, high = largest;
  best = measureAt(low);
  if (!fits(style, best)) return std::nullopt;
  for (int i = 0; i < kSearchSteps; ++i) {
    const double mid = (low + high) / 2;
    MeasuredText m = measureAt(mid);
    if (fits(style, m)) {
      low = mid;
      best = std::move(m);
    } else {
      high = mid;
    }
  }
  return best;
}

}  // namespace

TextLayout fitText(const TextStyle& style, const MeasureAt& measureAt) {
  if (style.width <= 0 || style.text.empty()) return measureAt(style.fontSize).layout;
  const double largest = style.boxed() ? std::max(style.fontSize, style.maxFontSize) : style.fontSize;
  const std::optional<MeasuredText> best = largestFitting(style, measureAt, largest);
  if (!best) return measureAt(largest * kSmallestFit).layout;
  // In a box, a line fewer, when it costs little size, leaves no last line of a lone
  // word or character ("る" under "★5をつけ").
  if (style.boxed() && best->layout.lines > 1) {
    TextStyle fewer = style;
    fewer.maxLines = best->layout.lines - 1;
    const std::optional<MeasuredText> tighter = largestFitting(fewer, measureAt, largest);
    if (tighter && tighter->layout.fontSize >= kFewerLinesAt * best->layout.fontSize)
      return tighter->layout;
  }
  return best->layout;
}

}  // namespace engine
