#include "scenes/galaxy/boost.h"

#include "common/tween_spec.h"
#include "scenes/galaxy/galaxy_visit.h"
#include "scenes/galaxy/star_paths.h"

namespace tobbelkin::galaxy {

namespace {

using engine::Easing;

const engine::Color kStreakColour = engine::Color::rgb(236, 230, 255);
// The i-th streak sets off from a band of its own beyond the right edge, the nearer the
// sooner it leaves, so the first ones sweep in within a quarter of a second and every
// one crosses the screen.
constexpr int kStreakBand = 33;
constexpr double kButtonScale = 0.2;

}  // namespace

Boost::Boost(GalaxyVisit& visit, StarPaths& stars) : visit_(visit), stars_(stars) {}

engine::Ref<engine::Image> Boost::buildButton(double exitButtonY) {
  auto button = visit_.engine.display.newImage(*visit_.ctx.interfaz_group, kSpeedButton,
                                               visit_.edges.right - 50, exitButtonY + 20);
  button->xScale = button->yScale = kButtonScale;
  button->name = "speed";
  button->addTapListener(visit_.scene.guard([this, ref = button](const engine::TapEvent&) {
    if (start()) press(*ref);
    return true;
  }));
  holdTouches(*button);
  return button;
}

bool Boost::start() {
  // Above 0.49 a boost, or its slowing down, is under way. A stopped sky takes a new one.
  if (visit_.speed() > 0.49) return false;
  // Also from a stopped sky: it moves, while the spawner stays paused.
  visit_.setSpeed(kBoostSpeed);
  visit_.play("speed");
  sweepStreaks();
  visit_.registeredTimer(kBoostEndMs, 1, [this](const auto&) { visit_.setSpeed(kBoostEndSpeed); });
  visit_.registeredTimer(kBoostOverMs, 1, [this](const auto&) { visit_.setSpeed(kNormalSpeed); });
  const SkyEdges& e = visit_.edges;
  for (int i = 0; i < kBoostStars; ++i) {
    const double x = e.right + visit_.random(200, 1200);
    stars_.makeStar(engine::Point{x, e.top + visit_.random(0, 500)});
  }
  return true;
}

// The button gives under the finger and springs back.
void Boost::press(engine::Image& button) {
  visit_.engine.tweens.cancel(button);
  button.xScale = button.yScale = kButtonScale;
  visit_.engine.tweens.to(
      button, TweenSpec().scale(kButtonScale * 1.2).time(260).easing(Easing::continuousLoop));
}

// The i-th streak sets off i x 30 ms after the tap and sweeps four times from its place;
// the streaks fade out over the last sweep.
void Boost::sweepStreaks() {
  const SkyEdges& e = visit_.edges;
  engine::Group& layer = *visit_.streaks;
  for (int i = 1; i <= kStreaks; ++i) {
    const double width = visit_.random(50, 90);
    const double x = e.right + (i - 1) * kStreakBand + visit_.random(0, kStreakBand);
    const double y = e.top + visit_.random(0, int(e.height()));
    auto streak = visit_.engine.display.newRoundedRect(layer, x, y, width, 7, 3.5);
    streak->setFillColor(kStreakColour);
    streak->alpha = visit_.random(4, 8) / 10.0;
    auto& tweens = visit_.engine.tweens;
    tweens.to(*streak, TweenSpec().x(-4400).delta().time(2260).iterations(4).delay(i * 30).easing(
                           Easing::inQuad));
    tweens.to(*streak,
              TweenSpec().alpha(0).time(2264).delay(6780 + i * 30).onComplete(removing(streak)));
  }
}

}  // namespace tobbelkin::galaxy
