/*
 * Builds the observatory from a body, a telescope lens and an unseen touch area over the banner.
 * All of them share one random facing `o`, whose sign mirrors both the offsets and the horizontal
 * scales. A tap on the lens runs a locked bounce that ends in a new star; a tap on the banner
 * throws short-lived stars from the finger.
 */
#include "scenes/magic/observatory.h"

#include <memory>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/building_parts.h"
#include "scenes/magic/star_lines.h"
#include "scenes/magic/town.h"
#include "scenes/magic/town_taps.h"

namespace tobbelkin::magic {
namespace {

constexpr double kScale = 0.4, kSeed = 0.0001;
constexpr int kBurstStars = 12;

struct Lens {
  int direccion;      // the observatory's facing, +1 or -1
  bool lock = false;  // a star is being made
};

// The lens bounces and makes a star; it rests again 2500 ms after the tap, so one lens
// makes at most one star in that time. The tap passes on to the body's blocker.
bool tapLens(Town& town, engine::Image& lens, const std::shared_ptr<Lens>& state) {
  if (town.paused() || state->lock) return true;
  state->lock = true;
  town.play("grande");
  const double o = state->direccion;
  // The facing stays in the scale, or a lens facing -1 would flip over: it swells from -0.4 to
  // -0.6. The star appears when the bounce ends, 800 ms after the tap.
  town.tween(lens, TweenSpec()
                       .xScale(0.6 * o)
                       .yScale(0.5)
                       .time(800)
                       .easing(engine::Easing::outBounce)
                       .onComplete([&town] { makeStar(town); }));
  // Waits until 1800 ms, a full second after the bounce has ended, so the two tweens never pull on
  // the scale together; 1800 + 700 gives the 2500 ms of the lock.
  town.tween(
      lens, TweenSpec().xScale(kScale * o).yScale(kScale).delay(1800).time(700).onComplete([state] {
        state->lock = false;
      }));
  return false;
}

// Distance and direction are drawn apart, so no star ends near the finger: each lands 20 to 70 to
// one side and 30 to 80 up or down. The values are deltas, so alpha drops by 0.4 and the star is
// still visible when it is removed.
void starBurst(Town& town, double x, double y) {
  for (int i = 0; i < kBurstStars; ++i) {
    const int sx = town.coin(), sy = town.coin();
    auto star = town.engine.display.newImage(town.buildings(), "assets/img/star.png", x, y);
    star->xScale = star->yScale = 0.1;
    town.tween(*star, TweenSpec()
                          .x(town.random(20, 70) * sx)
                          .y(town.random(30, 80) * sy)
                          .rotation(town.random(240, 700))
                          .alpha(-0.4)
                          .time(town.random(850, 1450))
                          .easing(engine::Easing::inOutQuad)
                          .delta()
                          .onComplete(removeWhenDone(star)));
  }
}

}  // namespace

void buildObservatory(Town& town, const Site& site) {
  const double x = site.x;
  const int o = town.coin();
  engine::Display& display = town.engine.display;
  engine::Group& layer = town.buildings();
  auto body = display.newImage(layer, "assets/img/observatorio.png", x, site.line - 20);
  // The telescope turns about its eyepiece, which sits in the dome's slot.
  auto lens = display.newImage(layer, "assets/img/lente.png", body->x - 10 * o, body->y - 64);
  lens->anchorX = 1;
  lens->anchorY = 0.8;
  lens->minTouchSize = kMinTouch;
  lens->rotation = -8;
  auto flag = addTouchArea(town, body->x - 60 * o, body->y + 40, 26, 80);  // the banner

  for (engine::Image* part : {body.get(), lens.get()}) {
    // The seed carries the facing too, so a mirrored part grows from -0.0001 to -0.4 without
    // turning over on the way.
    part->xScale = kSeed * o;
    part->yScale = kSeed;
    town.rise(*part, kScale * o, kScale, 300);
  }
  // A delta of 16 from the resting -8 rocks the telescope between -8 and 8 degrees.
  town.tween(*lens, TweenSpec()
                        .rotation(16)
                        .delay(450)
                        .time(6200)
                        .endless()
                        .easing(engine::Easing::continuousLoop)
                        .delta());

  auto state = std::make_shared<Lens>(Lens{o});
  // The listener belongs to the lens, so it holds the lens only weakly; an owning pointer would
  // keep the lens alive through its own listener.
  engine::Ref<engine::Image> lensRef = lens;
  lens->addTapListener([&town, lensRef, state](const engine::TapEvent&) {
    engine::Image* l = lensRef.get();
    return l ? tapLens(town, *l, state) : true;
  });
  addTapBlocker(town, *body);
  flag->addTapListener([&town](const engine::TapEvent& tap) {
    if (town.paused()) return true;
    starBurst(town, tap.x, tap.y);
    town.playOneOf("bandera_observatorio", 2);
    return true;
  });
}

}  // namespace tobbelkin::magic
