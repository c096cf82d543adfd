/*
 * Scatters white flakes across the menu and gives each its own endless tweens for alpha, x and y,
 * with random times so that they do not move in step.
 */
#include "scenes/cat-menu/snow.h"

#include "common/context.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/shapes.h"
#include "scenes/cat-menu/menu_rules.h"

namespace tobbelkin::cat_menu {

int letItSnow(Context& ctx) {
  auto& e = ctx.engine;
  if (!snowFalls(e.services.device.now().yearDay)) return 0;
  auto& r = e.random;
  for (int i = 0; i < kSnowFlakes; ++i) {
    // Flakes start up to 100 units beyond either side: with absolute_x1 at 1000, x runs from -100
    // to 1100.
    const double x = r.random(0, static_cast<int>(ctx.absolute_x1) + 200) - 100;
    auto flake = e.display.newCircle(*ctx.interfaz_group, x, -50, r.random(4, 9));
    flake->setFillColor({1, 1, 1, 1});
    const auto loop = engine::Easing::continuousLoop;
    e.tweens.to(*flake, TweenSpec().alpha(0.72).time(r.random(600, 2600)).endless().easing(loop));
    const double sway = r.random(40, 120);
    e.tweens.to(*flake,
                TweenSpec().x(sway).time(r.random(4000, 10000)).endless().easing(loop).delta());
    const int fall = r.random(9000, 26000);
    // The fall starts above the screen and ends below it, so the jump back to the top is not seen.
    e.tweens.to(*flake,
                TweenSpec().y(ctx.absolute_y1 + 100).time(fall).delay(r.random(0, 6000)).endless());
  }
  return kSnowFlakes;
}

}  // namespace tobbelkin::cat_menu
