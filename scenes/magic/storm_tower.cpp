#include "scenes/magic/storm_tower.h"

#include <memory>
#include <string>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/building_parts.h"
#include "scenes/magic/spells.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr engine::Color kRedSky = engine::Color::rgb(176, 30, 0);
constexpr int kRedSkyMs = 5400, kOpensMs = 9400, kRedSkyHoldMs = 30000;

struct StormTower {
  engine::Ref<engine::Image> tower;
  engine::Ref<engine::Sprite> spark;
  Door door;
  engine::Ref<engine::Sprite> wizard;
  bool tocado = false;  // the wizard has been tapped: he never answers again
};

// The tower's spark crackles `passes` times 90 units over the tower, then hides again.
void sparkBurst(const StormTower& t, int passes) {
  engine::Sprite* spark = t.spark.get();
  const engine::Image* tower = t.tower.get();
  if (!spark || !tower) return;
  spark->alpha = 1;
  spark->x = tower->x;
  spark->y = tower->y - 90;
  spark->setSequence("normal-" + std::to_string(passes));
  spark->play();
}

void tapWizard(Town& town, StormTower& t);

// Opening for good: the closed door goes (and answers no more), the wizard shows.
void open(Town& town, const std::shared_ptr<StormTower>& t) {
  if (auto* closed = t->door.closed.get()) closed->alpha = 0;
  if (auto* open = t->door.open.get()) open->alpha = 1;
  engine::Sprite* wizard = t->wizard.get();
  if (!wizard) return;
  wizard->alpha = 1;
  wizard->addTapListener([&town, t](const engine::TapEvent&) {
    tapWizard(town, *t);
    return true;
  });
}

// A tap on the orb: the red sky, a crackle at full red, the door opening at 9400 ms, and
// the sky clearing again 30 s on. The tap passes on, paused or not.
bool wake(Town& town, const std::shared_ptr<StormTower>& t) {
  engine::Rect* overlay = town.skyOverlay.get();
  engine::Rect* sky = town.landscape.sky.get();
  if (town.paused() || town.towerAwake || !overlay || !sky) return false;
  town.towerAwake = true;
  town.debug("activando torre");
  overlay->toBack();
  sky->toBack();  // the overlay lies just in front of the sky, behind the hills
  overlay->setFillColor(kRedSky);
  town.play("drama");
  town.tween(*overlay, TweenSpec().alpha(1).time(kRedSkyMs).onComplete([t] { sparkBurst(*t, 7); }));
  town.tween(*overlay,
             TweenSpec().alpha(1).time(kOpensMs).onComplete([&town, t] { open(town, t); }));
  town.tween(*overlay,
             TweenSpec().alpha(0).delay(kRedSkyHoldMs).time(kRedSkyMs).onComplete([&town] {
               town.towerAwake = false;
             }));
  return false;
}

void tapWizard(Town& town, StormTower& t) {
  engine::Sprite* wizard = t.wizard.get();
  if (town.paused() || t.tocado || town.busy || !wizard) return;
  town.busy = true;
  t.tocado = true;
  town.debug("tocando mago");
  wizard->toFront();
  const TweenSpec grow =
      TweenSpec().xScale(0.07).yScale(0.07).time(1200).easing(engine::Easing::outBack).delta();
  town.tween(*wizard, TweenSpec(grow).y(3));
  town.tween(*wizard, TweenSpec(grow).y(7).delay(1200));
  // When he has finished talking the sweep follows, unless the exit dialog is open (then
  // the town stays busy until it is left). A talk that cannot be played ends at once.
  auto talked = [&town](bool) {
    if (!town.paused()) sweep(town);
    town.play("rayos_potentes");
  };
  if (!town.play("mago", {.onComplete = talked})) talked(true);
}

}  // namespace

void buildStormTower(Town& town, const Site& site) {
  const double x = site.x;
  auto t = std::make_shared<StormTower>();
  t->tower = addTower(town, "assets/img/torre1.png", x, site.line - 61);
  auto spark = town.buildings().insert(makeSpark(town));
  spark->xScale = spark->yScale = 0.4;
  spark->alpha = 0;
  spark->addSpriteListener(
      [ref = engine::Ref<engine::Sprite>(spark)](const engine::SpriteEvent& e) {
        if (e.phase != engine::SpriteEvent::Phase::ended) return;
        if (auto* s = ref.get()) s->alpha = 0;
      });
  t->spark = spark;
  const double ty = t->tower->y;
  t->door = addDoor(town, x + 2, ty + 92, 0.36, ty + 94, 0.3);
  t->wizard = addWizard(town, x - 10, ty + 98);
  auto top = addTouchArea(town, x, ty - 100, 80, 80);  // over the orb
  top->addTapListener([&town, t](const engine::TapEvent&) { return wake(town, t); });

  town.rise(*t->tower, kTowerScale, kTowerScale, kTowerRiseDelay, [&town, t] {
    sparkBurst(*t, 1);
    town.play("rayos");
  });
}

}  // namespace tobbelkin::magic
