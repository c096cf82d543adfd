#include "common/parental_gate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "common/context.h"
#include "common/outlined_title.h"
#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/core/random.h"

namespace tobbelkin {

namespace {

constexpr double kPanelWidth = 560, kPanelHeight = 330;
constexpr double kKeyWidth = 74, kKeyHeight = 60, kKeyStepX = 84, kKeyStepY = 70;
constexpr double kBoxSize = 50;
constexpr int kBeside = -1;  // a press on the dimmer, beside the panel
constexpr int kPanel = -2;   // a press on the panel between the keys

const engine::Color kKeyGrey = engine::Color::rgb(102, 102, 102);
const engine::Color kWrongRed = engine::Color::rgb(230, 60, 60);

// A finger on the gate: where and when it went down, and whether it may still type.
struct Press {
  int key = kPanel;
  int64_t time = 0;
  double x = 0, y = 0;
  bool spoiled = false;  // slid away, or another finger came down meanwhile
};

// The open gate, one per context at most.
struct GateState {
  engine::Ref<engine::Group> layer;
  GateQuestion question;
  std::string typed;
  std::array<engine::Ref<engine::Text>, kGateAnswerDigits> boxes;
  int wrong = 0;
  bool judging = false;   // a wrong answer is shown: the keys wait
  bool tooLong = false;   // a digit came past the boxes: OK counts the answer wrong
  std::map<int, Press> presses;  // by finger
  std::function<void(GateOutcome)> onDone;
  // Every finger counts while the gate is open (a palm must be seen as one), as it did
  // not beneath it.
  bool multitouchBefore = false;
  bool open() const { return layer.get() != nullptr; }
};

GateState& gateOf(Context& ctx) {
  return ctx.perRun<GateState>();
}

void finish(Context& ctx, GateOutcome outcome) {
  auto& state = gateOf(ctx);
  if (!state.open()) return;
  state.layer->removeSelf();
  ctx.engine.input.setMultitouch(state.multitouchBefore);
  auto done = std::move(state.onDone);
  state = GateState{};
  if (done) done(outcome);
}

void showTyped(GateState& state, engine::Color color) {
  for (size_t i = 0; i < state.boxes.size(); ++i) {
    if (auto* box = state.boxes[i].get()) {
      box->setText(i < state.typed.size() ? std::string(1, state.typed[i]) : "");
      box->setFillColor(color);
    }
  }
}

void judge(Context& ctx) {
  auto& state = gateOf(ctx);
  if (!state.tooLong && state.typed.size() == kGateAnswerDigits &&
      std::stoi(state.typed) == state.question.answer()) {
    finish(ctx, GateOutcome::passed);
    return;
  }
  // Wrong (or not all typed): shown in red a moment, then cleared for the next try, or
  // after the last try the gate closes.
  ++state.wrong;
  state.judging = true;
  showTyped(state, kWrongRed);
  engine::Ref<engine::Group> layer = state.layer;
  ctx.engine.timers.after(kGateWrongAnswerMs, [&ctx, layer](const engine::TimerEvent&) {
    auto& now = gateOf(ctx);
    // Only the gate that was answered: a later opening is left alone.
    if (!layer.get() || now.layer.get() != layer.get()) return;
    if (now.wrong >= kGateTries) {
      finish(ctx, GateOutcome::failed);
      return;
    }
    now.judging = false;
    now.tooLong = false;
    now.typed.clear();
    showTyped(now, ctx.palette.colorLetraTituloBorde);
  });
}

void pressKey(Context& ctx, int key) {
  auto& state = gateOf(ctx);
  if (state.judging) return;
  if (key == kGateOkKey) {
    judge(ctx);
  } else if (key == kGateDeleteKey) {
    // The whole answer goes, not its last digit: a sweep over "a b delete c" would
    // otherwise type "a c", two keys that are no neighbours.
    state.typed.clear();
    state.tooLong = false;
  } else if (state.typed.size() < kGateAnswerDigits) {
    state.typed += static_cast<char>('0' + key);
  } else {
    // A digit past the boxes: a grown-up stops at two, a child drumming on the keys does
    // not. The answer shows red and OK counts it wrong, until delete clears it.
    state.tooLong = true;
  }
  auto& now = gateOf(ctx);
  if (now.open() && !now.judging)
    showTyped(now, now.tooLong ? kWrongRed : ctx.palette.colorLetraTituloBorde);
}

// Every touch on the gate comes here, whatever part of it lies under the finger.
bool onTouch(Context& ctx, int part, const engine::TouchEvent& e) {
  auto& state = gateOf(ctx);
  if (!state.open()) return true;
  switch (e.phase) {
    case engine::Phase::began: {
      // A second finger down spoils every press: a palm, or a child beside the grown-up.
      const bool crowded = !state.presses.empty();
      for (auto& [id, press] : state.presses) press.spoiled = true;
      state.presses[e.id] = {part, e.time, e.x, e.y, crowded};
      break;
    }
    case engine::Phase::moved: {
      auto it = state.presses.find(e.id);
      if (it != state.presses.end() &&
          engine::lengthOf(e.x - it->second.x, e.y - it->second.y) > engine::Input::kTapTolerance)
        it->second.spoiled = true;
      break;
    }
    case engine::Phase::ended: {
      auto it = state.presses.find(e.id);
      if (it == state.presses.end()) break;
      const Press press = it->second;
      state.presses.erase(it);
      const bool lifted = !press.spoiled && press.key == part && e.time - press.time <= kGateTapMs &&
                          engine::lengthOf(e.x - press.x, e.y - press.y) <= engine::Input::kTapTolerance;
      if (!lifted) break;
      if (part >= 0) {
        pressKey(ctx, part);
      } else if (part == kBeside) {
        finish(ctx, GateOutcome::cancelled);
      }
      break;
    }
    case engine::Phase::cancelled:
      state.presses.erase(e.id);
      break;
  }
  return true;  // nothing beneath the gate takes a touch
}

template <class Shape>
void listen(Context& ctx, Shape& shape, int part) {
  shape.addTouchListener([&ctx, part](const engine::TouchEvent& e) { return onTouch(ctx, part, e); });
  shape.addTapListener([](const engine::TapEvent&) { return true; });
}

double keypadTop(const Context& ctx) {
  return ctx.centerY() + 35;
}

void addAnswerBoxes(Context& ctx, GateState& state, engine::Group& layer, double y) {
  auto& e = ctx.engine;
  for (int i = 0; i < kGateAnswerDigits; ++i) {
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

// The delete key's face: a left-pointing tag with a cross, drawn, so it needs no glyph.
void deleteFace(Context& ctx, engine::Group& layer, double x, double y) {
  auto& d = ctx.engine.display;
  auto tag = d.newPolygon(layer, x, y, {{-24, 0}, {-10, -15}, {22, -15}, {22, 15}, {-10, 15}});
  tag->setFillColor(engine::Color::rgb(255, 255, 255));
  for (double s : {-1.0, 1.0}) {
    auto bar = d.newLine(layer, {{x - 3, y - 7 * s}, {x + 11, y + 7 * s}}, 4);
    bar->setStrokeColor(kKeyGrey);
  }
}

void addKeypad(Context& ctx, engine::Group& layer) {
  auto& e = ctx.engine;
  for (int key = 0; key <= kGateOkKey; ++key) {
    const GatePoint at = parentalGateKey(ctx, key);
    auto face = e.display.newRoundedRect(layer, at.x, at.y, kKeyWidth, kKeyHeight, 12);
    face->setFillColor(key == kGateOkKey ? engine::Color::rgb(110, 190, 60) : kKeyGrey);
    face->setStroke({1, 1, 1, 1}, 3);
    listen(ctx, *face, key);
    if (key == kGateOkKey) {
      auto ok = e.display.newImage(layer, "assets/img/ok.png", at.x, at.y);
      ok->xScale = ok->yScale = 0.2;
    } else if (key == kGateDeleteKey) {
      deleteFace(ctx, layer, at.x, at.y);
    } else {
      plainLabel(ctx, layer, std::string(1, static_cast<char>('0' + key)), at.x, at.y + 4, 40,
                 {.width = kKeyWidth - 8, .height = kKeyHeight - 10, .maxLines = 1});
    }
  }
}

}  // namespace

GatePoint parentalGateKey(const Context& ctx, int key) {
  const GateKeySlot slot = gateKeySlot(key);
  return {ctx.centerX() + (slot.column - (kGateColumns - 1) / 2.0) * kKeyStepX,
          keypadTop(ctx) + slot.row * kKeyStepY};
}

GatePoint parentalGateCloseIcon(const Context& ctx) {
  return {ctx.centerX() + kPanelWidth / 2 - 11, ctx.centerY() - kPanelHeight / 2 + 11};
}

bool parentalGateOpen(Context& ctx) {
  return gateOf(ctx).open();
}

const GateQuestion* parentalGateQuestion(Context& ctx) {
  auto& state = gateOf(ctx);
  return state.open() ? &state.question : nullptr;
}

void closeParentalGate(Context& ctx) {
  finish(ctx, GateOutcome::cancelled);
}

namespace {

// Every question the gate may ask, in words (a line break falls differently in each, so
// no shorter list is sure to hold the one that needs the smallest size).
std::vector<std::string> everyQuestion(Context& ctx) {
  std::vector<std::string> texts;
  const auto lookup = [&ctx](const std::string& k) { return ctx.L(k); };
  for (int answer = 10; answer <= 99; ++answer) {
    if (!isGateAnswer(answer)) continue;
    for (const GateQuestion& q : gateQuestionsFor(answer)) texts.push_back(gateQuestionText(lookup, q));
  }
  return texts;
}

}  // namespace

bool openParentalGate(Context& ctx, std::function<void(GateOutcome)> onDone) {
  auto& state = gateOf(ctx);
  if (state.open()) return false;
  auto& e = ctx.engine;
  const double cx = ctx.centerX(), cy = ctx.centerY();
  state = GateState{};
  state.onDone = std::move(onDone);
  state.question = drawGateQuestion(e.random);
  state.multitouchBefore = e.input.multitouch();
  e.input.setMultitouch(true);
  // On the stage above every layer, the scene's own pop-ups included.
  state.layer = e.display.newGroup(e.stage());
  state.layer->toFront();
  auto& layer = *state.layer;
  layer.holdsTouches = true;

  // The dimmer takes every touch, so nothing beneath acts while the gate is open.
  auto dim = ctx.common.dimmer(layer);
  listen(ctx, *dim, kBeside);
  auto panel = ctx.common.texturedPanel(layer, cx, cy, kPanelWidth, kPanelHeight,
                                        ctx.palette.colorBordeSeleccionado);
  listen(ctx, *panel, kPanel);
  const std::string text = gateQuestionText([&ctx](const std::string& k) { return ctx.L(k); },
                                            state.question);
  ctx.common.printdebug("gate: " + text);
  // Between the panel's top and the answer boxes, at the one size at which every question
  // fits, so it does not jump between one small line and two large ones.
  const TextBox box{.width = 500, .height = 80, .maxLines = 2};
  const TitleLook look{ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde};
  outlinedTitleAt(ctx, layer, text, cx, cy - 108,
                  steadyTitleSize(ctx, everyQuestion(ctx), 44, box, look), box, look);
  addAnswerBoxes(ctx, state, layer, cy - 38);
  addKeypad(ctx, layer);

  const GatePoint corner = parentalGateCloseIcon(ctx);
  auto close = e.display.newImage(layer, "assets/img/cerrar.png", corner.x, corner.y);
  close->xScale = close->yScale = 0.2;
  listen(ctx, *close, kBeside);  // a lifted tap on it cancels, as beside the panel
  return true;
}

}  // namespace tobbelkin
