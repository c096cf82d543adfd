#include "common/stroked_text.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"

namespace tobbelkin::stroked_text {

// What the container carries: its text, the text's outline width and its current text.
struct StrokedText::State {
  engine::Ref<engine::Snapshot> container;
  engine::Ref<engine::Text> unstroked;
  std::string text;
  double width = 0, strokeWidth = 0;
  std::optional<double> height;

  // Wide and tall enough that nothing of the outlined text is cut: at least the wrapping
  // width, and without a given height the larger of twice the text's height and the width.
  engine::Size containerSize() const {
    const engine::Text* main = unstroked.get();
    const engine::Size text = main ? main->size() : engine::Size{};
    const double innerWidth = std::max(text.width, width);
    const double innerHeight = height ? *height : std::max(2 * text.height, innerWidth);
    return {innerWidth + 2 * strokeWidth, innerHeight + 2 * strokeWidth};
  }

  void update(const std::string& newText) {
    if (auto* main = unstroked.get()) main->setText(newText);
    text = newText;
    auto* snapshot = container.get();
    if (!snapshot) return;
    const engine::Size size = containerSize();
    if (size == snapshot->size()) {
      snapshot->invalidate();
    } else {
      snapshot->resize(size);
    }
  }
};

engine::Snapshot* StrokedText::operator->() const {
  engine::Snapshot* container = get();
  assert(container && "outlined text used after its container was removed");
  return container;
}

const std::string& StrokedText::text() const {
  static const std::string kNone;
  return state_ ? state_->text : kNone;
}

void StrokedText::setText(const std::string& text) {
  if (state_) state_->update(text);
}

engine::Ref<engine::Text> StrokedText::unstroked() const {
  return state_ ? state_->unstroked : engine::Ref<engine::Text>();
}

namespace {

// After a suspension the renderer's textures may be gone: render every live outlined
// text again. The listener keeps the state for as long as the container lives (callers
// may drop the handle) and unhooks itself once the container was removed.
void rerenderOnSystemEvents(engine::Input& input, std::shared_ptr<StrokedText::State> state) {
  auto id = std::make_shared<engine::ListenerId>();
  *id = input.addSystemListener([state = std::move(state), id, &input](engine::SystemEvent) {
    if (!state->container) {
      input.removeListener(*id);
      return;
    }
    state->update(state->text);
  });
}

}  // namespace

StrokedText newText(engine::Engine& engine, Options options) {
  assert(options.parent && "stroked_text::newText needs a parent");
  auto state = std::make_shared<StrokedText::State>();
  state->strokeWidth = std::max(0.0, options.strokeWidth);
  state->width = options.width;
  state->height = options.height;
  state->text = options.text;

  engine::TextStyle style;
  style.text = options.text;
  style.font = options.font;
  style.fontSize = options.fontSize;
  style.width = options.width;
  style.height = options.fitHeight;
  style.maxLines = options.maxLines;
  style.maxFontSize = options.maxFontSize;
  style.align = options.align;
  auto main = engine.display.make<engine::Text>(style);
  main->setFillColor(options.color);
  main->setStroke(options.strokeColor, state->strokeWidth);
  state->unstroked = main;
  auto container = engine.display.make<engine::Snapshot>(state->containerSize().width,
                                                         state->containerSize().height);
  container->group().insert(std::move(main));
  container->x = options.x;
  container->y = options.y;
  state->container = container;
  rerenderOnSystemEvents(engine.input, state);

  StrokedText result(state);
  result.raw = options.parent->insert(std::move(container));
  result.subgrupo = result.raw;
  return result;
}

}  // namespace tobbelkin::stroked_text
