// Outlined text: a text whose glyph outlines are stroked in the outline colour under its
// fill, laid out in its box like any text, inside one render-to-texture container, so it
// costs one picture per frame and moves, turns and fades as one piece.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/group.h"
#include "engine/core/ref.h"
#include "engine/core/snapshot.h"
#include "engine/core/text.h"

namespace engine {
class Engine;
}

namespace tobbelkin::stroked_text {

struct Options {
  std::string text;
  double x = 0, y = 0;           // where the centre of the result goes, in the parent's units
  double width = 0;              // wrapping width (0: one line); also the least container width
  std::optional<double> height;  // container height; never given to the text
  // The text's box beyond its width (see engine::TextStyle): its height and most lines,
  // which it shrinks to fit, and the size it may grow to while it fits.
  double fitHeight = 0;
  int maxLines = 0;
  double maxFontSize = 0;
  std::string font;                                     // font file
  double fontSize = engine::TextStyle{}.fontSize;       // the platform's default size
  engine::TextAlign align = engine::TextStyle{}.align;  // the platform's default alignment
  engine::Color color{1, 1, 1, 1};                      // the fill
  engine::Color strokeColor{0, 0, 0, 0.75};             // the outline
  double strokeWidth = 2;                               // outline thickness in units
  engine::Group* parent = nullptr;                      // required
};

// What the builder returns: a handle that behaves like one text. Position, scale, rotation,
// alpha and tweens go to the container (`raw`, also `subgrupo`: remove that to remove the
// text). Copies of the handle share one outlined text.
class StrokedText {
 public:
  struct State;

  StrokedText() = default;
  explicit StrokedText(std::shared_ptr<State> state) : state_(std::move(state)) {}

  engine::Ref<engine::Snapshot> raw;
  engine::Ref<engine::Snapshot> subgrupo;

  // The container, or nullptr once it was removed.
  engine::Snapshot* get() const { return raw.get(); }
  engine::Snapshot* operator->() const;
  explicit operator bool() const { return get() != nullptr; }

  const std::string& text() const;
  // Re-texts the text, laid out again in its box, and renders the container again (also
  // when the text is the same).
  void setText(const std::string& text);

  // The text itself (fill and outline), inside the container.
  engine::Ref<engine::Text> unstroked() const;
  engine::Ref<engine::Text> textObject() const { return unstroked(); }

 private:
  std::shared_ptr<State> state_;
};

// Builds an outlined text into `options.parent`.
StrokedText newText(engine::Engine& engine, Options options);

}  // namespace tobbelkin::stroked_text
