// Outlined text: a text ringed by offset copies of itself in the outline colour, all
// rendered once into one render-to-texture container, so it costs one picture per frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  std::optional<double> height;  // container height; never given to the text layers
  std::string font;              // font file of every layer
  double fontSize = engine::TextStyle{}.fontSize;       // the platform's default size
  engine::TextAlign align = engine::TextStyle{}.align;  // the platform's default alignment
  engine::Color color{1, 1, 1, 1};                      // the main text
  engine::Color strokeColor{0, 0, 0, 0.75};             // the outline copies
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
  // Re-texts the main text and every copy, in the order of `strokes`, and renders the
  // container again (also when the text is the same).
  void setText(const std::string& text);

  const std::vector<engine::Ref<engine::Text>>& strokes() const;
  engine::Ref<engine::Text> unstroked() const;
  engine::Ref<engine::Text> textObject() const { return unstroked(); }

 private:
  std::shared_ptr<State> state_;
};

// Builds an outlined text into `options.parent`.
StrokedText newText(engine::Engine& engine, Options options);

}  // namespace tobbelkin::stroked_text
