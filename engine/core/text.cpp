/*
 * Keeps a cached layout in step with the label's style: text, style and outline width changes go
 * through measure(), which asks the metrics for a new layout, while size() and inkBounds() only
 * read the cached one.
 */
#include "engine/core/text.h"

#include "engine/core/metrics.h"

namespace engine {

TextAlign textAlignFromName(const std::string& name) {
  if (name == "center") return TextAlign::center;
  if (name == "right") return TextAlign::right;
  return TextAlign::left;
}

Text::Text(TextStyle style, Metrics* metrics)
    : DisplayObject(Kind::Text), style_(std::move(style)), metrics_(metrics) {
  measure();
}

void Text::setText(std::string text) {
  if (text == style_.text) return;
  style_.text = std::move(text);
  measure();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
  measure();
}

void Text::setFillColor(Color color) {
  color_ = color;
  touchRevision();
}

void Text::setStroke(Color color, double width) {
  strokeColor_ = color;
  // The metrics never see the colour, so a colour change alone needs no new layout.
  if (style_.strokeWidth == width) {
    touchRevision();
    return;
  }
  style_.strokeWidth = width;
  measure();
}

Bounds Text::inkBounds() const {
  if (layout_.ink.isEmpty()) return layout_.ink;
  // A 100 x 20 layout with both anchors at 0.5 gives -50 and -10, so ink from 2 to 98 becomes -48
  // to 48.
  const double left = -anchorX * layout_.size.width, top = -anchorY * layout_.size.height;
  return {layout_.ink.xMin + left, layout_.ink.yMin + top, layout_.ink.xMax + left,
          layout_.ink.yMax + top};
}

void Text::measure() {
  if (metrics_) layout_ = metrics_->textLayout(style_);
  touchRevision();
}

}  // namespace engine
