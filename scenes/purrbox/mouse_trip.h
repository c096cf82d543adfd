// The mouse and its trap. A tap on the trap sends the mouse from beyond the right edge to
// the cheese and back: by day it runs, sniffs and leaves the cheese alone; at night it
// creeps, and on its first night trip it takes the cheese and springs the trap. A trip
// finishes as it began, whatever happens to the light meanwhile.
#pragma once

#include "engine/core/sprite.h"
#include "scenes/purrbox/room.h"

namespace tobbelkin::purrbox {

class MouseTrip {
 public:
  static constexpr int kDayRun = 1300, kDayReturn = 3000;
  static constexpr int kNightWalk = 2600, kNightReturn = 4500;

  explicit MouseTrip(Room& room) : room_(room) {}

  void build();  // the trap, then the mouse in front of it
  void listen();
  void tapTrap();

  bool busy() const { return busy_; }
  bool cheese() const { return cheese_; }
  engine::Sprite* mouse() const { return mouse_.get(); }
  engine::Sprite* trap() const { return trap_.get(); }

 private:
  struct Pace {
    const char* gait;
    int travel, returnAfter;
  };
  void go(const Pace& pace, bool takesCheese);
  void goHome(const Pace& pace);
  void turnAround();

  Room& room_;
  engine::Ref<engine::Sprite> trap_, mouse_;
  bool busy_ = false;
  bool cheese_ = true;
};

}  // namespace tobbelkin::purrbox
