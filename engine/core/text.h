// A text label: one line at its size, or laid out in a box that it wraps and shrinks to
// fit, in a font file from the resources, optionally outlined.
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
  // 0: one line at fontSize. Else the text wraps within this width (between words, and
  // between the characters of Chinese, Japanese and Korean), and shrinks until no line
  // is wider than the width.
  double width = 0;
  // With a width: the box's height (0: any) and the most lines (0: any; 1 keeps one line);
  // the text shrinks until it fits them.
  double height = 0;
  int maxLines = 0;
  // With a width and a height or a line limit, the text grows from fontSize up to this
  // size (0: fontSize) while it still fits.
  double maxFontSize = 0;
  TextAlign align = TextAlign::left;
  double strokeWidth = 0;  // an outline this thick around the glyphs, inside the box
  bool operator==(const TextStyle&) const = default;

  // Whether the box bounds the text's height, so that fitting may also make it larger.
  bool boxed() const { return width > 0 && (height > 0 || maxLines > 0); }
};

// A text as laid out: its size in content units (a wrapped text is as wide as its box,
// so the alignment holds inside it), the font size fitting chose, the lines, and the
// ink extents (outline included) within the [0, size] rectangle's frame.
struct TextLayout {
  Size size;
  double fontSize = 0;
  int lines = 0;
  Bounds ink = Bounds::empty();
  bool operator==(const TextLayout&) const = default;
};

class Text : public DisplayObject {
 public:
  // `metrics` lays the text out; without one the size stays 0 x 0.
  Text(TextStyle style, Metrics* metrics);
  const TextStyle& style() const { return style_; }
  const std::string& text() const { return style_.text; }
  const TextLayout& layout() const { return layout_; }
  Color color() const { return color_; }
  Color strokeColor() const { return strokeColor_; }
  // A new text or style is laid out again in the same box.
  void setText(std::string text);
  void setStyle(TextStyle style);
  void setFillColor(Color color);
  void setStroke(Color color, double width);
  Size size() const override { return layout_.size; }
  // The ink extents in the object's own frame (origin at the anchor point).
  Bounds inkBounds() const;

 private:
  void measure();
  TextStyle style_;
  Metrics* metrics_;
  Color color_{1, 1, 1, 1};
  Color strokeColor_{0, 0, 0, 1};
  TextLayout layout_;
};

}  // namespace engine
