/*
 * Makes grey cloud images and sends ten of them outwards from a point; each puff of a burst runs
 * two tweens at once and is removed when the longer one ends.
 */
#include "scenes/magic/puffs.h"

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {

engine::Ref<engine::Image> makePuff(Town& town, engine::Group& layer, double x, double y,
                                    double scale) {
  auto puff = town.engine.display.newImage(layer, "assets/img/piano/dream2.png", x, y);
  puff->tint = engine::Color{0.8f, 0.8f, 0.8f, 1};
  puff->xScale = puff->yScale = scale;
  return puff;
}

void puffBurst(Town& town, double x, double y) {
  for (int i = 0; i < 10; ++i) {
    auto puff = makePuff(town, town.buildings(), x, y, 0.1);
    puff->rotation = town.random(0, 359);
    puff->alpha = town.coin() > 0 ? 1.0 : 0.9;
    engine::Ref<engine::Image> ref = puff;
    // Growth and fade take 750 ms against 700 for the drift below, so removal hangs on this tween:
    // by then the puff has finished moving.
    town.tween(*puff, TweenSpec()
                          .scale(town.random(30, 40) / 100.0)
                          .alpha(0.3)
                          .time(750)
                          .easing(engine::Easing::outSine)
                          .onComplete(removeWhenDone(ref)));
    // These are offsets, not positions: from x = 200, a roll of -60 ends at 140.
    town.tween(*puff, TweenSpec()
                          .x(town.random(-100, 100))
                          .y(town.random(-100, 100))
                          .rotation(town.random(100, 200))
                          .time(700)
                          .delta());
  }
}

}  // namespace tobbelkin::magic
