#include "common/parental_gate.h"

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/tweens.h"

namespace tobbelkin {

namespace {

// The open gate, one per context at most.
struct GateState {
  engine::Ref<engine::Group> layer;
  engine::TimerId holdTimer;
  bool open() const { return layer.get() != nullptr; }
};

void closeGate(Context& ctx) {
  auto& state = ctx.perRun<GateState>();
  ctx.engine.timers.cancel(state.holdTimer);
  if (auto* layer = state.layer.get()) layer->removeSelf();
  state.layer.reset();
  // Registered, like the prompt's delays: a scene entered meanwhile keeps its own lock.
  ctx.table_timers.push_back(ctx.engine.timers.after(200, [&ctx](const engine::TimerEvent&) {
    if (!ctx.perRun<GateState>().open()) ctx.game.pause = false;
  }));
}

}  // namespace

bool parentalGateOpen(Context& ctx) {
  return ctx.perRun<GateState>().open();
}

void openParentalGate(Context& ctx, std::function<void()> onPassed) {
  auto& state = ctx.perRun<GateState>();
  if (state.open() || !ctx.interfaz_group) return;
  auto& e = ctx.engine;
  const double cx = ctx.centerX(), cy = ctx.centerY();
  ctx.game.pause = true;
  state.layer = e.display.newGroup(*ctx.interfaz_group);
  auto& layer = *state.layer;

  // Touches reach what lies under the finger at that moment, so a finger that slides past
  // the panel would keep holding: an unseen sheet over the whole screen, beneath the panel,
  // ends the hold wherever the finger moves or lifts. It lets taps through.
  auto sheet = e.display.newRect(
      layer, (ctx.absolute_x0 + ctx.absolute_x1) / 2, (ctx.absolute_y0 + ctx.absolute_y1) / 2,
      ctx.absolute_x1 - ctx.absolute_x0, ctx.absolute_y1 - ctx.absolute_y0);
  sheet->isVisible = false;
  sheet->isHitTestable = true;

  // The panel takes every tap, so nothing beneath acts while the gate is open.
  auto panel =
      ctx.common.texturedPanel(layer, cx, cy, 500, 300, ctx.palette.colorBordeSeleccionado);
  outlinedTitle(ctx, layer, ctx.L("PARENT_GATE"), cx, cy - 70, 40, 440,
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde}, 2);

  // The hold button and a bar that fills while it is held.
  const double barY = cy + 100, barW = 300;
  auto track = e.display.newRoundedRect(layer, cx, barY, barW, 18, 9);
  track->setFillColor(engine::Color::rgb(102, 102, 102));
  auto fill = e.display.newRoundedRect(layer, cx - barW / 2, barY, barW, 18, 9);
  fill->anchorX = 0;
  fill->xScale = 0.001;
  fill->setFillColor(engine::Color::rgb(167, 230, 78));
  auto button = e.display.newCircle(layer, cx, cy + 30, 42);
  button->setFillColor(engine::Color::rgb(167, 230, 78));
  button->setStroke({1, 1, 1, 1}, 3);
  auto star = e.display.newImage(layer, "assets/img/star2.png", cx, cy + 30);
  star->xScale = star->yScale = 0.5;

  engine::Ref<engine::RoundedRect> fillRef = fill;
  auto passed = std::make_shared<std::function<void()>>(std::move(onPassed));
  const auto release = [&ctx, fillRef] {
    auto& s = ctx.perRun<GateState>();
    ctx.engine.timers.cancel(s.holdTimer);
    s.holdTimer = {};
    if (auto* f = fillRef.get()) {
      ctx.engine.tweens.cancel(*f);
      f->xScale = 0.001;
    }
  };
  button->addTouchListener([&ctx, fillRef, passed, release](const engine::TouchEvent& ev) {
    auto& s = ctx.perRun<GateState>();
    if (ev.phase == engine::Phase::began) {
      release();
      if (auto* f = fillRef.get())
        ctx.engine.tweens.to(*f, TweenSpec().xScale(1).time(kGateHoldMs));
      s.holdTimer = ctx.engine.timers.after(kGateHoldMs, [&ctx, passed](const engine::TimerEvent&) {
        // The clean-up of a scene change may have removed the gate meanwhile.
        if (!ctx.perRun<GateState>().open()) return;
        auto action = *passed;
        closeGate(ctx);
        if (action) action();
      });
    } else if (ev.phase == engine::Phase::ended || ev.phase == engine::Phase::cancelled) {
      release();
    }
    return true;
  });
  // A finger that slides off the button and lifts elsewhere on the panel ends the hold.
  panel->addTapListener([](const engine::TapEvent&) { return true; });
  panel->addTouchListener([release](const engine::TouchEvent& ev) {
    if (ev.phase != engine::Phase::began) release();
    return true;
  });
  sheet->addTouchListener([release](const engine::TouchEvent& ev) {
    if (ev.phase != engine::Phase::began) release();
    return false;
  });

  auto close = e.display.newImage(layer, "assets/img/cerrar.png", cx + 250 - 11, cy - 150 + 11);
  close->xScale = close->yScale = 0.2;
  close->addTapListener([&ctx](const engine::TapEvent&) {
    closeGate(ctx);
    return true;
  });
}

}  // namespace tobbelkin
