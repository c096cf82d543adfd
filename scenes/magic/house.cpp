#include "scenes/magic/house.h"

#include <string>

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/magic_sprites.h"
#include "scenes/magic/town.h"
#include "scenes/magic/town_taps.h"

namespace tobbelkin::magic {
namespace {

constexpr double kSeed = 0.0001;  // the scale a growing part starts from
constexpr int kGrowDelay = 400;
constexpr double kHouseScale = 0.36, kWindowScale = 0.54;

engine::Ref<engine::Image> part(Town& town, const std::string& path, double x, double y,
                                double startScale = kSeed) {
  auto image = town.engine.display.newImage(town.buildings(), path, x, y);
  image->xScale = image->yScale = startScale;
  return image;
}

// A chimney stands behind the roof, as high above the house as the house stands on the
// line: it sinks with the house as the line grows (at the first line, 190 to 230).
void buildChimney(Town& town, const Site& site) {
  const double firstTop = town.groundLine() - 290 - TownRun::kFirstLine;
  // One draw a statement: the order of a call's arguments is the compiler's, and one seed
  // must raise the same town on every processor.
  const int rise = town.random(0, 40), shift = town.random(0, 100);
  auto chimney =
      part(town, "assets/img/chimney.png", site.x - 50 + shift, site.line + firstTop + rise, 0.01);
  town.rise(*chimney, kHouseScale, kHouseScale, kGrowDelay);
  generarHumo(town, *chimney);
}

// Half the windows have an animal looking out, rocking its head, behind the shutters.
void windowAnimal(Town& town, double x, double y) {
  if (town.coin() < 0) return;
  static const char* const kAnimals[] = {"hipo", "jirafa", "rino", "zebra"};
  // asset-paths: assets/img/animales/{hipo,jirafa,rino,zebra}_cabeza.png
  const std::string path =
      std::string("assets/img/animales/") + kAnimals[town.random(0, 3)] + "_cabeza.png";
  auto animal = part(town, path, x, y, 0.34);
  animal->rotation = 6;
  animal->alpha = 0;
  engine::Ref<engine::Image> ref = animal;
  town.after(1200, [&town, ref] {
    engine::Image* head = ref.get();
    if (!head) return;
    head->alpha = 1;
    town.tween(*head, TweenSpec()
                          .rotation(-12)
                          .time(2400)
                          .endless()
                          .easing(engine::Easing::continuousLoop)
                          .delta());
  });
}

void buildWindow(Town& town, double x, double y) {
  auto frame = part(town, "assets/img/window.png", x, y);
  town.rise(*frame, kWindowScale, kWindowScale, kGrowDelay);
  windowAnimal(town, x, y);
  auto closed = part(town, "assets/img/window_close.png", x, y);
  town.rise(*closed, kWindowScale, kWindowScale, kGrowDelay);
  auto open = part(town, "assets/img/window_open.png", x, y, kWindowScale);
  open->alpha = 0;
  addToggle(town, *closed, open);
}

void buildAttic(Town& town, double x, double y) {
  auto closed = part(town, "assets/img/window_top.png", x, y);
  auto open = part(town, "assets/img/window_top_open.png", x, y);
  for (engine::Image* window : {closed.get(), open.get()})
    town.rise(*window, kHouseScale, 0.31, kGrowDelay);
  open->name = "atico";
  open->alpha = 0.01;  // hidden but touchable: the closed window shows
  addToggle(town, *open);
}

}  // namespace

void buildHouse(Town& town, const Site& site) {
  // Made first, so the house stands in front of them.
  for (int i = 0; i < 2; ++i)
    if (town.coin() > 0) buildChimney(town, site);

  const double x = site.x;
  auto body = part(town, "assets/img/casa.png", x, site.line + 17);
  town.rise(*body, kHouseScale, kHouseScale, kGrowDelay);
  addTapBlocker(town, *body);
  // asset-paths: assets/img/casa_techo{1,2}.png
  auto roof = part(town, "assets/img/casa_techo" + std::to_string(town.random(1, 2)) + ".png", x,
                   body->y - 90);
  town.rise(*roof, kHouseScale, kHouseScale, kGrowDelay);
  buildAttic(town, x, body->y - 100);
  buildWindow(town, x - 40, body->y + 5);
  buildWindow(town, x + 40, body->y + 5);
}

void generarHumo(Town& town, engine::DisplayObject& chimney) {
  auto smoke = town.buildings().insert(makeSmoke(town));
  smoke->setSequence("normal");
  smoke->x = chimney.x;
  smoke->y = chimney.y - 140;
  smoke->xScale = 1;
  smoke->yScale = 0.6;
  smoke->alpha = 0;
  engine::Ref<engine::Sprite> ref = smoke;
  town.after(town.random(0, 1000), [ref] {
    if (auto* s = ref.get()) s->play();
  });
  town.tween(*smoke, TweenSpec().alpha(0.8).time(2800).delay(town.random(800, 1400)));
  chimney.toFront();
}

}  // namespace tobbelkin::magic
