#include "common/stroked_text.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"

namespace tobbelkin::stroked_text {

// What the container carries: its copies, its main text and its current text.
struct StrokedText::State {
  engine::Ref<engine::Snapshot> container;
  std::vector<engine::Ref<engine::Text>> strokes;
  engine::Ref<engine::Text> unstroked;
  std::string text;

  void update(const std::string& newText) {
    if (auto* main = unstroked.get()) main->setText(newText);
    text = newText;
    for (auto& copy : strokes) {
      if (auto* t = copy.get()) t->setText(newText);
    }
    if (auto* snapshot = container.get()) snapshot->invalidate();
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

const std::vector<engine::Ref<engine::Text>>& StrokedText::strokes() const {
  static const std::vector<engine::Ref<engine::Text>> kNone;
  return state_ ? state_->strokes : kNone;
}

engine::Ref<engine::Text> StrokedText::unstroked() const {
  return state_ ? state_->unstroked : engine::Ref<engine::Text>();
}

namespace {

// The ring's step between neighbouring offsets, in units.
constexpr double kRingStep = 1;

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
  const double w = std::max(0.0, options.strokeWidth);
  engine::TextStyle style;  // every layer wraps and aligns alike; the height is not theirs
  style.text = options.text;
  style.font = options.font;
  style.fontSize = options.fontSize;
  style.width = options.width;
  style.align = options.align;

  auto main = engine.display.make<engine::Text>(style);
  main->setFillColor(options.color);
  const double innerWidth = std::max(main->width(), options.width);
  const double innerHeight =
      options.height ? *options.height : std::max(2 * main->height(), innerWidth);
  auto container = engine.display.make<engine::Snapshot>(innerWidth + 2 * w, innerHeight + 2 * w);

  auto state = std::make_shared<StrokedText::State>();
  for (double dx = -w; dx <= w; dx += kRingStep) {
    for (double dy = -w; dy <= w; dy += kRingStep) {
      if (dx == 0 && dy == 0) continue;
      auto copy = engine.display.make<engine::Text>(style);
      copy->x = dx;
      copy->y = dy;
      copy->setFillColor(options.strokeColor);
      state->strokes.push_back(container->group().insert(std::move(copy)));
    }
  }
  // Last, so the main text lies above every copy.
  state->unstroked = container->group().insert(std::move(main));
  state->text = options.text;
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
