// A text label: one line, or wrapped at a width, in a font file from the resources.
#pragma once

#include <string>

#include "engine/core/display_object.h"

namespace engine {

class Metrics;

enum class TextAlign { left, center, right };
TextAlign textAlignFromName(const std::string& name);  // "left", "center", "right"

struct TextStyle {
  std::string text{};
  std::string font{};  // font file in the resources, e.g. "fuente.ttf"
  double fontSize = 20;
  double width = 0;  // 0: one line; else wrap at this width
  TextAlign align = TextAlign::left;
  bool operator==(const TextStyle&) const = default;
};

class Text : public DisplayObject {
 public:
  // `metrics` measures the text; without one the size stays 0 x 0.
  Text(TextStyle style, Metrics* metrics);
  const TextStyle& style() const { return style_; }
  const std::string& text() const { return style_.text; }
  Color color() const { return color_; }
  void setText(std::string text);
  void setStyle(TextStyle style);
  void setFillColor(Color color);
  Size size() const override { return size_; }

 private:
  void measure();
  TextStyle style_;
  Metrics* metrics_;
  Color color_{1, 1, 1, 1};
  Size size_;
};

}  // namespace engine
