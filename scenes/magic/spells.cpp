#include "scenes/magic/spells.h"

#include <memory>
#include <vector>

#include "assets/sprites/sheet_layout.h"
#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/building_parts.h"
#include "scenes/magic/flame_tower.h"
#include "scenes/magic/lightning.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/puffs.h"
#include "scenes/magic/star_lines.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr const char* kLandedCat = "gato";
constexpr int kShrinkMs = 900, kStaggerMs = 200;
constexpr int kStepEveryMs = 4000, kSteps = 8, kSecondHalfStepMs = 1900, kHalfStepMs = 1100;
constexpr double kGiantScale = 2.4;
constexpr int kCollapseAtMs = 36000;
constexpr int kYawnBeforeCollapseMs = 3000;  // the hint that the town is about to go
constexpr int kSinkAfterMs = 4500, kSinkMs = 4900;
constexpr int kDustFadeAfterMs = 9000, kDustFadeMs = 2800;
constexpr int kSkyClearsAfterMs = 70000, kSkyClearsMs = 4500;

// Each object of the layer with its place in it, counting from 1: what the spells stagger
// by. A copy, since shrinking objects leave the layer.
std::vector<std::pair<engine::Ref<engine::DisplayObject>, int>> numbered(engine::Group& layer) {
  std::vector<std::pair<engine::Ref<engine::DisplayObject>, int>> out;
  int position = 0;
  for (const auto& child : layer.children()) out.push_back({child, ++position});
  return out;
}

void shrinkAway(Town& town, engine::DisplayObject& object, int delay) {
  town.tween(object, TweenSpec()
                         .scale(0.001)
                         .delay(delay)
                         .time(kShrinkMs)
                         .easing(engine::Easing::inElastic)
                         .onComplete(removeWhenDone(object.ref())));
}

// Stars and lines go, `delayOf(position)` after now.
template <class Delay>
void shrinkStars(Town& town, Delay delayOf) {
  for (const auto& [object, position] : numbered(town.sky())) {
    engine::DisplayObject* o = object.get();
    if (o && o->tag == kStarTag) shrinkAway(town, *o, delayOf(position));
  }
  town.starCount = 0;
}

// Landed cats stop turning before they go with the rest of the town.
void stopCats(Town& town) {
  for (const auto& child : town.buildings().children()) {
    if (child->tag == kLandedCat) town.stopTurning(*child);
  }
}

void clearFlags(Town& town) {
  town.busy = false;
  town.towerAwake = false;
}

// The lightning over everything while the town shrinks; it goes with the scene if the
// scene is left first (the clean-up cancels its fade).
void flashOver(Town& town, int fadeAfter) {
  auto flash = lightningFlash(town, 0.86);
  town.tween(*flash, TweenSpec()
                         .alpha(0)
                         .delay(fadeAfter)
                         .time(800)
                         .onComplete(removeWhenDone(flash))
                         .onCancel(removeWhenDone(flash)));
}

// The town trembles: 6 units left, six quick swings of 12 units right and back, and home.
void shake(Town& town) {
  engine::Group& layer = town.buildings();
  layer.x -= 6;
  town.tween(layer, TweenSpec()
                        .x(12)
                        .time(90)
                        .iterations(6)
                        .easing(engine::Easing::continuousLoop)
                        .delta()
                        .onComplete([&town] { town.buildings().x += 6; }));
}

void halfStep(Town& town, const engine::Ref<engine::Sprite>& cat, int half) {
  engine::Sprite* c = cat.get();
  if (!c) return;
  c->setSequence(half == 1 ? "paso1" : "paso2");
  c->play();
  town.play(half == 1 ? "paso_gigante1" : "paso_gigante2");  // a padded paw on the grass
  town.tween(*c, TweenSpec().x(-50).time(kHalfStepMs).delta().onComplete([&town] { shake(town); }));
}

// Eight steps of 100 units to the left, one every 4000 ms, each in two halves.
void walk(Town& town, const engine::Ref<engine::Sprite>& cat) {
  town.repeat(kStepEveryMs, kSteps, [&town, cat] {
    halfStep(town, cat, 1);
    town.after(kSecondHalfStepMs, [&town, cat] { halfStep(town, cat, 2); });
  });
}

void raiseDust(Town& town) {
  const double ground = town.groundLine();
  for (int k = 1; k <= 20; ++k) {
    const double x = town.ctx.absolute_x0 - 100 + 65 * k;
    for (const double y : {ground - 40, ground + town.random(10, 20)}) {
      auto puff = makePuff(town, town.front(), x, y, 1);
      puff->xScale = town.random(40, 50) / 100.0;
      puff->yScale = town.random(40, 60) / 100.0;
      puff->alpha = 0;
      town.tween(*puff, TweenSpec().alpha(1).time(2100).easing(engine::Easing::outSine));
      town.tween(*puff,
                 TweenSpec().rotation(360).time(town.random(15000, 20000)).endless().delta());
      town.tween(*puff, TweenSpec()
                            .alpha(0)
                            .delay(kDustFadeAfterMs)
                            .time(kDustFadeMs)
                            .easing(engine::Easing::inSine)
                            .onComplete(removeWhenDone(puff)));
    }
  }
}

// A big stretch and a yawn: something is about to happen.
void yawn(Town& town, const engine::Ref<engine::Sprite>& cat) {
  town.play("gatozilla_bostezo");
  if (engine::Sprite* c = cat.get()) {
    town.tween(*c, TweenSpec()
                       .yScale(c->yScale * 0.05)
                       .time(1500)
                       .easing(engine::Easing::continuousLoop)
                       .delta());
  }
}

// The town sinks into the dust while the cat begs, then the cat walks off the other way.
void collapse(Town& town, const engine::Ref<engine::Sprite>& cat) {
  town.play("gatozilla_mrrp");  // it sits down to beg, pleased
  town.after(kSinkAfterMs, [&town] { town.play("derrumbe"); });
  raiseDust(town);
  shrinkStars(town, [](int) { return kSinkAfterMs; });
  stopCats(town);
  for (const auto& [object, position] : numbered(town.buildings())) {
    if (engine::DisplayObject* o = object.get()) {
      town.tween(*o, TweenSpec()
                         .y(600)
                         .delay(kSinkAfterMs)
                         .time(kSinkMs)
                         .delta()
                         .onComplete(removeWhenDone(object)));
    }
  }
  walk(town, cat);
  // Gone for good once it has walked off the other side (and its last shake is over).
  town.after(kSteps * kStepEveryMs + kSecondHalfStepMs + kHalfStepMs + 1000, removeWhenDone(cat));
  if (town.cloudRide) endRide(town);
  town.engine.tweens.cancel(town.buildings());  // a shake in progress
  town.buildings().x = 0;
  if (engine::Rect* overlay = town.skyOverlay.get()) {
    town.tween(*overlay,
               TweenSpec().alpha(0).delay(kSkyClearsAfterMs).time(kSkyClearsMs).onComplete([&town] {
                 clearFlags(town);
               }));
  }
}

}  // namespace

void sweep(Town& town) {
  town.debug("detruyendo todo ");
  town.stopBoilerLoop();
  shrinkStars(town, [](int position) { return kStaggerMs * position; });
  flashOver(town, kStaggerMs * static_cast<int>(town.buildings().numChildren()));
  stopCats(town);
  for (const auto& [object, position] : numbered(town.buildings())) {
    if (engine::DisplayObject* o = object.get()) shrinkAway(town, *o, kStaggerMs * position);
  }
  if (engine::Rect* overlay = town.skyOverlay.get()) {
    town.tween(*overlay,
               TweenSpec().alpha(0).time(15000).onComplete([&town] { clearFlags(town); }));
  }
}

void giantCatSpell(Town& town) {
  if (town.busy) return;
  town.busy = true;
  town.stopBoilerLoop();
  // Drawn large enough for the largest screens, not a small cat magnified.
  auto cat = town.items().insert(makeGiantCat(town, town.random(1, 8)));
  cat->xScale = cat->yScale = kGiantScale / sprites::kGiantCatZoom;
  cat->x = 1200;
  cat->y = town.groundLine() - 278;
  // Behind the ground, the bushes, the trees and the town, in front of the hills; the
  // overlay ends up behind the sky, so a red sky goes at once.
  const Landscape& land = town.landscape;
  for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
           cat.get(), land.nearHills.get(), land.farHillsLeft.get(), land.farHillsRight.get(),
           land.sky.get(), town.skyOverlay.get()}) {
    if (o) o->toBack();
  }
  engine::Ref<engine::Sprite> giant = cat;
  walk(town, giant);
  town.after(kCollapseAtMs - kYawnBeforeCollapseMs, [&town, giant] { yawn(town, giant); });
  town.after(kCollapseAtMs, [&town, giant] {
    if (engine::Sprite* c = giant.get()) {
      c->setSequence("beg-infinite");
      c->play();
    }
    collapse(town, giant);
  });
}

}  // namespace tobbelkin::magic
