#include "common/rating_prompt.h"

#include <array>
#include <functional>
#include <memory>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/parental_gate.h"
#include "common/rating_rules.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/tweens.h"

namespace tobbelkin {

namespace {

// One showing: its layer, which holds every touch that begins on it (the dimmer covers
// the whole screen), so no tap reaches the menu beneath while the prompt is shown. Closing
// removes the layer; a second close finds nothing left.
struct Prompt {
  engine::Ref<engine::Group> layer;
  bool closed = false;
};

// The showing in this context, if any.
struct PromptState {
  engine::Ref<engine::Group> layer;
};

// The prompt's delays belong to the menu that showed it: registered, so that the clean-up
// of leaving the menu cancels them and none comes due in the next scene (where clearing
// `pause` would unlock that scene's own dialog).
void later(Context& ctx, int ms, std::function<void()> fn) {
  ctx.table_timers.push_back(
      ctx.engine.timers.after(ms, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); }));
}

void closePrompt(Context& ctx, Prompt& prompt) {
  if (auto* layer = prompt.layer.get()) layer->removeSelf();  // the stars' tweens end with it
  if (prompt.closed) return;
  prompt.closed = true;
  later(ctx, kRateUnlockDelayMs, [&ctx] { ctx.game.pause = false; });
}

void addStars(Context& ctx, engine::Group& layer, double textY) {
  auto& e = ctx.engine;
  const double cx = ctx.centerX(), y1 = textY - 130;
  const struct {
    double x, y, scale, rise;
    int delay;
  } stars[] = {{cx, y1, 1, 15, 0},
               {cx - 85, y1 - 15, 0.8, 10, 500},
               {cx + 85, y1 - 15, 0.8, 10, 500},
               {cx + 150, y1 - 30, 0.6, 8, 1000},
               {cx - 150, y1 - 30, 0.6, 8, 1000}};
  std::array<engine::Ref<engine::Image>, 5> made;
  for (size_t i = 0; i < made.size(); ++i) {
    const auto& s = stars[i];
    auto star = e.display.newImage(layer, "assets/img/star2.png", s.x, s.y);
    star->xScale = star->yScale = s.scale;
    e.tweens.to(*star, TweenSpec()
                           .y(-s.rise)
                           .time(4400)
                           .delay(s.delay)
                           .endless()
                           .easing(engine::Easing::continuousLoop)
                           .delta());
    made[i] = star;
  }
  // Star 1 on top, then star 2 above star 3; stars 4 and 5 beneath.
  for (size_t i : {2, 1, 0}) made[i]->toFront();
}

}  // namespace

bool ratingPromptOpen(Context& ctx) {
  return ctx.perRun<PromptState>().layer.get() != nullptr;
}

bool mostrarRate(Context& ctx) {
  auto& e = ctx.engine;
  e.log.info("pre_rate");
  if (!mayShowRating(ctx.game.data, ctx.game.pause) || !ctx.interfaz_group) return true;
  ctx.game.pause = true;
  countRateShowing(ctx.game.data);
  ctx.common.saveData();
  ctx.common.printdebug("mostrando rate");
  e.log.info("rate");

  const auto& palette = ctx.palette;
  auto prompt = std::make_shared<Prompt>();
  prompt->layer = e.display.newGroup(*ctx.interfaz_group);
  prompt->layer->holdsTouches = true;
  ctx.perRun<PromptState>().layer = prompt->layer;
  auto& layer = *prompt->layer;
  ctx.common.dimmer(layer);
  const std::string link =
      chooseRatingLink(buildRatingLinks(), e.services.device.targetStore(), ctx.tienda);

  const double cx = ctx.centerX(), panelY = ctx.centerY() - 20;
  ctx.common.texturedPanel(layer, cx, panelY, ctx.absolute_x1 * 0.8, ctx.absolute_y1 * 0.86,
                           palette.colorBordeSeleccionado);
  // The question keeps between the lowest star (130 units tall, 130 above the text) and
  // the buttons' top (106 below it).
  outlinedTitle(ctx, layer, ctx.L("RATE_TEXT"), cx, panelY + 44, 56, {.width = 550, .height = 120},
                {palette.colorLetraTitulo, palette.colorLetraTituloBorde});
  addStars(ctx, layer, panelY + 44);

  const auto answerForGood = [&ctx, prompt] {
    ctx.game.data["rated"] = true;
    ctx.common.saveData();
    later(ctx, kRateCloseDelayMs, [&ctx, prompt] { closePrompt(ctx, *prompt); });
  };
  // The store link opens only once a grown-up has passed the gate, and only then is the
  // prompt answered for good. A failed gate closes the prompt, which comes again on a later
  // arrival; a cancelled one leaves it shown.
  const auto rateThroughGate = [&ctx, prompt, link] {
    openParentalGate(ctx, [&ctx, prompt, link](GateOutcome outcome) {
      if (outcome == GateOutcome::cancelled) return;
      if (outcome == GateOutcome::passed) {
        ctx.game.data["rated"] = true;
        ctx.common.saveData();
        ctx.engine.services.device.openURL(link);
      }
      closePrompt(ctx, *prompt);
    });
  };
  const struct {
    double dx;
    engine::Color fill;
    const char* key;
    std::function<void()> onTap;
  } buttons[] = {
      {195, engine::Color::rgb(167, 230, 78), "Give 5 Stars", rateThroughGate},
      {0, engine::Color::rgb(102, 102, 102), "DONT_ASK", answerForGood},
      {-195, engine::Color::rgb(102, 102, 102), "Not now",
       [&ctx, prompt] { closePrompt(ctx, *prompt); }},
  };
  const double buttonY = panelY + 150;
  for (const auto& b : buttons) {
    auto button = e.display.newRoundedRect(layer, cx + b.dx, buttonY, 186, 80, 16);
    button->setFillColor(b.fill);
    button->setStroke({1, 1, 1, 1}, 3);
    button->addTapListener([onTap = b.onTap](const engine::TapEvent&) {
      onTap();
      return false;
    });
    // Inside the button's frame, the label being 5 below its centre.
    plainLabel(ctx, layer, ctx.L(b.key), cx + b.dx, buttonY + 5, 48, {.width = 170, .height = 62});
  }
  return false;
}

}  // namespace tobbelkin
