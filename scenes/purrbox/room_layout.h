// Where everything of the Kitty Room stands. Positions are content units, given from C
// (the content centre, 360, 240) or from B, the room's base point (C moved 40 right and
// 40 down), on which the four room layers are centred at scale 0.7. The room pictures
// (tools/purrbox) are drawn around these same numbers, so that a hot spot lies over the
// thing it stands for.
#pragma once

#include <array>
#include <vector>

#include "engine/core/geometry.h"
#include "scenes/purrbox/outline.h"

namespace tobbelkin::purrbox {

inline constexpr engine::Point kC{360, 240};
inline constexpr engine::Point kB{400, 280};
inline constexpr double kRoomScale = 0.7;

constexpr engine::Point fromC(double dx, double dy) {
  return {kC.x + dx, kC.y + dy};
}
constexpr engine::Point fromB(double dx, double dy) {
  return {kB.x + dx, kB.y + dy};
}

// --- the choir ---

struct CatPlace {
  int variant;
  engine::Point at;
  const char* secuencia;  // the cat's own sequence
  bool mirrored;
};
inline constexpr std::array<CatPlace, 8> kCats{{
    {1, {610, 230}, "sit", false},
    {2, {300, 335}, "back-infinite", false},
    {3, {175, 190}, "sit", true},
    {4, {277, 190}, "sleep", false},
    {5, {510, 338}, "sleep", true},
    {6, {44, 155}, "clean-infinite", true},
    {7, {645, 304}, "sit", false},
    {8, {85, 49}, "sleep", true},
}};
inline constexpr double kCatScale = 0.7;

// The melody bar: centred on C, its centre 30 above the safe area's bottom edge.
inline constexpr double kBarWidth = 310, kBarHeight = 32, kBarAboveBottom = 30;
inline constexpr double kArrowScale = 0.3;
// The note that rises from a singing cat.
inline constexpr double kNoteScale = 0.3, kNoteRise = 44;
inline constexpr int kNoteMs = 1100;

// --- the props ---

struct Spot {  // an invisible hot spot
  engine::Point at;
  double width, height;
};

inline constexpr engine::Point kVase = fromB(130, -228);
inline constexpr double kVaseScale = 0.3;
inline constexpr engine::Point kLampLight = fromB(-15, -184);  // its bottom edge's centre
inline constexpr double kLampLightScale = 0.65;
inline constexpr engine::Point kLampOff{385, 118};  // the dull shade and the dim room about it
inline constexpr engine::Point kNightSky{603, 42};  // over the window's upper panes
inline constexpr double kNightSkyScale = 0.35;
inline constexpr engine::Point kBall = fromB(18, 110);
inline constexpr double kBallScale = 0.2;
inline constexpr engine::Point kTvGlow = fromC(-390, 190);
inline constexpr double kTvGlowXScale = 0.7, kTvGlowYScale = 0.8;
inline constexpr engine::Point kPhone = fromB(65, -34);
inline constexpr double kPhoneScale = 0.52;
inline constexpr engine::Point kTrap = fromC(170, 18);
inline constexpr double kTrapScale = 0.5;
inline constexpr double kMouseY = kC.y + 50;  // waiting 150 beyond the right edge
inline constexpr double kMouseScale = 0.4, kMouseOffstage = 150;
// The mouse's trip ends on the floor below the trap, its feet in front of the sideboard
// and clear of the milk glass (45 right of and 40 below the trap, its feet stood on the
// glass's rim).
inline constexpr engine::Point kTripTarget{kTrap.x - 5, kTrap.y + 72};
inline constexpr engine::Point kChair = fromB(250, 150);
inline constexpr double kChairScale = 0.7;
inline constexpr double kChairBandLeft = kB.x + 249, kChairBandRight = kB.x + 360;
// The chair's half width: the band ends where the whole chair still shows (on a 4:3
// screen the right edge comes before B.x + 360).
inline constexpr double kChairHalfWidth = 52;
inline constexpr engine::Point kGlass = fromB(186, 60);
inline constexpr double kGlassScale = 0.35;
inline constexpr engine::Point kBox = fromB(132, -40);
inline constexpr double kBoxScale = 0.7;
inline constexpr engine::Point kClockHands = fromB(-220, -238);
inline constexpr engine::Point kPendulum = fromB(-220, -214);  // its top edge's centre
inline constexpr double kClockScale = 0.7;
inline constexpr engine::Point kFlower = fromC(250, -110);
inline constexpr double kFlowerScale = 0.36;
inline constexpr engine::Point kOwl = fromB(60, -238);
inline constexpr double kOwlScale = 0.38;
inline constexpr engine::Point kWool = fromC(160, -138);
inline constexpr double kWoolScale = 0.29;

inline constexpr Spot kSwitchSpot{fromB(264, -115), 35, 35};
inline constexpr Spot kLampSpot{fromB(-15, -135), 40, 100};
inline constexpr Spot kTvSpot{fromC(-205, 200), 37, 30};
inline constexpr Spot kPictureSpot{fromC(-84, -158), 110, 70};
inline constexpr Spot kScratchSpot{fromB(85, -133), 94, 35};
inline constexpr Spot kClockSpot{fromC(-180, -188), 50, 130};
// The two plant pots stand where a 4:3 screen still shows them whole: the hanging one 40
// right of C (-370, -160), the tall one 76 left of C (410, 20), which lie off its edges.
inline constexpr Spot kPotSpot{fromC(-330, -160), 50, 50};
inline constexpr Spot kPot2Spot{fromC(334, 20), 44, 120};

// The rings spread from the middle of the scratch pad.
inline constexpr engine::Point kScratchRings = kScratchSpot.at;
inline constexpr double kRingRadius = 50;

// The sparkle stars wait, invisible, over the wool ball.
inline constexpr engine::Point kSparkleHome = fromC(160, -138);
inline constexpr int kSparkleStars = 12;
inline constexpr double kSparkleScale = 0.1;

// --- what a touch must fall on: the drawn outlines (tools/purrbox draws around them) ---

// Pictures, where they stand at rest.
inline const Outline kVaseOutline{oval(494, 39, 566, 93), box(509, 19, 551, 44),
                                  box(514, 86, 546, 97)};
inline const Outline kBallOutline{oval(395, 367, 441, 413)};
inline const Outline kPhoneOutline{box(427, 223, 503, 245), box(432, 244, 498, 273)};
inline const Outline kGlassOutline{box(569, 316, 603, 366)};
inline const Outline kBoxOutline{box(489, 201, 575, 283)};  // the box with its lid
inline const Outline kFlowerOutline{oval(584, 104, 636, 156)};
inline const Outline kWoolOutline{oval(492, 74, 548, 130), box(536, 114, 562, 131)};
inline const Outline kChairOutline{box(602, 366, 696, 433), box(597, 427, 701, 447),
                                   box(602, 440, 700, 476)};

// What the room's pictures draw beyond the props: each answers with a small something of
// its own, or with the answer of the prop it belongs to. `layer` is the room picture it
// is drawn in: its hot spot lies in front of that picture and behind the nearer ones.
// Within a picture they go in the order it draws them, so the one drawn over another
// takes the touches where they overlap.
enum class Answer { puff, knock, cloud, lamp, television, clock, pot, pot2 };
struct Thing {
  const char* name;
  int layer;
  Answer answer;
  Outline outline;
};
inline const std::vector<Thing>& roomThings() {
  // clang-format off
  static const std::vector<Thing> things{
      {"rug", 4, Answer::puff, {oval(134, 370, 610, 490)}},
      {"window", 4, Answer::cloud, {box(556, -16, 650, 185)}},
      {"clock case", 4, Answer::clock, {box(150, -32, 210, 124)}},
      {"cupboard", 4, Answer::knock, {box(-120, 241, 96, 342)}},
      {"sofa", 4, Answer::puff, {box(74, 182, 366, 340)}},
      {"sideboard", 4, Answer::knock, {box(400, 270, 702, 343)}},
      {"basket", 4, Answer::puff, {oval(552, 271, 692, 307)}},
      {"shelves", 3, Answer::knock,
       {box(400, 89, 576, 103), box(412, 100, 428, 119), box(548, 100, 564, 119),
        box(8, 131, 164, 145), box(20, 142, 36, 161), box(136, 142, 152, 161)}},
      {"hanging pot", 3, Answer::pot, {box(3, -70, 57, 122)}},
      {"tall plant", 3, Answer::pot2, {box(670, 196, 718, 330)}},
      {"lamp", 3, Answer::lamp,
       {box(360, 95, 410, 142), box(378, 138, 392, 332), oval(362, 324, 408, 342)}},
      {"basket front", 2, Answer::puff, {box(546, 280, 698, 324)}},
      {"television set", 2, Answer::television, {box(104, 380, 182, 478)}},
      {"curtains", 1, Answer::puff, {box(-220, -70, -98, 640), box(864, -70, 1020, 640)}},
      {"pelmet", 1, Answer::puff, {box(-220, -70, 1020, 5)}},
  };
  // clang-format on
  return things;
}

}  // namespace tobbelkin::purrbox
