// The living picture around the keyboard: tree, dream cloud, wall and bush, two cats,
// the butterfly, the walking mushroom, the sheep, the bird, the horn mushroom, and the
// balloons of a finished song. Each creature runs on its own random timers.
#pragma once

#include <string>

#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "scenes/piano/piano_shared.h"

namespace tobbelkin::piano {

inline constexpr const char* kFxMushroomUp = "assets/audio/fx/mushroom_up.mp3";
inline constexpr const char* kFxMushroomDown = "assets/audio/fx/mushroom_down.mp3";
inline constexpr const char* kFxSheepJump = "assets/audio/fx/sheep_jump.mp3";
inline constexpr const char* kFxPajaro = "assets/audio/fx/fx_pajaro.mp3";
inline constexpr const char* kFxHorn = "assets/audio/fx/horn.mp3";

class Stage {
 public:
  explicit Stage(PianoShared& shared);

  // Creation, in the scene's order: the picture and creatures behind the keys, then the
  // bird, then (last) the horn mushroom.
  void build();
  void buildBird();
  void buildHornMushroom();
  // Free play: the bird's own flight timer, started at creation.
  void startBirdTimer();
  // After the scene appears: every animation and timer.
  void start();

  // The end of a guided song.
  void flyBird();
  void releaseBalloons();

  // Guided learning: the resting butterfly steps aside from the marker over the next key
  // (content bounds) and comes back once the marker has moved on.
  void keepClearOf(const engine::Bounds& marker);

  double wallY() const { return shared_.cy() + 152; }
  double keysY() const { return shared_.area.bottom - 80; }

  // For tests: the creatures.
  engine::Ref<engine::Sprite> wanderingCat() const { return wanderingCat_; }
  engine::Ref<engine::Sprite> sheep() const { return sheep_; }
  engine::Ref<engine::Sprite> walkingMushroom() const { return walkingMushroom_; }
  engine::Ref<engine::Sprite> hornMushroom() const { return hornMushroom_; }
  engine::Ref<engine::Sprite> bird() const { return bird_; }
  engine::Ref<engine::Sprite> butterfly() const { return butterfly_; }
  engine::Ref<engine::Sprite> sleepingCat() const { return sleepingCat_; }
  int indice() const { return indice_; }

 private:
  void startBreathing();
  void startWanderingCat();
  void wanderingCatDraw();
  void wanderingCatEnded(const std::string& sequence);
  void turnCat();
  void startButterfly();
  void startWalkingMushroom();
  bool tapWalkingMushroom();
  void walkingMushroomEnded(const std::string& sequence);
  void startHornMushroom();
  bool tapHornMushroom();
  void startSheep();
  bool tapSheep();
  void sheepEnded(const std::string& sequence);
  void play(engine::Sprite& sprite, const std::string& sequence);
  void sound(const char* path);
  double standOnWall(const engine::Sprite& sprite, double scale, double gap) const;

  PianoShared& shared_;
  engine::Ref<engine::Image> dream_, wall_;
  engine::Ref<engine::Circle> bubble_;
  engine::Ref<engine::Sprite> sleepingCat_, wanderingCat_, butterfly_, walkingMushroom_, sheep_,
      bird_, hornMushroom_;
  std::string dir_ = "der";
  bool mushroomAnimating_ = false, sheepAnimating_ = false;
  engine::TweenId mushroomMove_;
  double birdStartX_ = 0;
  double butterflyHomeX_ = 0;
  bool butterflyFlown_ = false;
  int indice_ = 4;
};

}  // namespace tobbelkin::piano
