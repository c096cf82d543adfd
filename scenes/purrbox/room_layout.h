// Where everything of the Kitty Room stands. Positions are content units, given from C
// (the content centre, 360, 240) or from B, the room's base point (C moved 40 right and
// 40 down), on which the four room layers are centred at scale 0.7. The room pictures
// (tools/purrbox) are drawn around these same numbers, so that a hot spot lies over the
// thing it stands for.
#pragma once

#include <array>

#include "engine/core/geometry.h"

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

// --- the props ---

struct Spot {  // an invisible hot spot
  engine::Point at;
  double width, height;
};

inline constexpr engine::Point kVase = fromB(130, -228);
inline constexpr double kVaseScale = 0.3;
inline constexpr engine::Point kLampLight = fromB(-15, -184);  // its bottom edge's centre
inline constexpr double kLampLightScale = 0.65;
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
inline constexpr engine::Point kTripTarget{kTrap.x + 45, kTrap.y + 40};
inline constexpr engine::Point kChair = fromB(250, 150);
inline constexpr double kChairScale = 0.7;
inline constexpr double kChairBandLeft = kB.x + 249, kChairBandRight = kB.x + 360;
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
inline constexpr Spot kPotSpot{fromC(-370, -160), 50, 50};
inline constexpr Spot kPot2Spot{fromC(410, 20), 44, 120};

inline constexpr engine::Point kScratchRings = fromC(94, -144);
inline constexpr double kRingRadius = 50;

// The sparkle stars wait, invisible, over the wool ball.
inline constexpr engine::Point kSparkleHome = fromC(160, -138);
inline constexpr int kSparkleStars = 12;
inline constexpr double kSparkleScale = 0.1;

}  // namespace tobbelkin::purrbox
