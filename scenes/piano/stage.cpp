/*
 * Builds the picture around the keyboard and keeps its creatures moving with timers, tweens and
 * the ends of sprite sequences. build() has to come first, since buildHornMushroom() places its
 * sprite by sleepingCat_, and start() uses what all three build methods made. A timer or tap
 * starts a sequence, and for the cat, walking mushroom and sheep the listener for its end picks
 * the next one. The flags mushroomAnimating_ and sheepAnimating_ hold off taps while such a chain
 * must not be broken.
 */
#include "scenes/piano/stage.h"

#include <map>

#include "engine/core/engine.h"
#include "scenes/piano/balloons.h"
#include "scenes/piano/motion.h"
#include "scenes/piano/stage_sprites.h"

namespace tobbelkin::piano {
namespace {

// The stage's five effects, loaded once per run and kept out of the sound registry, so
// no clean-up releases them and no entry loads them again.
struct StageEffects {
  explicit StageEffects(Context& ctx) {
    // Keyed by the same path constants that sound() receives, so a new effect must be added to
    // this list before it can be played.
    for (const char* path : {kFxMushroomUp, kFxMushroomDown, kFxSheepJump, kFxPajaro, kFxHorn})
      ids[path] = ctx.engine.services.audio.loadSound(path);
  }
  std::map<std::string, engine::SoundId> ids;
};

constexpr const char* kHornColours[] = {"pink", "red", "blue", "purple"};

}  // namespace

Stage::Stage(PianoShared& shared) : shared_(shared) {
  // The result is not needed here; asking for it loads the effects before the first tap needs one.
  shared_.ctx.perRun<StageEffects>();
}

void Stage::sound(const char* path) {
  auto& effects = shared_.ctx.perRun<StageEffects>();
  // For a path not loaded by StageEffects, operator[] would insert a default id and pass that to
  // play().
  shared_.engine.services.audio.play(effects.ids[path]);
}

void Stage::play(engine::Sprite& sprite, const std::string& sequence) {
  sprite.setSequence(sequence);
  sprite.play();
}

// Returns the centre y that puts the sprite's bottom edge gap above the wall's top. With cy 240, a
// wall 100 high at scale 0.8 has its top at 392 - 40 = 352; a sprite 200 high at scale 0.5 with
// gap 15 then gets 352 - 15 - 50 = 287. Needs wall_ to be created and scaled already.
double Stage::standOnWall(const engine::Sprite& sprite, double scale, double gap) const {
  const double wallTop = wallY() - wall_->height() * wall_->yScale / 2;
  return wallTop - gap - sprite.height() * scale / 2;
}

// The order of creation is also one of dependence: the wall is scaled before anything stands on
// it, and the sleeping cat is placed before the other cat, the bubble and the butterfly, which
// take their positions from it.
void Stage::build() {
  engine::Display& display = shared_.engine.display;
  const VisibleArea& area = shared_.area;
  engine::Group& items = shared_.items();
  engine::Group& interfaz = shared_.interfaz();
  const double cx = shared_.cx(), cy = shared_.cy();

  display.newImage(items, "assets/img/piano/arbol.png", cx + 200, cy - 90);
  dream_ = display.newImage(items, "assets/img/piano/dream2.png", cx, cy - 122);
  // The factors are meant for an area of 720 by 480 and grow with it: at a width of 1080 xScale
  // becomes 3.9.
  dream_->xScale = 2.6 * area.width() / 720;
  dream_->yScale = 0.9 * area.height() / 480;
  dream_->alpha = 0.9;
  wall_ = display.newImage(items, "assets/img/piano/muro.png", cx, wallY());
  wall_->xScale = 0.9;
  wall_->yScale = 0.8;
  auto bush = display.newImage(items, "assets/img/bush4.png", cx, wallY() - 128);
  bush->xScale = 0.3;
  bush->yScale = 0.2;

  sleepingCat_ = interfaz.insert(makeCat(shared_, shared_.random(1, 8)));
  sleepingCat_->xScale = sleepingCat_->yScale = 0.5;
  sleepingCat_->x = area.right - 70;
  sleepingCat_->y = standOnWall(*sleepingCat_, 0.5, 15);
  sleepingCat_->setSequence("sleep");

  wanderingCat_ = interfaz.insert(makeCat(shared_, shared_.random(1, 8)));
  // The sign has to agree with dir_, which starts as "der"; turnCat() later flips both together.
  wanderingCat_->xScale = -0.5;  // faces right
  wanderingCat_->yScale = 0.5;
  wanderingCat_->x = area.left + 80;
  wanderingCat_->y = sleepingCat_->y;
  wanderingCat_->setSequence("sit");

  bubble_ = display.newCircle(items, sleepingCat_->x - 60, sleepingCat_->y + 2, 12);
  bubble_->xScale = 1.2;
  bubble_->setFillColor({1, 1, 1, 0.9});
  bubble_->setStroke({0.2, 0.2, 0.2, 1}, 4);

  butterfly_ = interfaz.insert(makeButterfly(shared_));
  // Home is remembered apart from x, because keepClearOf() moves the butterfly and must find its
  // way back.
  butterfly_->x = butterflyHomeX_ = sleepingCat_->x - 60;
  butterfly_->y = keysY() - 79;
  butterfly_->xScale = -0.2;
  butterfly_->yScale = 0.2;
  butterfly_->rotation = 12;
  butterfly_->setSequence("idle");

  walkingMushroom_ = items.insert(makeWalkingMushroom(shared_));
  walkingMushroom_->xScale = -0.24;
  walkingMushroom_->yScale = 0.24;
  // The random distance beyond the left edge varies how long it takes to walk into view.
  // startWalkingMushroom() measures its path from this x.
  walkingMushroom_->x = area.left - shared_.random(300, 2000);
  walkingMushroom_->y = standOnWall(*walkingMushroom_, 0.24, 19);
  walkingMushroom_->toFront();
  walkingMushroom_->addTapListener(
      [this](const engine::TapEvent&) { return tapWalkingMushroom(); });
  walkingMushroom_->addSpriteListener([this](const engine::SpriteEvent& e) {
    if (e.phase == engine::SpriteEvent::Phase::ended) walkingMushroomEnded(e.sequence);
  });

  sheep_ = items.insert(makeSheep(shared_));
  sheep_->xScale = sheep_->yScale = 0.76;
  // Waits out of sight past the right edge, already in its walking sequence, until startSheep()
  // moves it.
  sheep_->x = area.right + 200;
  sheep_->y = wallY() - 148;
  play(*sheep_, "walk");
  sheep_->addTapListener([this](const engine::TapEvent&) { return tapSheep(); });
  sheep_->addSpriteListener([this](const engine::SpriteEvent& e) {
    if (e.phase == engine::SpriteEvent::Phase::ended) sheepEnded(e.sequence);
  });
}

void Stage::buildBird() {
  const VisibleArea& area = shared_.area;
  bird_ = shared_.interfaz().insert(makeBird(shared_));
  // In guided mode the bird is larger and flies near the middle; otherwise its scale is 0.28 and
  // it keeps 34 below the top edge.
  const double scale = shared_.guiado ? 0.4 : 0.4 * 0.7;
  bird_->xScale = -scale;
  bird_->yScale = scale;
  birdStartX_ = area.left - 300;
  bird_->x = birdStartX_;
  bird_->y = shared_.guiado ? shared_.cy() - 80 : area.top + 34;
  bird_->setSequence("normal");
}

void Stage::buildHornMushroom() {
  hornMushroom_ = shared_.items().insert(makeBouncingMushroom(shared_));
  // In an area from 0 to 720 the cat is at 650, so this starts at -350, out of sight, and
  // startHornMushroom() brings it in step by step.
  hornMushroom_->x = sleepingCat_->x - 1000;
  hornMushroom_->y = sleepingCat_->y + 10;
  hornMushroom_->xScale = 0.15;
  hornMushroom_->yScale = 0.14;
  // Counted from 1, hence the - 1 at each lookup: 4 shows "purple" and the first tap moves on to
  // "pink".
  indice_ = 4;
  hornMushroom_->setSequence(kHornColours[indice_ - 1]);
  hornMushroom_->addTapListener([this](const engine::TapEvent&) { return tapHornMushroom(); });
}

void Stage::startBirdTimer() {
  // The interval is drawn once, when the timer is set, and not again for each flight. Even the
  // shortest, 50 s, leaves ample time for a flight of about 3 s.
  shared_.every(shared_.random(50000, 200000), [this] { flyBird(); });
}

// Call it once: a second call would add another listener to the wandering cat and a second set of
// timers.
void Stage::start() {
  startBreathing();
  play(*sleepingCat_, "sleep");
  startWanderingCat();
  startButterfly();
  play(*bird_, "normal");
  startWalkingMushroom();
  startHornMushroom();
  startSheep();
}

void Stage::startBreathing() {
  engine::Tweens& tweens = shared_.engine.tweens;
  auto breathe = [&](engine::DisplayObject& o, int scaleMs, int swingMs) {
    tweens.to(o, Motion()
                     .xScale(0.05)
                     .yScale(0.03)
                     .time(scaleMs)
                     .iterations(0)
                     .ease(engine::Easing::continuousLoop)
                     .delta());
    tweens.to(o, Motion()
                     .rotation(2.0)
                     .time(swingMs)
                     .iterations(0)
                     .ease(engine::Easing::continuousLoop)
                     .delta());
  };
  // Starting at -1 centres the swing, since the delta of 2 then carries it to 1 and back.
  dream_->rotation = -1;
  breathe(*dream_, 10153, 32277);
  // One draw a statement, so one seed gives one bubble on every processor.
  const int back = shared_.random(28000, 32277), out = shared_.random(9153, 12000);
  breathe(*bubble_, out, back);
}

// --- the wandering cat ---

void Stage::startWanderingCat() {
  play(*wanderingCat_, "sit");
  wanderingCat_->addSpriteListener([this](const engine::SpriteEvent& e) {
    if (e.phase == engine::SpriteEvent::Phase::ended) wanderingCatEnded(e.sequence);
  });
  shared_.every(shared_.random(8000, 11000), [this] { wanderingCatDraw(); });
}

void Stage::wanderingCatDraw() {
  engine::Sprite& cat = *wanderingCat_;
  // Out of ten draws, five each have an act of their own, 6 and 7 send the cat across the stage,
  // and 8 to 10 leave it doing what it did.
  switch (shared_.random(1, 10)) {
    case 1:
      play(cat, "back-infinite");
      break;
    case 2:
      play(cat, "clean-infinite");
      break;
    case 3:
      play(cat, "beg-infinite");
      // wanderingCatEnded() has no case for the endless begging, so this timer stops it, well
      // before the next draw, which is at least 8 s away.
      shared_.after(3040, [this] { play(*wanderingCat_, "sit-transition"); });
      break;
    case 4:
      play(cat, "scratch");
      break;
    case 5: {
      play(cat, "jump");
      // Left of the middle it hops right, otherwise left, turning first if it must.
      const bool goRight = cat.x < shared_.cx();
      // A cat at 80 with the middle at 360 should go right; if dir_ is "izq" the two sides differ
      // and it turns first.
      if (goRight != (dir_ == "der")) turnCat();
      // The delay holds the move back for the first 300 ms of the jump sequence.
      shared_.engine.tweens.to(cat, Motion()
                                        .x(goRight ? 36.0 : -36.0)
                                        .time(760)
                                        .delay(300)
                                        .ease(engine::Easing::inSine)
                                        .delta());
      break;
    }
    case 6:
    case 7:
      // Just the lead-in: when this sequence ends, wanderingCatEnded() picks running or walking
      // and starts the move.
      play(cat, "sit-transition2");
      break;
    default:
      break;
  }
}

// Scale sign and dir_ must change together, because the picture follows the one and the direction
// of travel the other.
void Stage::turnCat() {
  wanderingCat_->xScale = -wanderingCat_->xScale;
  dir_ = dir_ == "der" ? "izq" : "der";
}

// Short acts fall back to "sit", while "sit-transition2" leads into a crossing of 400. After it
// the cat turns and passes through "sit-transition" back to "sit", so the next crossing returns
// it: 80 to 480, then 480 to 80.
void Stage::wanderingCatEnded(const std::string& sequence) {
  engine::Sprite& cat = *wanderingCat_;
  if (sequence == "sit-transition" || sequence == "scratch" || sequence == "jump") {
    play(cat, "sit");
  } else if (sequence == "sit-transition2") {
    const bool run = shared_.random(1, 2) == 1;
    play(cat, run ? "run" : "walk");
    shared_.engine.tweens.to(cat, Motion()
                                      .x(dir_ == "der" ? 400.0 : -400.0)
                                      .time(run ? 2400 : 5000)
                                      .delta()
                                      .then(shared_.scene.guard([this] {
                                        turnCat();
                                        play(*wanderingCat_, "sit-transition");
                                      })));
  }
}

// --- the butterfly ---

void Stage::startButterfly() {
  play(*butterfly_, "idle");
  shared_.every(shared_.random(18000, 100000), [this] {
    // Set before the flight's tweens exist, so that from here on keepClearOf() returns early and
    // cannot cancel them or pull the butterfly home.
    butterflyFlown_ = true;
    butterfly_->toFront();
    shared_.after(1500, [this] { play(*butterfly_, "vuelo"); });
    engine::Tweens& tweens = shared_.engine.tweens;
    // Rising and crossing are separate tweens that overlap: y changes from 1500 to 8600 ms and x
    // from 3400 to 14500 ms, so it lifts off before it heads left.
    tweens.to(*butterfly_,
              Motion().y(-220.0).time(7100).delay(1500).ease(engine::Easing::inOutBounce).delta());
    tweens.to(*butterfly_,
              Motion().x(-1520.0).time(11100).delay(3400).ease(engine::Easing::inOutSine).delta());
  });
}

// Moves the butterfly to the nearer free side of the marker, or home when they do not overlap.
// With home spanning 560 to 620 and a marker from 540 to 580, the marker's centre 560 is left of
// 590, so x grows by 580 + 6 - 560 = 26 and the butterfly begins at 586.
void Stage::keepClearOf(const engine::Bounds& marker) {
  if (butterflyFlown_ || !butterfly_) return;
  engine::Tweens& tweens = shared_.engine.tweens;
  // An earlier step aside may still be running and would compete with the new one for x.
  tweens.cancel(*butterfly_);
  // Where it would lie at home, and how far aside it must step to leave the marker free.
  const engine::Bounds now = butterfly_->contentBounds();
  // The butterfly may stand aside or be halfway back, so its present bounds are shifted to where
  // they would be at home; testing them as they are would make the answer depend on the last move.
  const double shift = butterflyHomeX_ - butterfly_->x;
  const engine::Bounds home{now.xMin + shift, now.yMin, now.xMax + shift, now.yMax};
  constexpr double kGap = 6;
  double x = butterflyHomeX_;
  // The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
  if (home.xMin < marker.xMax && marker.xMin < home.xMax && home.yMin < marker.yMax &&
      marker.yMin < home.yMax) {
    const bool toTheRight = (marker.xMin + marker.xMax) / 2 < (home.xMin + home.xMax) / 2;
    x += toTheRight ? marker.xMax + kGap - home.xMin : marker.xMin - kGap - home.xMax;
  }
  if (x != butterfly_->x) tweens.to(*butterfly_, Motion().x(x).time(300).ease(engine::Easing::outSine));
}

// --- the bird ---

void Stage::flyBird() {
  shared_.debug("volando pajaro");
  engine::Tweens& tweens = shared_.engine.tweens;
  // A new call can come during a flight, and two tweens on x would then run at once.
  tweens.cancel(*bird_);
  // Flies out past the right edge and, 100 ms after arriving, is put back at its start, unseen at
  // both ends.
  tweens.to(*bird_,
            Motion().x(shared_.area.right + 200).time(3000).then(shared_.scene.guard([this] {
              shared_.after(100, [this] { bird_->x = birdStartX_; });
            })));
  if (shared_.guiado) shared_.after(620, [this] { sound(kFxPajaro); });
}

// --- the walking mushroom ---

void Stage::startWalkingMushroom() {
  play(*walkingMushroom_, "walk");
  // Endless: each pass starts again from the same starting x.
  mushroomMove_ = shared_.engine.tweens.to(
      *walkingMushroom_, Motion().x(walkingMushroom_->x + 4000).time(102500).iterations(0));
}

// The first tap sits the mushroom down, the next starts it getting up. Returns true even when the
// tap is ignored, so the result does not depend on the state.
bool Stage::tapWalkingMushroom() {
  if (mushroomAnimating_) return true;
  if (walkingMushroom_->sequence() == "walk") {
    shared_.debug("sentando seta");
    shared_.engine.tweens.pause(mushroomMove_);
    play(*walkingMushroom_, "sat");
    sound(kFxMushroomDown);
  } else {
    // Set in this branch alone: getting up must run to its end, but a seated mushroom has to
    // accept the tap that raises it.
    mushroomAnimating_ = true;
    shared_.debug("levantando seta");
    play(*walkingMushroom_, "explore");
    sound(kFxMushroomUp);
  }
  return true;
}

// Getting up runs "explore", "standing", "walk", and the paused move resumes with the last, so it
// does not glide while rising. "sat" has no successor here; the mushroom stays down until tapped.
void Stage::walkingMushroomEnded(const std::string& sequence) {
  if (sequence == "explore") {
    play(*walkingMushroom_, "standing");
  } else if (sequence == "standing") {
    play(*walkingMushroom_, "walk");
    shared_.engine.tweens.resume(mushroomMove_);
    mushroomAnimating_ = false;
  }
}

// --- the horn mushroom ---

void Stage::startHornMushroom() {
  shared_.every(shared_.random(4000, 8000), [this] {
    // About half the ticks do nothing. At 150 on average per move, that makes 75 a tick, or some
    // 13 ticks to cover the 1000 to the sleeping cat.
    if (shared_.random(1, 2) != 1) return;
    const double by = shared_.random(100, 200);
    shared_.engine.tweens.to(*hornMushroom_,
                             Motion().x(by).time(shared_.random(4000, 8000)).delta());
  });
}

bool Stage::tapHornMushroom() {
  sound(kFxHorn);
  // Steps 1, 2, 3, 4 and back to 1: from 4, 4 % 4 + 1 is 1. The 4 must match the number of entries
  // in kHornColours.
  indice_ = indice_ % 4 + 1;
  play(*hornMushroom_, kHornColours[indice_ - 1]);
  return true;
}

// --- the sheep ---

void Stage::startSheep() {
  // Happens once, after one to five minutes. On arrival the flag is set before the eating begins,
  // so that a tap cannot replace it with a jump and break the chain in sheepEnded().
  shared_.after(shared_.random(60000, 300000), [this] {
    shared_.engine.tweens.to(
        *sheep_, Motion().x(shared_.cx() + 20).time(28000).then(shared_.scene.guard([this] {
          sheepAnimating_ = true;
          play(*sheep_, "eating_transition2");
        })));
  });
}

bool Stage::tapSheep() {
  // A second tap during a jump is taken but does not restart it. The move along x is left alone,
  // so a sheep on its way jumps while travelling.
  if (sheepAnimating_) return true;
  sheepAnimating_ = true;
  sound(kFxSheepJump);
  play(*sheep_, "jump");
  return true;
}

// Eating runs "eating_transition2", "eating", "eating_transition", then "walk". That last step
// frees the sheep for taps and sends it out past the left edge; a jump just returns to "walk".
void Stage::sheepEnded(const std::string& sequence) {
  if (sequence == "jump") {
    play(*sheep_, "walk");
    sheepAnimating_ = false;
  } else if (sequence == "eating_transition2") {
    play(*sheep_, "eating");
  } else if (sequence == "eating") {
    play(*sheep_, "eating_transition");
  } else if (sequence == "eating_transition") {
    play(*sheep_, "walk");
    sheepAnimating_ = false;
    shared_.engine.tweens.to(*sheep_, Motion().x(shared_.area.left - 200).time(28100));
  }
}

// --- balloons ---

void Stage::releaseBalloons() {
  engine::Display& display = shared_.engine.display;
  engine::Tweens& tweens = shared_.engine.tweens;
  const VisibleArea& area = shared_.area;
  for (int i = 0; i < kBalloonCount; ++i) {
    const BalloonLook look = pickBalloon([this](int a, int b) { return shared_.random(a, b); });
    // One draw a statement, so one seed lets the same balloons go on every processor.
    const int below = shared_.random(60, 100), x = shared_.random(0, 720);
    auto balloon = display.newImage(shared_.interfaz(), look.image, x, area.bottom + below);
    balloon->toFront();
    balloon->xScale = balloon->yScale = 0.4;
    balloon->tint = engine::Color::rgb(look.tint.r, look.tint.g, look.tint.b);
    balloon->name = "balloon";
    // A delta on x, so it can run beside the rise, which sets y. The two draws need no statements
    // of their own, as C++17 evaluates chained calls from left to right.
    tweens.to(*balloon, Motion()
                            .x(static_cast<double>(shared_.random(40, 110)))
                            .time(shared_.random(2600, 4000))
                            .iterations(0)
                            .ease(engine::Easing::continuousLoop)
                            .delta());
    engine::Ref<engine::Image> ref = balloon;
    // The sway has no end of its own, so it is the end of this rise, 160 above the top edge, that
    // leads to the balloon's removal.
    tweens.to(*balloon, Motion()
                            .y(area.top - 160)
                            .time(shared_.random(3200, 4400))
                            .ease(engine::Easing::inQuad)
                            .then(shared_.scene.guard([this, ref] {
                              shared_.after(100, [ref] {
                                // The balloon may already be gone after the wait, hence the check
                                // on the reference.
                                if (auto b = ref.get()) b->removeSelf();
                              });
                            })));
  }
}

}  // namespace tobbelkin::piano
