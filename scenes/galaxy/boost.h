// The speed button and its boost: the sky rushes at four times its speed for 12 s, then
// slows to 0.75 and to its normal 0.45 two seconds later, while 100 streaks sweep past
// and 10 new stars come in from the right. The button answers also while a dialog holds
// the input lock, and refuses while a boost (or its slowing down) is under way.
#pragma once

#include "engine/core/image.h"
#include "engine/core/ref.h"

namespace tobbelkin::galaxy {

class GalaxyVisit;
class StarPaths;

inline constexpr const char* kSpeedButton = "assets/img/speed.png";
inline constexpr int kStreaks = 100;
inline constexpr int kBoostStars = 10;
inline constexpr int kBoostEndMs = 12040;
inline constexpr int kBoostOverMs = 14040;

class Boost {
 public:
  Boost(GalaxyVisit& visit, StarPaths& stars);

  // The button, 50 units in from the right edge, 20 below the exit button's centre.
  engine::Ref<engine::Image> buildButton(double exitButtonY);
  // Returns false when a boost is already under way.
  bool start();

 private:
  void press(engine::Image& button);
  void sweepStreaks();

  GalaxyVisit& visit_;
  StarPaths& stars_;
};

}  // namespace tobbelkin::galaxy
