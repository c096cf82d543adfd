#include "common/outlined_title.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "common/context.h"
#include "engine/core/display.h"
#include "engine/core/metrics.h"

namespace tobbelkin {

namespace {

// The wrapping width, widened where needed so that no word is cut in two: the app's fonts
// are wider than the widths the layouts were drawn for ("GAMES", "OFF").
double wrapWidth(Context& ctx, const std::string& text, const std::string& font, double size,
                 double width) {
  if (width <= 0) return width;
  engine::TextStyle word;
  word.font = font;
  word.fontSize = size;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    word.text = text.substr(start, end - start);
    if (!word.text.empty()) {
      width = std::max(width, std::ceil(ctx.engine.display.metrics().textSize(word).width) + 2);
    }
    start = end + 1;
  }
  return width;
}

// The largest size, up to `size`, at which `text` wraps at `width` with no word cut and in
// at most `maxLines` lines; the steps stop at a third of the size, still readable.
double fittingSize(Context& ctx, const std::string& text, const std::string& font, double size,
                   double width, int maxLines) {
  engine::Metrics& metrics = ctx.engine.display.metrics();
  engine::TextStyle style;
  style.text = text;
  style.font = font;
  style.width = width;
  const double smallest = size / 3;
  for (; size > smallest; size *= 0.92) {
    style.fontSize = size;
    engine::TextStyle line = style;
    line.text = "Ag";
    line.width = 0;
    const double lineHeight = metrics.textSize(line).height;
    const bool wordsFit = wrapWidth(ctx, text, font, size, width) <= width;
    if (wordsFit && metrics.textSize(style).height <= lineHeight * (maxLines + 0.5)) break;
  }
  return std::max(size, smallest);
}

// The size and wrapping width of a text: with `maxLines` it shrinks into its width,
// without it the width grows to its widest word.
std::pair<double, double> sizeAndWidth(Context& ctx, const std::string& text,
                                       const std::string& font, double size, double width,
                                       int maxLines) {
  if (maxLines > 0 && width > 0) {
    return {fittingSize(ctx, text, font, size, width, maxLines), width};
  }
  return {size, wrapWidth(ctx, text, font, size, width)};
}

}  // namespace

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look, int maxLines) {
  stroked_text::Options o;
  o.text = text;
  o.x = x;
  o.y = y;
  o.font = ctx.font_file;
  std::tie(o.fontSize, o.width) =
      sizeAndWidth(ctx, text, o.font, nominalSize + ctx.font_size_offset, width, maxLines);
  o.align = engine::TextAlign::center;
  o.color = look.fill;
  o.strokeColor = look.outline;
  o.strokeWidth = look.strokeWidth;
  o.parent = &layer;
  return stroked_text::newText(ctx.engine, o);
}

engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double fontSize, double width,
                                     int maxLines) {
  engine::TextStyle style;
  style.text = text;
  style.font = ctx.font_file;
  std::tie(style.fontSize, style.width) =
      sizeAndWidth(ctx, text, style.font, fontSize, width, maxLines);
  style.align = engine::TextAlign::center;
  return ctx.engine.display.newText(layer, style, x, y);
}

}  // namespace tobbelkin
