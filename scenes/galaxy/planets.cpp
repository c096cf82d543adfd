#include "scenes/galaxy/planets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/sprites/animations.h"
#include "common/tween_spec.h"
#include "music/notation.h"
#include "music/song_book.h"
#include "music/sound_bank.h"
#include "scenes/galaxy/galaxy_visit.h"
#include "scenes/galaxy/sky.h"
#include "scenes/galaxy/star_paths.h"

namespace tobbelkin::galaxy {

namespace {

using engine::Easing;

constexpr const char* kHappyMeow = "G4";
constexpr double kLoopRise = 60;
constexpr int kLoopMs = 1000;
constexpr double kRingRadius = 132;
constexpr int kRingMs = 18000;
// Some 110 units a second: a ring crosses a phone's screen in three to five seconds.
constexpr double kRingGrowth = 15;
// Drawn at the ring's own size, so it thickens as it spreads: 4 units at 132 across.
constexpr double kRingStroke = 4;
const engine::Color kRingColour = engine::Color::rgb(236, 224, 255);

std::string planetPicture(int kind) {
  return "assets/img/planets/planet" + std::to_string(kind) + ".png";
}

}  // namespace

Planets::Planets(GalaxyVisit& visit, StarPaths& stars) : visit_(visit), stars_(stars) {}

engine::Ref<engine::Image> Planets::makePlanet(double screenX, double screenY, int kind) {
  if (kind < 1 || kind > kPlanetKinds) kind = visit_.random(1, kPlanetKinds);
  auto picture = visit_.engine.display.newImage(*visit_.ctx.items_group, planetPicture(kind),
                                                visit_.layerX(screenX), screenY);
  picture->name = "planet" + std::to_string(kind);
  auto planet = std::make_shared<Planet>(Planet{picture, kind, visit_.random(20, 60) / 100.0});
  picture->xScale = picture->yScale = planet->scale;
  picture->addTapListener(
      visit_.scene.guard([this, planet](const engine::TapEvent&) { return onTap(*planet); }));
  // A star behind the planet does not chime for a touch on the planet.
  holdTouches(*picture);
  return picture;
}

bool Planets::onTap(Planet& planet) {
  if (visit_.ctx.game.pause) return true;
  react(planet);
  bump(planet);
  return true;  // one planet answers a tap, not the one beneath it too
}

void Planets::react(Planet& planet) {
  switch (planet.kind) {
    case 1:
      jetCat();
      tune();
      break;
    case 2:
      rings(*planet.picture);
      stopOrMove();
      break;
    case 3:
      growOrShrink();
      break;
    case 4:
      visit_.play("grande");
      stars_.makeStarFrom({planet.picture->x, planet.picture->y});
      break;
    case 5:
      meteorShower(visit_);
      break;
  }
}

// Grows by 0.1 and back. A bump on a bump starts again from the planet's own size, so
// quick taps never leave it larger.
void Planets::bump(Planet& planet) {
  engine::Image& picture = *planet.picture;
  visit_.engine.tweens.cancel(planet.bump);
  picture.xScale = picture.yScale = planet.scale;
  planet.bump = visit_.engine.tweens.to(
      picture, TweenSpec().scale(planet.scale + 0.1).time(340).easing(Easing::continuousLoop));
}

// The jet and its cat fly as one, in no layer: in front of everything, and not scrolling
// with the sky. The flyer travels and bobs; the body inside it loops.
void Planets::jetCat() {
  sprites::SpriteLibrary& library = visit_.ctx.sprite_library;
  const SkyEdges& e = visit_.edges;
  engine::Engine& engine = visit_.engine;
  auto flyer = engine.display.newGroup(engine.stage());
  flyer->name = "jet_cat";
  flyer->x = e.right + 300;
  flyer->y = visit_.random(90, int(e.bottom) - 80);
  auto body = engine.display.newGroup(*flyer);
  auto jet = sprites::jet_sprite_anim::crearJet(library, 0, 0);
  jet->xScale = 0.2;   // across the jet
  jet->yScale = 0.26;  // along its length (it lies on its side)
  jet->setSequence("normal");
  jet->play();
  auto cat = sprites::crearGato(library, visit_.random(1, 8));
  cat->setSequence("sit");
  cat->play();
  cat->xScale = cat->yScale = 0.44;
  cat->x = -52;
  cat->y = -56;
  body->insert(jet);
  body->insert(cat);
  engine.tweens.to(*flyer,
                   TweenSpec().x(-1800).delta().time(5600).delay(10).onComplete(removing(flyer)));
  engine.tweens.to(
      *flyer,
      TweenSpec().y(-6).delta().time(900).delay(10).easing(Easing::continuousLoop).endless());
  flyer->addTouchListener(visit_.scene.guard([this, body](const engine::TouchEvent& event) {
    if (event.phase == engine::Phase::began && !visit_.ctx.game.pause) loop(body);
    return true;
  }));
  flyer->addTapListener([](const engine::TapEvent&) { return true; });
  std::erase_if(flyers_, [](const auto& ref) { return !ref; });
  flyers_.push_back(flyer);
}

// A touch on the jet cat: a meow, and a loop the loop (up and over in one turn) unless one
// is under way.
void Planets::loop(const engine::Ref<engine::Group>& body) {
  visit_.engine.services.audio.play(visit_.ctx.perRun<PurrboxBank>().sample(kHappyMeow));
  engine::Group* b = body.get();
  if (!b || b->tag == "looping") return;
  b->tag = "looping";
  auto& tweens = visit_.engine.tweens;
  tweens.to(*b, TweenSpec().y(-kLoopRise).delta().time(kLoopMs).easing(Easing::continuousLoop));
  tweens.to(*b,
            TweenSpec().rotation(360).time(kLoopMs).easing(Easing::inOutSine).onComplete([body] {
              if (auto* done = body.get()) done->rotation = 0, done->tag.clear();
            }));
}

// The first 13 notes of a song drawn from the whole book, meowed 340 ms apart. The
// timers are not registered: a tune under way when the scene is left plays on.
void Planets::tune() {
  const auto& book = pianosongs();
  if (book.empty()) return;
  const Song& song = book[size_t(visit_.random(1, int(book.size())) - 1)];
  const std::vector<std::string> notes = arrayNotas(song.notes);
  auto& bank = visit_.ctx.perRun<PurrboxBank>();
  engine::Audio& audio = visit_.engine.services.audio;
  const int count = std::min<int>(kTuneNotes, int(notes.size()));
  for (int k = 0; k < count; ++k) {
    const engine::SoundId sample = bank.sample(notes[size_t(k)]);
    visit_.engine.timers.after(1 + 340 * k,
                               [&audio, sample](const engine::TimerEvent&) { audio.play(sample); });
  }
}

// Two rings spread from the planet, slowly enough for a child to follow them off the
// screen, and bold enough to see; the second follows 180 ms behind.
void Planets::rings(engine::Image& planet) {
  for (int i = 0; i < 2; ++i) {
    auto ring =
        visit_.engine.display.newCircle(*visit_.ctx.items_group, planet.x, planet.y, kRingRadius);
    ring->setFill(engine::Paint::none());
    ring->setStroke(kRingColour, kRingStroke);
    ring->alpha = 0.7;
    ring->xScale = ring->yScale = 0.05;
    ring->tag = "ring";
    engine::Ref<engine::Circle> ref = ring;
    visit_.engine.tweens.to(*ring, TweenSpec()
                                       .scale(kRingGrowth)
                                       .alpha(0.2)
                                       .delta()
                                       .time(kRingMs)
                                       .delay(180 * i)
                                       .onComplete(removing(ref)));
    rings_.push_back(ref);
  }
  planet.toFront();
}

// A ring whose inner edge has passed every corner of the screen is gone from sight.
void Planets::dropSpreadRings() {
  const SkyEdges& e = visit_.edges;
  const double layerX = visit_.ctx.items_group ? visit_.ctx.items_group->x : 0;
  std::erase_if(rings_, [&](const engine::Ref<engine::Circle>& ref) {
    engine::Circle* ring = ref.get();
    if (!ring) return true;
    const double x = ring->x + layerX, y = ring->y;
    const double farthest =
        engine::lengthOf(std::max(x - e.left, e.right - x), std::max(y - e.top, e.bottom - y));
    if ((kRingRadius - kRingStroke / 2) * ring->xScale <= farthest) return false;
    ring->removeSelf();
    return true;
  });
}

void Planets::stopOrMove() {
  if (visit_.moving()) {
    visit_.stopSky();
    visit_.play("stop");
    stars_.blinkAll();
  } else {
    visit_.moveSky();
    visit_.play("play");
    stars_.fadeAllLines();
  }
}

void Planets::growOrShrink() {
  visit_.run.bigStars = !visit_.run.bigStars;
  visit_.play(visit_.run.bigStars ? "crecer" : "decrecer");
  stars_.resizeAll();
}

void Planets::removeFlyers() {
  for (const auto& flyer : flyers_)
    if (auto* f = flyer.get()) f->removeSelf();
  flyers_.clear();
}

}  // namespace tobbelkin::galaxy
