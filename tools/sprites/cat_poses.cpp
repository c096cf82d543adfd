// The cat's poses, sequence by sequence. Frame numbers follow the cat frame layout:
// beg 1-16, clean 17-36, jump 37-48, back 49-68, run 69-76, scratch 77-86,
// sit-transition 87-91, sit 92-111, sleep-transition 112-121, sleep 122-137, walk 138-145.
#include <cmath>

#include "tools/sprites/cat_pose.h"

namespace tools::sprites {
namespace {

constexpr double kTau = 2 * M_PI;
constexpr double G = kCatGround - 6;  // paw centres on the ground

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives 0.84. It does not clamp,
// so callers pass 0 to 1.
double smooth(double t) {
  return t * t * (3 - 2 * t);
}

CatPose stand() {
  return CatPose{};
}

// The steep body angle raises the front end, and a haunch of 1 makes the drawing code use the
// folded thigh. Several other poses start from this one, so a change here moves them too.
CatPose sit() {
  CatPose p;
  p.body = {136, 196};
  p.bodyRx = 44;
  p.bodyRy = 32;
  p.bodyAngle = 62;
  p.head = {110, 126};
  p.frontNear = {106, G};
  p.frontFar = {118, G};
  p.backNear = {140, G};
  p.backFar = {154, G};
  p.haunch = 1;
  p.tailAngle = 35;
  p.tailCurl = -38;
  return p;
}

CatPose sleeping() {
  CatPose p;
  p.body = {136, 206};
  p.bodyRx = 62;
  p.bodyRy = 27;
  p.head = {84, 205};
  p.headTilt = -12;
  p.eyesClosed = 1;
  p.earsBack = 0.2;
  p.frontNear = {62, G};
  p.frontFar = {76, G - 2};
  p.backNear = {150, G};
  p.backFar = {170, G};
  p.legShow = 0;
  p.haunch = 0.8;
  p.tailAngle = 70;  // round the front, along the ground
  p.tailCurl = 45;
  p.tailSegment = 16;
  p.tailInFront = true;
  return p;
}

CatPose begging() {
  CatPose p = sit();
  p.body = {142, 184};
  p.bodyRx = 48;
  p.bodyAngle = 84;
  p.head = {132, 104};
  p.frontNear = {112, 150};
  p.frontFar = {122, 146};
  p.tailAngle = 0;
  p.tailCurl = -20;
  return p;
}

// The walk: the four feet step in turn, each lifted while it swings forward.
CatPose walking(double phase, double stride, double lift) {
  CatPose p = stand();
  auto foot = [&](Pt base, double offset) {
    const double a = phase + offset;
    return Pt{base.x + stride * std::cos(a), G - lift * std::max(0.0, std::sin(a))};
  };
  p.backNear = foot({160, G}, 0);
  p.frontNear = foot({92, G}, kTau / 4);
  p.backFar = foot({172, G}, kTau / 2);
  p.frontFar = foot({104, G}, 3 * kTau / 4);
  p.body.y += 1.5 * std::cos(2 * phase);
  p.head.y += 2 * std::cos(2 * phase + 0.6);
  p.tailAngle = -55 + 8 * std::sin(phase);
  p.tailWave = 10 * std::sin(phase + 1);
  return p;
}

CatPose running(double phase) {
  CatPose p = stand();
  const double s = std::sin(phase);
  p.bodyRx = 58;
  p.bodyRy = 27;
  p.body = {122, 170 - 7 * std::abs(std::cos(phase))};
  p.bodyAngle = 7 * s;
  p.head = {64, 138 - 6 * s};
  p.earsBack = 0.5;
  auto foot = [&](Pt base, double a) {
    return Pt{base.x + 28 * std::cos(a), G - 4 - 18 * std::max(0.0, std::sin(a))};
  };
  // The hind pair runs half a cycle behind the front pair, and each far foot is half a radian
  // ahead of its near one.
  p.frontNear = foot({82, G}, phase);
  p.frontFar = foot({92, G}, phase + 0.5);
  p.backNear = foot({160, G}, phase + M_PI);
  p.backFar = foot({170, G}, phase + M_PI + 0.5);
  p.tailAngle = -40 + 6 * s;
  p.tailCurl = -4;
  p.tailWave = 6 * std::cos(phase);
  return p;
}

// Feet placed relative to the body (for poses in the air).
void feetFrom(CatPose& p, Pt front, Pt back) {
  p.frontNear = {p.body.x - 36 + front.x, p.body.y + front.y};
  p.frontFar = {p.body.x - 28 + front.x, p.body.y + front.y - 4};
  p.backNear = {p.body.x + 34 + back.x, p.body.y + back.y};
  p.backFar = {p.body.x + 42 + back.x, p.body.y + back.y - 4};
}

CatPose jumping(int i) {  // i = 0..11
  CatPose p = stand();
  if (i <= 2) {  // crouch
    const double d = (i + 1) / 3.0;
    p.body.y += 14 * d;
    p.head.y += 18 * d;
    p.head.x -= 4 * d;
    p.bodyAngle = -4 * d;
    p.tailAngle = -70;
    return p;
  }
  if (i == 11) return p;  // landed
  // Flight: up, flailing at the top, down.
  static const double heights[] = {150, 118, 96, 84, 84, 100, 130, 165};
  static const double angles[] = {26, 20, 10, 0, 0, -12, -20, -10};
  const int k = i - 3;
  p.body = {118.0 - 2 * k, heights[k]};
  p.bodyAngle = angles[k];
  p.head = {p.body.x - 46, p.body.y - 36 + angles[k] * -0.6};
  p.tailAngle = -25 - 0.5 * angles[k];
  p.tailCurl = -6;
  p.mouthOpen = 0.3;
  if (k == 3 || k == 4) {  // the top of the leap, legs all over the place
    const double f = k == 3 ? 1 : -1;
    feetFrom(p, {-18, 24 - 22 * f}, {18, 26 + 20 * f});
    // The two top frames use opposite signs of `f`, which swaps the stretched and the tucked legs.
    // These lines replace the far paws that feetFrom has just set, so they have to follow it.
    p.frontFar = {p.frontNear.x + 16 * f, p.frontNear.y + 30 * f};
    p.backFar = {p.backNear.x - 10, p.backNear.y - 30 * f};
    p.mouthOpen = 0.8;
    p.tailWave = 30 * f;
    p.earsBack = 0.6;
  } else if (k < 3) {
    feetFrom(p, {-30, 10}, {34, 40});
  } else {
    feetFrom(p, {-14, 50}, {14, 34});
  }
  return p;
}

CatPose arching(double a) {  // a = 0 standing .. 1 fully arched
  CatPose p = stand();
  p.arch = a;
  p.body.y -= 10 * a;
  p.head = {80 + 6 * a, 142 + 4 * a};
  p.frontNear.x += 8 * a;
  p.frontFar.x += 8 * a;
  p.backNear.x -= 6 * a;
  p.backFar.x -= 6 * a;
  p.tailAngle = -60 - 30 * a;
  p.tailCurl = -12 + 10 * a;
  p.tailWidth = 13 + 8 * a;
  p.earsBack = a;
  p.mouthOpen = 0.5 * a;
  return p;
}

CatPose cleaning(int i) {  // i = 0..19; the last frame is the plain sit, held long
  CatPose p = sit();
  double raise = 1;
  // The paw rises over four frames (0.16, 0.5, 0.84, 1) and sinks over the last four, reaching 0
  // at i = 19. As `pawAtMouth` needs more than 0.5, it holds for i = 2 to 16.
  if (i < 4) raise = smooth((i + 1) / 4.0);
  if (i >= 16) raise = smooth((19 - i) / 4.0);
  const Pt paw{p.head.x - 34, p.head.y + 24};
  p.frontNear = lerp(p.frontNear, paw, raise);
  p.headTilt = -8 * raise;
  p.pawAtMouth = raise > 0.5;
  if (i >= 4 && i < 16) {  // licking strokes: the head dips along the paw
    // One lick takes four frames: the sine goes 0, 1, 0, -1, the head moves by 4, 9, 4 and -1, and
    // the tongue is hidden on the fourth.
    const double lick = std::sin((i - 4) * kTau / 4);
    p.head.y += 4 + 5 * lick;
    p.frontNear.y += 2 * lick;
    p.tongue = lick > -0.2;
    p.eyesClosed = 0.7;
  }
  return p;
}

CatPose scratching(int i) {  // i = 0..9
  CatPose p = sit();
  // The first and last frames are half way into the pose, which softens the way in and out of the
  // scratching.
  const double in = i == 0 || i == 9 ? 0.5 : 1;
  p.head = {122 + 6 * in, 136 + 6 * in};
  p.headTilt = 22 * in;
  p.eyesClosed = in;
  p.scratchLeg = true;
  const double s = (i % 2 == 0) ? -1 : 1;
  p.backNear = {158 + 4 * s, 118 + 16 * (1 - in) + 6 * s};
  p.tailWave = 10 * s;
  return p;
}

CatPose sitting(int i) {  // i = 0..19: slow tail, one blink
  CatPose p = sit();
  // Twenty steps make a full turn, so the last frame leads back into the first without a jump.
  const double a = i * kTau / 20;
  p.tailWave = 18 * std::sin(a);
  p.tailCurl = -38 + 6 * std::cos(a);
  if (i == 10) p.eyesClosed = 1;
  if (i == 9 || i == 11) p.eyesClosed = 0.5;
  return p;
}

CatPose sleepingBreath(int i) {  // i = 0..15: one slow breath
  CatPose p = sleeping();
  // Rises from 0 at i = 0 to 1 at i = 8 and falls back, so the breath loops.
  const double b = 0.5 - 0.5 * std::cos(i * kTau / 16);
  p.bodyRy += 3 * b;
  p.body.y -= 1.5 * b;
  p.head.y -= 1 * b;
  p.tailWave = 3 * b;
  return p;
}

CatPose begPose(int i) {  // i = 0..15
  // Rises over four frames from about 0.1 to 0.9, holds at 1 for six, then eases down to 0 at i =
  // 15, the plain sit.
  const double up = i < 4 ? smooth((i + 1) / 5.0) : (i >= 10 ? smooth((15 - i) / 6.0) : 1);
  CatPose p = mix(sit(), begging(), up);
  if (i >= 4 && i < 10) {  // the paws ask, and the head sways
    const double w = std::sin((i - 4) * kTau / 6);
    p.frontNear.y += 5 * w;
    p.frontFar.y -= 4 * w;
    p.headTilt = 6 * w;
    p.mouthOpen = 0.3;
  }
  return p;
}

}  // namespace

CatPose mix(const CatPose& a, const CatPose& b, double t) {
  auto m = [t](double x, double y) { return x + (y - x) * t; };
  auto mp = [t](Pt x, Pt y) { return lerp(x, y, t); };
  // Copies the nearer pose first, so the flags, which cannot be blended, flip at t = 0.5. A new
  // numeric field needs its own line below or it will jump there as well.
  CatPose p = t < 0.5 ? a : b;
  p.body = mp(a.body, b.body);
  p.bodyRx = m(a.bodyRx, b.bodyRx);
  p.bodyRy = m(a.bodyRy, b.bodyRy);
  p.bodyAngle = m(a.bodyAngle, b.bodyAngle);
  p.arch = m(a.arch, b.arch);
  p.head = mp(a.head, b.head);
  p.headTilt = m(a.headTilt, b.headTilt);
  p.eyesClosed = m(a.eyesClosed, b.eyesClosed);
  p.mouthOpen = m(a.mouthOpen, b.mouthOpen);
  p.earsBack = m(a.earsBack, b.earsBack);
  p.frontNear = mp(a.frontNear, b.frontNear);
  p.frontFar = mp(a.frontFar, b.frontFar);
  p.backNear = mp(a.backNear, b.backNear);
  p.backFar = mp(a.backFar, b.backFar);
  p.legShow = m(a.legShow, b.legShow);
  p.haunch = m(a.haunch, b.haunch);
  p.tailAngle = m(a.tailAngle, b.tailAngle);
  p.tailCurl = m(a.tailCurl, b.tailCurl);
  p.tailWave = m(a.tailWave, b.tailWave);
  p.tailWidth = m(a.tailWidth, b.tailWidth);
  p.tailSegment = m(a.tailSegment, b.tailSegment);
  return p;
}

// Picks the sequence by its last frame, so the tests must stay in ascending order. Each sequence
// function receives an index that starts at 0.
CatPose catPose(int frame) {
  const int f = frame;
  if (f <= 16) return begPose(f - 1);
  if (f <= 36) return cleaning(f - 17);
  if (f <= 48) return jumping(f - 37);
  if (f <= 68) {  // arch up over six frames, hold with the fur bristling, relax
    const int i = f - 49;
    double a = i < 6 ? smooth((i + 1) / 6.0) : (i >= 14 ? smooth((19 - i) / 6.0) : 1);
    CatPose p = arching(a);
    // The tail jerks by 4 degrees either way on alternate frames.
    if (i >= 6 && i < 14) p.tailWave = (i % 2 ? 4 : -4);
    return p;
  }
  if (f <= 76) return running((f - 69) * kTau / 8);
  if (f <= 86) return scratching(f - 77);
  if (f <= 91) return mix(stand(), sit(), smooth((f - 87) / 4.0));
  if (f <= 111) return sitting(f - 92);
  if (f <= 121) {
    // Runs from 1/11 to 10/11, because the finished sleeping pose is the next frame, 122.
    const double t = smooth((f - 111) / 11.0);
    CatPose p = mix(sit(), sleeping(), t);
    // The tail does not sweep through the air: it stays curled behind until the cat is
    // nearly down, then lies wrapped round the front.
    const CatPose& tailFrom = t < 0.75 ? sit() : sleeping();
    p.tailAngle = tailFrom.tailAngle;
    p.tailCurl = tailFrom.tailCurl;
    // The sitting tail shortens as the cat sinks, to about 16.6 at frame 118. That almost meets
    // the 16 of the sleeping tail, which takes over at frame 119, so the length does not jump.
    p.tailSegment = tailFrom.tailSegment * (t < 0.75 ? 1 - 0.35 * t : 1);  // tucked in
    p.tailInFront = tailFrom.tailInFront;
    p.eyesClosed = std::min(1.0, (f - 111) / 6.0);
    return p;
  }
  if (f <= 137) return sleepingBreath(f - 122);
  // Later frame numbers also end up here and go on with the eight-frame walk.
  return walking((f - 138) * kTau / 8, 15, 9);
}

}  // namespace tools::sprites
