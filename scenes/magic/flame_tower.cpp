/*
 * Builds a tower whose wizard reacts differently to each of his first taps, and runs the cloud
 * ride that one of them starts. buildFlameTower makes the parts and lets the tower rise; when it
 * has risen, risen() adds the smoke and flames and shows the wizard. tapWizard counts taps per
 * tower, while the ride itself is kept in Town (cloud, cloudRide, rideTimer), so only one wizard
 * rides at a time. endRide knows no tower and finds the rider by his name in the front group.
 */
#include "scenes/magic/flame_tower.h"

#include <memory>
#include <string>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/building_parts.h"
#include "scenes/magic/landscape.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/spells.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr const char* kRider = "mago";  // the wizard on the cloud, in front_group
constexpr const char* kFlameColours[] = {"green", "purple", "yellow"};
constexpr engine::Color kRideCloud = engine::Color::rgb(255, 240, 99);
constexpr int kRideMs = 20000, kFlyOffMs = 2800;

// One tower's parts and tap count, shared by the wizard's tap listener and the callback of the
// rise. The parts are looked up through get() on each use, as any of them may be gone by then.
struct FlameTower {
  engine::Ref<engine::Image> tower;
  engine::Ref<engine::Sprite> wizard;
  Door door;
  int lock = 0;         // the wizard's taps so far, 0 to 4
  bool behind = false;  // built behind the town: it stays there when it has risen
};

// Where a part made after the rise goes: in front of the town, or (a tower built behind
// the town) at `index`, among its own parts.
int placeAt(const FlameTower& t, const engine::DisplayObject& part, int offset) {
  // With the tower at index 5 and offset 0, the smoke goes in at 5 and the tower moves up to 6, in
  // front of it. The result -1 means the front of the layer.
  return t.behind ? part.parent()->indexOf(part) + offset : -1;
}

template <class T>
engine::Ref<T> insertAt(Town& town, int index, std::shared_ptr<T> part) {
  return index < 0 ? town.buildings().insert(std::move(part))
                   : town.buildings().insert(index, std::move(part));
}

void startSmoke(Town& town, const engine::Image& tower, int index) {
  auto smoke = insertAt(town, index, makeSmoke(town));
  smoke->x = tower.x + 45;
  smoke->y = tower.y - 240;
  smoke->xScale = 0.8;
  smoke->yScale = 0.9;
  smoke->alpha = 0;
  smoke->setSequence("normal");
  smoke->play();
  town.tween(*smoke, TweenSpec().alpha(0.8).delay(town.random(800, 1400)).time(2800));
}

void lightFlame(Town& town, int index, double x, double y, double scale, int delay) {
  auto flame = insertAt(town, index, makeFlame(town));
  flame->setSequence(kFlameColours[town.random(0, 2)]);
  flame->x = x;
  flame->y = y;
  flame->xScale = flame->yScale = scale;
  flame->alpha = 0;
  flame->play();
  town.tween(*flame,
             TweenSpec().alpha(0.98).delay(delay).time(360).easing(engine::Easing::inQuint));
}

// Risen: smoke behind the tower, the wizard shown behind his door, two flames at its foot.
void risen(Town& town, FlameTower& t) {
  engine::Image* tower = t.tower.get();
  engine::Image* open = t.door.open.get();
  if (!tower || !open) return;
  startSmoke(town, *tower, placeAt(t, *tower, 0));
  // The smoke has just gone in at the very front. Bringing the parts forward one by one, from back
  // to front, puts it behind them and keeps the wizard between tower and door. A tower behind the
  // town skips this, or it would jump in front of its neighbours.
  if (!t.behind) {
    for (engine::DisplayObject* part : std::initializer_list<engine::DisplayObject*>{
             tower, t.wizard.get(), t.door.closed.get(), open}) {
      if (part) part->toFront();
    }
  }
  if (auto* wizard = t.wizard.get()) wizard->alpha = 1;
  // The tower's centre is 43 above the building line, so the first flame is centred 21 below the
  // line and the second 31 below. Offsets 1 and 2 from the open door put the second flame in front
  // of the first.
  const double fx = tower->x + 56, fy = tower->y + 64;
  lightFlame(town, placeAt(t, *open, 1), fx, fy, 0.28, 0);
  lightFlame(town, placeAt(t, *open, 2), fx - 5, fy + 10, 0.18, 600);
}

void rideCloud(Town& town, engine::Sprite& wizard) {
  engine::Image* cloud = town.cloud.get();
  if (!cloud) return;
  town.cloudRide = true;
  // This must come before the new tweens, or the drift would go on pulling at the cloud.
  town.engine.tweens.cancel(*cloud);  // its drift stops
  cloud->tint = kRideCloud;
  town.front().insert(wizard);  // in front of the cloud
  wizard.name = kRider;
  cloud->rotation = 180;
  town.play("mago_nube");
  const double cx = town.ctx.centerX();
  const auto outBack = engine::Easing::outBack;
  // The ride in steps: until 2400 ms the cloud slides under the wizard, and then it starts to
  // breathe. From 3000 to 5400 ms both move to the middle of the screen, the wizard 40 above the
  // cloud and growing from 0.13 to 0.23. From 5500 ms both bob by 6, starting only after they
  // arrive because the bob is relative to where they are.
  town.tween(*cloud,
             TweenSpec().x(wizard.x).y(wizard.y + 35).scale(0.4).time(2400).easing(outBack));
  const TweenSpec breathe =
      TweenSpec().delay(2400).endless().easing(engine::Easing::continuousLoop).delta();
  town.tween(*cloud, TweenSpec(breathe).yScale(0.05).time(1900));
  town.tween(*cloud, TweenSpec(breathe).xScale(0.07).time(2600));
  town.tween(*cloud, TweenSpec().x(cx).y(90).delay(3000).time(2400).easing(outBack));
  town.tween(wizard, TweenSpec().x(cx).y(50).delay(3000).time(2400).easing(outBack));
  town.tween(wizard,
             TweenSpec().xScale(0.1).yScale(0.1).delay(3000).time(2400).easing(outBack).delta());
  for (engine::DisplayObject* rider :
       std::initializer_list<engine::DisplayObject*>{cloud, &wizard}) {
    town.tween(*rider, TweenSpec()
                           .y(6)
                           .delay(5500)
                           .time(3900)
                           .endless()
                           .easing(engine::Easing::continuousLoop)
                           .delta());
  }
  // The ride lasts until the timer finds no spell running.
  town.rideTimer = town.every(kRideMs, [&town] {
    // A spell still running at 20 s puts off the end to the next check, at 40 s.
    if (!town.busy && town.cloudRide) endRide(town);
  });
}

// Taps 1 to 4: nothing, the cloud ride, the giant cat, nothing. A second tap while
// another wizard rides and a third while a spell runs are refused.
void tapWizard(Town& town, FlameTower& t) {
  engine::Sprite* wizard = t.wizard.get();
  if (town.paused() || !wizard) return;
  town.debug("tocando mago gatozilla " + std::to_string(t.lock));
  // The count is that of the taps before this one, so lock 1 means the second tap. A refused tap
  // is not counted: the wizard can be tapped again later for the same ride or cat.
  if ((t.lock == 1 && town.cloudRide) || (t.lock == 2 && town.busy) || t.lock > 3) return;
  wizard->toFront();
  ++t.lock;
  if (t.lock == 2) {
    rideCloud(town, *wizard);
  } else if (t.lock == 3) {
    giantCatSpell(town);
    town.play("mago_gatozilla");
  }
}

engine::DisplayObject* rider(Town& town) {
  for (const auto& child : town.front().children()) {
    if (child->name == kRider) return child.get();
  }
  return nullptr;
}

// Moves x alone, so the endless bobbing in y goes on while the object leaves.
void flyOff(Town& town, engine::DisplayObject& object, std::function<void()> then) {
  town.tween(object, TweenSpec()
                         .x(-600)
                         .time(kFlyOffMs)
                         .easing(engine::Easing::inSine)
                         .onComplete(std::move(then)));
}

}  // namespace

void buildFlameTower(Town& town, const Site& site) {
  const double x = site.x;
  auto t = std::make_shared<FlameTower>();
  t->behind = site.behind;
  // The order of making is the order of drawing: the wizard goes in after the tower and before the
  // door.
  t->tower = addTower(town, "assets/img/torre2.png", x, site.line - 43);
  const double ty = t->tower->y;
  t->wizard = addWizard(town, x + 13, ty + 100);
  t->door = addDoor(town, x + 24, ty + 94, 0.41, ty + 97, 0.36);
  t->wizard->addTapListener([&town, t](const engine::TapEvent&) {
    tapWizard(town, *t);
    return true;
  });
  town.rise(*t->tower, kTowerScale, kTowerScale, kTowerRiseDelay, [&town, t] { risen(town, *t); });
}

// The timer goes first, so it cannot end the same ride twice. With a rider, cloudRide stays true
// for the 2800 ms of his flight, which keeps another wizard from starting a ride meanwhile; with
// none it is cleared at once.
void endRide(Town& town) {
  town.engine.timers.cancel(town.rideTimer);
  town.rideTimer = {};
  if (engine::DisplayObject* wizard = rider(town)) {
    flyOff(town, *wizard, [&town, ref = wizard->ref()] {
      if (auto* r = ref.get()) r->removeSelf();
      town.cloudRide = false;
    });
  } else {
    town.cloudRide = false;
  }
  if (engine::Image* cloud = town.cloud.get()) {
    // The callback holds its own reference to the leaving cloud, since town.cloud is given the
    // fresh one in the same step.
    flyOff(town, *cloud, [&town, ref = engine::Ref<engine::Image>(town.cloud)] {
      if (auto* c = ref.get()) c->removeSelf();
      town.cloud = makeCloud(town);
    });
  }
}

}  // namespace tobbelkin::magic
