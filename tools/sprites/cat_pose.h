// A cat's pose: where its body, head, feet and tail are in one frame. The poses of every
// sequence are made by the functions of cat_poses.cpp; cat_art.cpp draws them.
#pragma once

#include "tools/sprites/canvas.h"

namespace tools::sprites {

// All lengths in pixels of the 256 x 256 cat frame; the cat faces left, the ground is
// at y = kCatGround.
inline constexpr double kCatGround = 246;

struct CatPose {
  Pt body{128, 180};
  double bodyRx = 52, bodyRy = 30;
  double bodyAngle = 0;  // degrees; positive raises the front (left) end
  double arch = 0;       // 0 flat back .. 1 fully arched

  Pt head{80, 142};
  double headTilt = 0;    // degrees, clockwise
  double eyesClosed = 0;  // 0 open .. 1 shut
  double mouthOpen = 0;   // 0 closed .. 1 wide
  bool tongue = false;
  double earsBack = 0;  // 0 up .. 1 flattened

  // Feet (paw centres); front legs hang from the shoulder, hind legs from the hip.
  Pt frontNear{92, kCatGround - 6}, frontFar{104, kCatGround - 6};
  Pt backNear{158, kCatGround - 6}, backFar{170, kCatGround - 6};
  double legShow = 1;       // below 0.5 only the paws show (tucked in)
  double haunch = 0;        // size of the folded hind thigh (sitting, lying)
  bool scratchLeg = false;  // the near hind leg reaches up to the ear
  bool pawAtMouth = false;  // the near front paw is held before the mouth (licking)

  // Tail: from the rump, four segments each turned `tailCurl` more than the last.
  double tailAngle = -60;  // degrees of the first segment, 0 = pointing right, -90 = up
  double tailCurl = -12;
  double tailWave = 0;  // extra turn of the last two segments
  double tailWidth = 13;
  double tailSegment = 22;
  bool tailInFront = false;
};

CatPose mix(const CatPose& a, const CatPose& b, double t);

// The pose of frame `frame` (1-based) of the cat layout.
CatPose catPose(int frame);

}  // namespace tools::sprites
