#include "common/outlined_title.h"

#include "common/context.h"
#include "engine/core/display.h"

namespace tobbelkin {

stroked_text::StrokedText outlinedTitle(Context& ctx, engine::Group& layer, const std::string& text,
                                        double x, double y, double nominalSize, double width,
                                        const TitleLook& look) {
  stroked_text::Options o;
  o.text = text;
  o.x = x;
  o.y = y;
  o.width = width;
  o.font = ctx.font_file;
  o.fontSize = nominalSize + ctx.font_size_offset;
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
  style.width = width;
  style.align = engine::TextAlign::center;
  return ctx.engine.display.newText(layer, style, x, y);
}

}  // namespace tobbelkin
