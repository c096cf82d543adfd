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

void Text::measure() {
  if (metrics_) size_ = metrics_->textSize(style_);
  touchRevision();
}

}  // namespace engine
