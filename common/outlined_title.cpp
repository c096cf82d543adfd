/*
 * Turns a text, a nominal size and a box into a laid-out label, either stroked or plain.
 * languageStyle settles font, sizes and box in one place; outlined() copies that style into the
 * stroked text's options, while plainLabel hands it straight to the display. The variants that
 * take a size with the offset already in it overwrite both sizes afterwards. steadyTitleSize only
 * measures, and its result suits outlinedTitleAt, which adds no offset.
 */
#include "common/outlined_title.h"

#include <algorithm>

#include "common/context.h"
#include "engine/core/display.h"

namespace tobbelkin {

// With an offset of -18, a nominal 44 starts at 26 and may grow back to 44 where the box bounds
// its height; the offset is thus a starting point rather than a fixed reduction.
engine::TextStyle languageStyle(const Context& ctx, const std::string& text, double nominalSize,
                                const TextBox& box) {
  engine::TextStyle style;
  style.text = text;
  style.font = ctx.font_file;
  style.fontSize = nominalSize + ctx.font_size_offset;
  style.maxFontSize = nominalSize;
  style.width = box.width;
  style.height = box.height;
  style.maxLines = box.maxLines;
  style.align = engine::TextAlign::center;
  return style;
}

namespace {

stroked_text::StrokedText outlined(Context& ctx, engine::Group& layer,
                                   const engine::TextStyle& style, double x, double y,
                                   const TitleLook& look) {
  stroked_text::Options o;
  o.text = style.text;
  o.x = x;
  o.y = y;
  o.font = style.font;
  o.fontSize = style.fontSize;
  o.maxFontSize = style.maxFontSize;
  o.width = style.width;
  o.fitHeight = style.height;
  o.maxLines = style.maxLines;
  o.align = style.align;
  o.color = look.fill;
  o.strokeColor = look.outline;
  o.strokeWidth = look.strokeWidth;
  o.parent = &layer;
  return stroked_text::newText(ctx.engine, o);
}

}  // namespace

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, const TextBox& box,
                                        const TitleLook& look) {
  return outlined(ctx, layer, languageStyle(ctx, text, nominalSize, box), x, y, look);
}

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look, int maxLines) {
  return outlinedTitle(ctx, layer, text, x, y, nominalSize, TextBox{width, 0, maxLines}, look);
}

stroked_text::StrokedText outlinedTitleAt(Context& ctx, engine::Group& layer,
                                          const std::string& text, double x, double y,
                                          double fontSize, const TextBox& box,
                                          const TitleLook& look) {
  engine::TextStyle style = languageStyle(ctx, text, fontSize, box);
  // Start and ceiling become the same value: the offset is not applied a second time, and the text
  // can shrink but not grow.
  style.fontSize = style.maxFontSize = fontSize;
  return outlined(ctx, layer, style, x, y, look);
}

double steadyTitleSize(Context& ctx, const std::vector<std::string>& texts, double nominalSize,
                       const TextBox& box, const TitleLook& look) {
  engine::Metrics& metrics = ctx.engine.display.metrics();
  // Each text's fitted size, from the nominal size first and then from the size found: a
  // text given a smaller size may take a line fewer at a smaller size still, so this runs
  // until every text keeps the size (a few rounds; sizes only go down).
  double size = nominalSize;
  // If two texts fit at 40 and 36 in the first round, the second tries both at 36 and stops when
  // neither shrinks. The cap of six ends the loop even if sizes still fall; an empty list returns
  // the nominal size.
  for (int round = 0; round < 6; ++round) {
    double smallest = size;
    for (const std::string& text : texts) {
      engine::TextStyle style = languageStyle(ctx, text, size, box);
      if (round > 0) style.fontSize = style.maxFontSize = size;
      // languageStyle sets no stroke, so it is added here to measure the text with the outline it
      // will be drawn with.
      style.strokeWidth = look.strokeWidth;
      smallest = std::min(smallest, metrics.textLayout(style).fontSize);
    }
    // The first round cannot end the loop, because it measured from the language's starting size
    // with room to grow, not at one fixed size.
    if (round > 0 && smallest >= size) break;
    size = smallest;
  }
  return size;
}

engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double nominalSize, const TextBox& box) {
  return ctx.engine.display.newText(layer, languageStyle(ctx, text, nominalSize, box), x, y);
}

engine::Ref<engine::Text> plainLabel(Context& ctx, engine::Group& layer, const std::string& text,
                                     double x, double y, double fontSize, double width,
                                     int maxLines) {
  engine::TextStyle style = languageStyle(ctx, text, fontSize, {width, 0, maxLines});
  style.fontSize = style.maxFontSize = fontSize;
  return ctx.engine.display.newText(layer, style, x, y);
}

}  // namespace tobbelkin
