#include "scenes/magic/star_lines.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/outlined_title.h"
#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/building_parts.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr double kStarScale = 0.2, kPulseScale = 0.34;
constexpr int kSpinMs = 1330;
constexpr int kLineShownMs = 9600, kLineFadeMs = 6400;
constexpr engine::Color kLineColor = engine::Color::rgb(255, 246, 190);
// A bubble large enough for a text as large as the menu's smallest label (its "Exit", 30
// less the language's offset, grown back to fit) in every language.
constexpr double kTipXScale = 0.52, kTipYScale = 0.7, kTipTextSize = 34;
constexpr double kStarHalf = 26;  // a star at rest, half across: it stays whole on screen

struct Star {
  std::string nota;   // its chime in sonidos, "star_1" .. "star_5"
  bool lock = false;  // rung less than 1330 ms ago: it ignores the finger
};

// A pulse and a spin; `onSpun` comes when the spin ends.
void twinkle(Town& town, engine::DisplayObject& star, int pulseDelay,
             std::function<void()> onSpun = {}) {
  town.tween(star, TweenSpec()
                       .scale(kPulseScale)
                       .delay(pulseDelay)
                       .time(330)
                       .easing(engine::Easing::continuousLoop));
  town.tween(star, TweenSpec()
                       .rotation(290)
                       .time(kSpinMs)
                       .easing(engine::Easing::outSine)
                       .delta()
                       .onComplete(std::move(onSpun)));
}

void drawLine(Town& town, engine::DisplayObject& from, engine::DisplayObject& to) {
  auto line = town.engine.display.newLine(town.sky(), {{from.x, from.y}, {to.x, to.y}}, 3);
  line->setStrokeColor(kLineColor);
  line->tag = kStarTag;
  from.toFront();
  to.toFront();
  town.tween(*line, TweenSpec()
                        .alpha(0)
                        .delay(kLineShownMs)
                        .time(kLineFadeMs)
                        .easing(engine::Easing::outSine)
                        .onComplete(removeWhenDone(line)));
}

// Every phase of a touch over the star: a finger put down rings it, sliding on from
// another star draws a line to it first; lifting the finger lets go of the selection.
bool touchStar(Town& town, engine::DisplayObject& star, const std::shared_ptr<Star>& state,
               engine::Phase phase) {
  if (town.paused()) return true;
  if (phase == engine::Phase::ended || phase == engine::Phase::cancelled) town.selectedStar = {};
  engine::DisplayObject* selected = town.selectedStar.get();
  if (phase == engine::Phase::moved && selected && !state->lock) drawLine(town, *selected, star);
  if (state->lock) return true;
  town.selectedStar = star.ref();
  state->lock = true;
  twinkle(town, star, 0, [state] { state->lock = false; });
  town.play(state->nota);
  return false;  // stars lying beneath answer too
}

// "Join the stars!" in a bubble under the third star, turned to stay on screen, in front
// of the whole town; its text as large as the menu's labels in every language.
void showTip(Town& town, const engine::DisplayObject& star) {
  Context& ctx = town.ctx;
  auto tip =
      town.engine.display.newImage(town.tips(), "assets/img/tooltip.png", star.x - 35, star.y + 60);
  tip->xScale = -kTipXScale;
  tip->yScale = kTipYScale;
  double textX = tip->x + 5, textY = tip->y + 12;
  if (star.y > 130) {  // low in the band: the bubble goes above the star
    tip->yScale = -tip->yScale;
    tip->y -= 120;
    textY = tip->y - 12;
  }
  if (star.x < 65) {  // near the left edge: the bubble goes to its right
    tip->xScale = -tip->xScale;
    tip->x += 120;
    textX = tip->x + 35;
  }
  auto text = outlinedTitle(ctx, town.tips(), ctx.L("CONNECT_STARS"), textX, textY, kTipTextSize,
                            {.width = 188, .height = 90, .maxLines = 2},
                            {ctx.palette.colorLetra, ctx.palette.colorLetraBorde});
  const TweenSpec fade = TweenSpec().alpha(0).delay(10000).time(1600);
  town.tween(*tip, TweenSpec(fade).onComplete(removeWhenDone(tip)));
  if (auto* t = text.get()) town.tween(*t, TweenSpec(fade).onComplete(removeWhenDone(text.raw)));
}

}  // namespace

void makeStar(Town& town) {
  Context& ctx = town.ctx;
  // Across the sky but wholly on screen, however wide it is.
  const int inset = static_cast<int>(kStarHalf);
  const int x = static_cast<int>(ctx.absolute_x0) + inset +
                town.random(0, static_cast<int>(ctx.absolute_x1 - ctx.absolute_x0) - 2 * inset);
  const int y = std::max(town.random(30, 180), static_cast<int>(ctx.absolute_y0) + inset);
  auto star = town.engine.display.newImage(town.sky(), "assets/img/star.png", x, y);
  star->xScale = star->yScale = kStarScale;
  star->tag = kStarTag;
  auto state = std::make_shared<Star>(Star{"star_" + std::to_string(town.random(1, 5))});
  twinkle(town, *star, 100);
  engine::Ref<engine::Image> self = star;
  star->addTouchListener([&town, self, state](const engine::TouchEvent& e) {
    engine::Image* s = self.get();
    return s ? touchStar(town, *s, state, e.phase) : true;
  });
  ++town.starCount;
  town.debug("Estrellas totales: " + std::to_string(town.starCount));
  town.debug("Star en x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (town.starCount == 3) showTip(town, *star);
}

}  // namespace tobbelkin::magic
