/*
 * Builds a boiler at a site and runs one fire that the whole town shares. The state of that fire
 * sits in Town, as boilerLoop and boilerChannel, so a tap on one boiler can put out what another
 * lit. buildBoiler grows the picture and hooks its tap to tapBoiler, which either starts the
 * sound, the puffs and the bounce, or stops the sound and gives a short hop.
 */
#include "scenes/magic/boiler.h"

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/puffs.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr double kScale = 0.4;
constexpr int kFireAloneMs = 20000;  // nobody has touched a boiler for so long: it dies down

// Two puffs rise from the pipe, 400 ms apart, growing and fading.
void puffFromPipe(Town& town, const engine::DisplayObject& boiler, int facing) {
  for (int k = 1; k <= 2; ++k) {
    auto puff = makePuff(town, town.buildings(), boiler.x + 30 * facing, boiler.y - 86, 0.05);
    puff->alpha = 0;
    engine::Ref<engine::Image> ref = puff;
    town.after(400 * (k - 1), [&town, ref] {
      engine::Image* p = ref.get();
      if (!p) return;
      p->alpha = 0.9;
      // These are changes, not targets: alpha goes from 0.9 to 0.2, and then the puff is removed.
      town.tween(*p, TweenSpec()
                         .y(-450)
                         .xScale(0.3)
                         .yScale(0.5)
                         .alpha(-0.7)
                         .rotation(town.random(360, 720))
                         .time(1500)
                         .delta()
                         .onComplete(removeWhenDone(ref)));
    });
  }
}

// Swells twice, then a second tween settles it at kScale. Both carry `facing` in xScale, or a
// mirrored boiler would turn round.
void bounce(Town& town, engine::DisplayObject& boiler, int facing) {
  engine::Ref<engine::DisplayObject> ref = boiler.ref();
  town.tween(boiler, TweenSpec()
                         .xScale(0.44 * facing)
                         .yScale(0.52)
                         .time(400)
                         .iterations(2)
                         .easing(engine::Easing::outBack)
                         .onComplete([&town, ref, facing] {
                           if (auto* b = ref.get())
                             town.tween(*b, TweenSpec().xScale(kScale * facing).yScale(kScale));
                         }));
}

bool tapBoiler(Town& town, engine::DisplayObject& boiler, int facing) {
  if (town.paused()) return true;
  if (!town.boilerLoop) {
    engine::PlayOptions loop;
    loop.loops = -1;
    town.boilerChannel = town.play("chimenea", std::move(loop));
    town.boilerLoop = true;
    // A crackle a parent hears for minutes: left alone, it dies down.
    town.after(kFireAloneMs, [&town, channel = town.boilerChannel] {
      // A fire put out at 5 s and lit again at 8 s has a timer of its own. The channel test is
      // there so that the first timer does not end it at 20 s instead of 28 s.
      if (!town.boilerLoop || !(town.boilerChannel == channel)) return;
      town.stopBoilerLoop();
      town.play("chimenea_fin");
    });
    puffFromPipe(town, boiler, facing);
    bounce(town, boiler, facing);
  } else {
    town.stopBoilerLoop();
    town.tween(boiler, TweenSpec().y(-18).time(200).easing(engine::Easing::continuousLoop).delta());
  }
  return true;
}

}  // namespace

void buildBoiler(Town& town, const Site& site) {
  const int facing = town.coin();
  auto boiler =
      town.engine.display.newImage(town.buildings(), "assets/img/caldera.png", site.x, site.line);
  town.keepClear(*boiler, {site.x - 64, site.line - 96, site.x + 64, site.line + 96});
  // The sign is there from the start, so a mirrored boiler grows without passing through zero
  // width.
  boiler->xScale = 0.0001 * facing;
  boiler->yScale = 0.0001;
  town.rise(*boiler, kScale * facing, kScale, 300);
  engine::Ref<engine::Image> ref = boiler;
  boiler->addTapListener([&town, ref, facing](const engine::TapEvent&) {
    engine::Image* b = ref.get();
    return b ? tapBoiler(town, *b, facing) : true;
  });
}

}  // namespace tobbelkin::magic
