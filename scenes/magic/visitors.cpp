#include "scenes/magic/visitors.h"

#include <algorithm>
#include <memory>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/buildings.h"
#include "scenes/magic/landed_cat.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/placement.h"
#include "scenes/magic/props.h"
#include "scenes/magic/puffs.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

using engine::Easing;

constexpr double kFlight = 1400;  // units crossed before a visitor is out of sight
constexpr int kFallMs = 1340;
constexpr int kShootOffMs = 2400;

double startX(const Town& town, int d, double beyond) {
  return d > 0 ? town.ctx.absolute_x1 + beyond : town.ctx.absolute_x0 - beyond;
}

// Across the sky and out of sight beyond the other edge, where it goes for good: an
// untapped visitor left there would weigh on every frame of a long stay. A tap cancels
// the flight, and with it the removal.
void fly(Town& town, engine::DisplayObject& o, int d, int ms) {
  town.tween(o, TweenSpec().x(-kFlight * d).time(ms).delta().onComplete(removeWhenDone(o.ref())));
}

void bob(Town& town, engine::DisplayObject& o) {
  town.tween(o, TweenSpec().y(-14).time(2200).endless().easing(Easing::continuousLoop).delta());
}

// A winged visitor: what it carries and the two wings that carry it.
struct Winged {
  engine::Ref<engine::DisplayObject> body;
  engine::Ref<engine::Sprite> ala1, ala2;
  void dropWings() {
    for (auto* wing : {ala1.get(), ala2.get()})
      if (wing) wing->removeSelf();
  }
};

// Puts `body` and its wings in the sky at x and sends them across, bobbing.
void launchWinged(Town& town, Winged& state, std::shared_ptr<engine::DisplayObject> body,
                  double spacing, double x, int d, int flightMs) {
  auto [left, right] = makeWings(town, spacing, 0.5, x, 90);
  state.ala1 = town.front().insert(left);
  state.ala2 = town.front().insert(right);
  state.body = town.front().insert(body);
  for (engine::Sprite* wing : {left.get(), right.get()}) {
    wing->setSequence("normal");
    wing->play();
  }
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(left.get()),
                                   static_cast<engine::DisplayObject*>(right.get()), body.get()}) {
    fly(town, *o, d, flightMs);
    bob(town, *o);
  }
}

// --- the potion ---

void potionLanded(Town& town, engine::DisplayObject& potion) {
  const double x = potion.x, y = potion.y;
  build(town, BuildingKind(town.random(1, 5)), x);
  potion.removeSelf();
  puffBurst(town, x, y);
  town.raiseBuildingLine();
}

bool tapPotion(Town& town, Winged& potion) {
  if (town.paused()) return true;
  engine::DisplayObject* body = potion.body.get();
  if (!body) return true;
  potion.dropWings();
  town.engine.tweens.cancel(*body);
  town.playOneOf("falling_pocima", 2);
  // A tap during the fall falls again from there: only the last fall lands.
  engine::Ref<engine::DisplayObject> ref = potion.body;
  town.tween(*body, TweenSpec().y(340).time(kFallMs).delta().onComplete([&town, ref] {
    if (auto* p = ref.get()) potionLanded(town, *p);
  }));
  return true;
}

void spawnPotion(Town& town, int d) {
  const double x = startX(town, d, 100);
  auto potion = town.engine.display.makeImage("assets/img/potion.png");
  potion->x = x;
  potion->y = 78;
  potion->xScale = potion->yScale = 0.6;
  auto state = std::make_shared<Winged>();
  launchWinged(town, *state, potion, 70, x, d, 19800);
  potion->addTapListener(
      [&town, state](const engine::TapEvent&) { return tapPotion(town, *state); });
}

// --- the plunger ---

struct Plunger : Winged {
  int contador = 0;  // taps on the ground
  engine::ListenerId flightTap{};
  engine::Ref<engine::Image> hint;  // the arrow over it until it shoots off
};

// A small arrow bouncing over the landed plunger: it wants taps.
void showTapHint(Town& town, Plunger& state, const engine::DisplayObject& plunger) {
  const engine::Bounds b = plunger.contentBounds();
  auto arrow =
      town.engine.display.newImage(town.front(), "assets/img/flecha.png", plunger.x, b.yMin - 22);
  arrow->xScale = arrow->yScale = 0.3;
  town.tween(*arrow, TweenSpec().y(-10).time(700).endless().easing(Easing::continuousLoop).delta());
  state.hint = arrow;
}

engine::Sprite* plungerSprite(const Plunger& p) {
  return static_cast<engine::Sprite*>(p.body.get());
}

// From the fourth tap on the ground, every tap sends it off one way or the other and
// leaves a prop where it stood.
void shootOff(Town& town, engine::Sprite& plunger) {
  const int e = town.coin();
  const double x = plunger.x;
  town.buildings().insert(plunger);
  town.engine.tweens.cancel(plunger);
  // Gone for good once it has flown off (a tap on the way sends it off anew).
  town.tween(plunger, TweenSpec()
                          .x(1500.0 * e)
                          .time(kShootOffMs)
                          .delta()
                          .onComplete(removeWhenDone(plunger.ref())));
  town.tween(plunger, TweenSpec().y(-400).time(1200).easing(Easing::outSine).delta());
  leaveProp(town, x);
}

bool floorTap(Town& town, Plunger& state) {
  engine::Sprite* plunger = plungerSprite(state);
  if (!plunger) return true;
  town.debug("tocando chupon desde el suelo");
  plunger->setSequence("out");
  plunger->play();
  town.playOneOf("chupon_suelo", 2);
  if (++state.contador >= 4) {
    if (auto* hint = state.hint.get()) hint->removeSelf();
    shootOff(town, *plunger);
  }
  return true;
}

void plungerLanded(Town& town, const std::shared_ptr<Plunger>& state) {
  engine::Sprite* plunger = plungerSprite(*state);
  if (!plunger) return;
  plunger->play();
  town.play("pop");  // registered by nobody: silent
  showTapHint(town, *state, *plunger);
  plunger->addTapListener(
      [&town, state](const engine::TapEvent&) { return floorTap(town, *state); });
}

bool tapFlyingPlunger(Town& town, const std::shared_ptr<Plunger>& state) {
  if (town.paused()) return true;
  engine::Sprite* plunger = plungerSprite(*state);
  if (!plunger) return true;
  town.playOneOf("chupon", 2);
  town.engine.tweens.cancel(*plunger);
  state->dropWings();
  plunger->removeListener(state->flightTap);
  // The fall holds the state now that the flight's listener has let it go. It lands
  // wholly inside the meadow, however near the edge it was caught.
  town.tween(*plunger, TweenSpec()
                           .x(propX(town, {kMinTouch / 2, kMinTouch / 2, 0}, plunger->x))
                           .y(town.buildingLine() + 15)
                           .time(kFallMs)
                           .onComplete([&town, state] { plungerLanded(town, state); }));
  return true;
}

void spawnPlunger(Town& town, int d) {
  const double x = startX(town, d, 100);
  auto plunger = makePlunger(town);
  plunger->setSequence("in");
  plunger->xScale = plunger->yScale = 0.5;
  plunger->minTouchSize = kMinTouch;  // drawn 43 wide
  // Hung under the left wing, low enough that its handle stays on the picture as it bobs
  // (its top 15 units down, 1 at the top of the bob).
  plunger->x = x - 68 / 2.0 + 35;
  plunger->y = 90 - 15;
  auto state = std::make_shared<Plunger>();
  launchWinged(town, *state, plunger, 68, x, d, 22000);
  state->flightTap = plunger->addTapListener(
      [&town, state](const engine::TapEvent&) { return tapFlyingPlunger(town, state); });
}

// --- the helicopter cat ---

// The note each of the eight cats sings, by cat module.
constexpr const char* kNotas[] = {"A4", "G4", "E4", "C4", "A3", "G3", "D3", "D4"};

struct Helicopter {
  engine::Ref<engine::Sprite> cat, helice;
  engine::ListenerId tap{};
  std::string nota;
  int direccion = 1;
};

constexpr double kCatHalf = 52;   // a cat frame at 0.4, half its width
constexpr double kCatFeet = 48;   // from its centre down to its paws
constexpr double kCatWalk = 190;  // how far a walking cat paces

struct Spot {
  double x, y;
};

Spot landingSpot(const Town& town, double x, int d) {
  // The walk goes from x to x - 190 d and back: both ends inside.
  const Footprint reach = d > 0 ? Footprint{kCatHalf + kCatWalk, kCatHalf, 0}
                                : Footprint{kCatHalf, kCatHalf + kCatWalk, 0};
  return {propX(town, reach, x),
          std::min(town.buildingLine() + 39, town.ctx.absolute_y1 - kCatFeet)};
}

bool tapHelicopterCat(Town& town, const std::shared_ptr<Helicopter>& state) {
  if (town.paused()) return true;
  engine::Sprite* cat = state->cat.get();
  if (!cat) return true;
  town.debug("tocando gato en helice");
  town.engine.tweens.cancel(*cat);
  cat->removeListener(state->tap);
  town.playOneOf("falling_cat", 2);
  if (engine::Sprite* helice = state->helice.get()) {
    town.engine.tweens.cancel(*helice);
    engine::Ref<engine::Sprite> ref = state->helice;
    town.tween(*helice, TweenSpec().y(-200).time(1800).delta().onComplete(removeWhenDone(ref)));
  }
  // The fall holds the state now that the flight's listener has let it go. The cat lands
  // where its walk stays inside the meadow and its feet above the bottom edge.
  const Spot spot = landingSpot(town, cat->x, state->direccion);
  town.tween(*cat, TweenSpec().x(spot.x).y(spot.y).time(kFallMs).onComplete([&town, state] {
    if (engine::Sprite* c = state->cat.get()) landCat(town, *c, state->nota, state->direccion);
  }));
  return true;
}

void spawnHelicopterCat(Town& town, int d) {
  auto state = std::make_shared<Helicopter>();
  state->direccion = d;
  auto helice = town.front().insert(makeHelicopter(town));
  helice->x = startX(town, d, 200);
  helice->y = 60;
  helice->xScale = 0.5;
  helice->yScale = 0.75;
  helice->setSequence("normal");
  helice->play();
  const int module = town.random(1, 8);
  state->nota = kNotas[module - 1];
  auto cat = town.front().insert(makeCat(town, module));
  cat->setSequence("falling");
  cat->play();
  cat->xScale = 0.4 * d;  // cats face left: mirrored when flying right
  cat->yScale = 0.4;
  cat->x = helice->x - 10 * d;
  cat->y = helice->y + 42;
  state->cat = cat;
  state->helice = helice;
  fly(town, *helice, d, 18000);
  fly(town, *cat, d, 18000);
  state->tap = cat->addTapListener(
      [&town, state](const engine::TapEvent&) { return tapHelicopterCat(town, state); });
}

}  // namespace

void spawnVisitor(Town& town) {
  const int r = town.random(1, 6);
  spawnVisitor(town, r == 1   ? VisitorKind::plunger
                     : r <= 4 ? VisitorKind::potion
                              : VisitorKind::helicopterCat);
}

void spawnVisitor(Town& town, VisitorKind kind) {
  const int d = town.coin();
  switch (kind) {
    case VisitorKind::plunger:
      spawnPlunger(town, d);
      return;
    case VisitorKind::potion:
      spawnPotion(town, d);
      return;
    case VisitorKind::helicopterCat:
      spawnHelicopterCat(town, d);
      return;
  }
}

}  // namespace tobbelkin::magic
