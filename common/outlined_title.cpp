#include "common/outlined_title.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look) {
  stroked_text::Options o;
  o.text = text;
  o.x = x;
  o.y = y;
  o.font = ctx.font_file;
  o.fontSize = nominalSize + ctx.font_size_offset;
  o.width = wrapWidth(ctx, text, o.font, o.fontSize, width);
  o.align = engine::TextAlign::center;
  o.color = look.fill;
  o.strokeColor = look.outline;
  o.strokeWidth = look.strokeWidth;
  o.parent = &layer;
  return stroked_text::newText(ctx.engine, o);
}

engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double fontSize, double width) {
  engine::TextStyle style;
  style.text = text;
  style.font = ctx.font_file;
  style.fontSize = fontSize;
  style.width = wrapWidth(ctx, text, style.font, fontSize, width);
  style.align = engine::TextAlign::center;
  return ctx.engine.display.newText(layer, style, x, y);
}

}  // namespace tobbelkin
