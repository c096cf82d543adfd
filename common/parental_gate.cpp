#include "common/parental_gate.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/rating_prompt.h"
#include "engine/core/display.h"
#include "engine/core/random.h"

namespace tobbelkin {

namespace {

constexpr double kPanelWidth = 500, kPanelHeight = 300;
constexpr double kKeyWidth = 76, kKeyHeight = 54, kKeyStep = 88;
constexpr double kBoxSize = 50;
constexpr int kAnswerDigits = 2;

// The open gate, one per context at most.
struct GateState {
  engine::Ref<engine::Group> layer;
  GateQuestion question;
  std::string typed;
  std::array<engine::Ref<engine::Text>, kAnswerDigits> boxes;
  bool answered = false;  // the second digit is in: the keys take no more
  bool open() const { return layer.get() != nullptr; }
};

void closeGate(Context& ctx) {
  auto& state = ctx.perRun<GateState>();
  if (auto* layer = state.layer.get()) layer->removeSelf();
  state.layer.reset();
  // Registered, like the prompt's delays: a scene entered meanwhile keeps its own lock.
  ctx.table_timers.push_back(ctx.engine.timers.after(200, [&ctx](const engine::TimerEvent&) {
    // One dialog at a time: the prompt beneath, still shown, keeps the lock.
    if (!ctx.perRun<GateState>().open() && !ratingPromptOpen(ctx)) ctx.game.pause = false;
  }));
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A digit typed: shown in its box; with the second one the answer is judged.
void typeDigit(Context& ctx, int digit, const std::shared_ptr<std::function<void()>>& passed) {
  auto& state = ctx.perRun<GateState>();
  if (!state.open() || state.answered) return;
  const size_t at = state.typed.size();
  state.typed += static_cast<char>('0' + digit);
  if (auto* box = state.boxes[at].get()) box->setText(std::string(1, state.typed.back()));
  if (state.typed.size() < kAnswerDigits) return;
  state.answered = true;
  if (std::stoi(state.typed) == state.question.answer()) {
    auto action = *passed;
    closeGate(ctx);
    if (action) action();
    return;
  }
  // One try: the wrong answer is shown in red a moment, then the gate closes.
  for (auto& box : state.boxes)
    if (auto* t = box.get()) t->setFillColor(engine::Color::rgb(230, 60, 60));
  engine::Ref<engine::Group> layer = state.layer;
  ctx.table_timers.push_back(
      ctx.engine.timers.after(kGateWrongAnswerMs, [&ctx, layer](const engine::TimerEvent&) {
        // Only the gate that was answered: a later opening is left alone.
        if (layer.get() && ctx.perRun<GateState>().layer.get() == layer.get()) closeGate(ctx);
      }));
}

void addAnswerBoxes(Context& ctx, GateState& state, engine::Group& layer, double y) {
  auto& e = ctx.engine;
  for (int i = 0; i < kAnswerDigits; ++i) {
    const double x = ctx.centerX() + (i - 0.5) * (kBoxSize + 10);
    auto box = e.display.newRoundedRect(layer, x, y, kBoxSize, kBoxSize, 8);
    box->setFillColor(engine::Color::rgb(255, 255, 255));
    box->setStroke(ctx.palette.colorBordeSeleccionado, 3);
    // A digit 3 below the box's centre, inside its frame.
    state.boxes[i] = plainLabel(ctx, layer, "", x, y + 3, 40,
                                {.width = kBoxSize - 8, .height = kBoxSize - 8, .maxLines = 1});
    if (auto* t = state.boxes[i].get()) t->setFillColor(ctx.palette.colorLetraTituloBorde);
  }
}

// Ten keys in two rows: 1 to 5, then 6 to 9 and 0.
void addKeypad(Context& ctx, engine::Group& layer, double topRowY,
               const std::shared_ptr<std::function<void()>>& passed) {
  auto& e = ctx.engine;
  for (int i = 0; i < 10; ++i) {
    const int digit = (i + 1) % 10;
    const double x = ctx.centerX() + (i % 5 - 2) * kKeyStep;
    const double y = topRowY + (i / 5) * (kKeyHeight + 11);
    auto key = e.display.newRoundedRect(layer, x, y, kKeyWidth, kKeyHeight, 12);
    key->setFillColor(engine::Color::rgb(102, 102, 102));
    key->setStroke({1, 1, 1, 1}, 3);
    plainLabel(ctx, layer, std::string(1, static_cast<char>('0' + digit)), x, y + 4, 40,
               {.width = kKeyWidth - 8, .height = kKeyHeight - 10, .maxLines = 1});
    key->addTapListener([&ctx, digit, passed](const engine::TapEvent&) {
      typeDigit(ctx, digit, passed);
      return true;
    });
  }
}

}  // namespace

GateQuestion drawGateQuestion(engine::Random& random) {
  GateQuestion q;
  q.product = random.random(0, 1) == 1;
  if (q.product) {
    // 2 x 5 = 10 is the least with two digits.
    q.a = random.random(2, 9);
    q.b = random.random(std::max(2, (10 + q.a - 1) / q.a), 9);
  } else {
    q.a = random.random(2, 9);
    q.b = random.random(std::max(2, 10 - q.a), 9);
  }
  return q;
}

std::string gateQuestionText(const Context& ctx, const GateQuestion& question) {
  const auto word = [&ctx](int n) { return ctx.L("GATE_" + std::to_string(n)); };
  std::string text = ctx.L(question.product ? "GATE_TIMES" : "GATE_PLUS");
  replaceAll(text, "{a}", word(question.a));
  replaceAll(text, "{b}", word(question.b));
  return text;
}

bool parentalGateOpen(Context& ctx) {
  return ctx.perRun<GateState>().open();
}

const GateQuestion* parentalGateQuestion(Context& ctx) {
  auto& state = ctx.perRun<GateState>();
  return state.open() ? &state.question : nullptr;
}

void openParentalGate(Context& ctx, std::function<void()> onPassed) {
  auto& state = ctx.perRun<GateState>();
  if (state.open() || !ctx.interfaz_group) return;
  auto& e = ctx.engine;
  const double cx = ctx.centerX(), cy = ctx.centerY();
  ctx.game.pause = true;
  state = GateState{};
  state.question = drawGateQuestion(e.random);
  state.layer = e.display.newGroup(*ctx.interfaz_group);
  auto& layer = *state.layer;
  layer.holdsTouches = true;

  // The panel takes every tap, so nothing beneath acts while the gate is open.
  auto panel = ctx.common.texturedPanel(layer, cx, cy, kPanelWidth, kPanelHeight,
                                        ctx.palette.colorBordeSeleccionado);
  panel->addTapListener([](const engine::TapEvent&) { return true; });
  // Between the panel's top and the answer boxes.
  outlinedTitle(ctx, layer, gateQuestionText(ctx, state.question), cx, cy - 100, 44,
                {.width = 440, .height = 76, .maxLines = 2},
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde});
  addAnswerBoxes(ctx, state, layer, cy - 35);
  auto passed = std::make_shared<std::function<void()>>(std::move(onPassed));
  addKeypad(ctx, layer, cy + 30, passed);

  auto close = e.display.newImage(layer, "assets/img/cerrar.png", cx + kPanelWidth / 2 - 11,
                                  cy - kPanelHeight / 2 + 11);
  close->xScale = close->yScale = 0.2;
  close->addTapListener([&ctx](const engine::TapEvent&) {
    closeGate(ctx);
    return true;
  });
}

}  // namespace tobbelkin
