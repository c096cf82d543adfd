// The room's props that answer a tap with a sound and a small animation: the vase with
// its hiding mouse, the ball, the television, the telephone, the milk glass, the box, the
// clock, the flower, the picture, the scratch spot, the wool ball, the two plant pots and
// the chair; and the sparkle burst that the picture and the pots share. Each one that
// has a busy flag ignores taps until its answer is over.
#pragma once

#include <array>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "scenes/purrbox/room.h"

namespace tobbelkin::purrbox {

class RoomLight;

// The clock's tap count lives for the whole run (a per-run library of the context).
struct ClockTaps {
  int n = 0;
};

class Props {
 public:
  Props(Room& room, RoomLight& light) : room_(room), light_(light) {}

  // Built at their places in the room's stacking order.
  void buildVase();
  void buildBallTvGlowPhone();
  void buildGlassBoxClockHands();
  void buildFlowerTvPictureScratch();
  void buildWoolClockPots();
  void buildChair();
  void buildSparkleStars();  // when the room is about to appear
  void listen();             // when it has appeared

  void tapVase();
  void tapBall();
  void tapTelevision();
  void tapPhone();
  void tapGlass();
  void tapBox();
  void tapClock();
  void tapFlower();
  void tapScratch();
  void tapWool();
  void tapPot(int which);  // 1: the hanging pot, 2: the tall plant
  void sparkle(engine::Point at);

  bool tvOn() const { return tvOn_; }
  engine::Image* chair() const { return chair_.get(); }
  const std::vector<engine::Ref<engine::Circle>>& rings() const { return rings_; }
  const std::array<engine::Ref<engine::Image>, kSparkleStars>& stars() const { return stars_; }

 private:
  engine::Ref<engine::Image> picture(const char* path, engine::Point at, double scale);
  engine::Ref<engine::Rect> namedSpot(const Spot& spot, const char* name);
  void shake(engine::DisplayObject& object, double from, double swing, int swings, int ms,
             std::function<void()> then = {});
  bool chairTouch(const engine::TouchEvent& touch);

  Room& room_;
  RoomLight& light_;
  engine::Ref<engine::Image> mouseInVase_, vase_, ball_, tvGlow_, tvScreen_, tvNote_, phone_,
      glassEmpty_, glass_, lid_, box_, minute_, hour_, pendulum_, flower_, wool_, chair_;
  engine::Ref<engine::Rect> tvSpot_, pictureSpot_, scratchSpot_, clockSpot_, potSpot_, pot2Spot_;
  std::array<engine::Ref<engine::Image>, kSparkleStars> stars_;
  std::vector<engine::Ref<engine::Circle>> rings_;

  bool tvOn_ = false;
  engine::PlaybackId tvTune_{};
  engine::TweenId flowerTurn_{};
  bool vaseBusy_ = false, ballBusy_ = false, phoneBusy_ = false, boxBusy_ = false,
       clockBusy_ = false, scratchBusy_ = false, woolBusy_ = false;
};

}  // namespace tobbelkin::purrbox
