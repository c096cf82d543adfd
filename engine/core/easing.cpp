// The Penner easing curves over t in [0, 1].
#include "engine/core/easing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared, so the first reaches 1 at t =
// 1/2.75. Each later one is centred on its own low point and meets its neighbours at 1: the second
// bottoms at 0.75 and, 0.5/2.75 to either side, adds 0.25.
double outBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

// The shift of a quarter period puts the sine at -1 when t is 1, so the curve lands on 1. At t = 0
// the formula would leave about -0.0005 with the period 0.3, hence the exact ends.
double inElastic(double t, double period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double s = period / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

// Starts at 0 because the shifted sine is -1 there; with the period 0.3 the formula would end near
// 1.0005, so the ends are returned directly.
double outElastic(double t, double period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double s = period / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

// In-out from an "in" curve: the first half runs it, the second half mirrors it.
template <class In>
double inOut(double t, In in) {
  // With inQuad, t = 0.75 gives 1 - inQuad(0.5) / 2 = 0.875, the mirror of 0.125 at t = 0.25.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double inQuad(double t) {
  return t * t;
}
double inSine(double t) {
  return 1 - std::cos(t * kPi / 2);
}
double inCirc(double t) {
  return 1 - std::sqrt(1 - t * t);
}
double inExpo(double t) {
  // The power alone gives 1/1024 at 0, which would make a tween jump at its start.
  return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double inQuint(double t) {
  return t * t * t * t * t;
}
// Negative until t passes kBack / (kBack + 1), about 0.63, so callers must accept values outside
// [0, 1].
double inBack(double t) {
  return t * t * ((kBack + 1) * t - kBack);
}
double inBounce(double t) {
  return 1 - outBounce(1 - t);
}

// Indexed by the enum's value, so the order must match Easing. The assertion below checks only the
// count: two swapped names would still compile.
constexpr const char* kNames[] = {
    "linear",       "inQuad",        "outQuad",   "inOutQuad",   "inSine",    "outSine",
    "inOutSine",    "inCirc",        "outCirc",   "inOutCirc",   "inExpo",    "outExpo",
    "inOutExpo",    "inQuint",       "outQuint",  "inOutQuint",  "inBack",    "outBack",
    "inOutBack",    "inBounce",      "outBounce", "inOutBounce", "inElastic", "outElastic",
    "inOutElastic", "continuousLoop"};
static_assert(std::size(kNames) == size_t(Easing::continuousLoop) + 1);

}  // namespace

double ease(Easing easing, double t) {
  // Besides holding the end values, this keeps inCirc from taking the square root of a negative
  // number.
  t = std::clamp(t, 0.0, 1.0);
  switch (easing) {
    case Easing::linear:
      return t;
    case Easing::inQuad:
      return inQuad(t);
    case Easing::outQuad:
      return 1 - inQuad(1 - t);
    case Easing::inOutQuad:
      return inOut(t, inQuad);
    case Easing::inSine:
      return inSine(t);
    case Easing::outSine:
      return std::sin(t * kPi / 2);
    case Easing::inOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Easing::inCirc:
      return inCirc(t);
    case Easing::outCirc:
      return 1 - inCirc(1 - t);
    case Easing::inOutCirc:
      return inOut(t, inCirc);
    case Easing::inExpo:
      return inExpo(t);
    case Easing::outExpo:
      return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Easing::inOutExpo:
      return t <= 0 ? 0 : t >= 1 ? 1 : inOut(t, inExpo);
    case Easing::inQuint:
      return inQuint(t);
    case Easing::outQuint:
      return 1 - inQuint(1 - t);
    case Easing::inOutQuint:
      return inOut(t, inQuint);
    case Easing::inBack:
      return inBack(t);
    case Easing::outBack:
      return 1 - inBack(1 - t);
    case Easing::inOutBack: {
      // Penner's in-out back overshoots by a larger s (1.525 times).
      double s = kBack * 1.525;
      // The same polynomial as inBack, but with the larger s, which inBack has no parameter for.
      auto in = [s](double u) { return u * u * ((s + 1) * u - s); };
      return inOut(t, in);
    }
    case Easing::inBounce:
      return inBounce(t);
    case Easing::outBounce:
      return outBounce(t);
    case Easing::inOutBounce:
      return inOut(t, inBounce);
    case Easing::inElastic:
      return inElastic(t, kElasticPeriod);
    case Easing::outElastic:
      return outElastic(t, kElasticPeriod);
    case Easing::inOutElastic: {
      constexpr double period = kElasticPeriod * 1.5;
      return inOut(t, [](double u) { return inElastic(u, period); });
    }
    case Easing::continuousLoop:
      // Rises to 1 at t = 0.5 and falls back: 0.25 and 0.75 both give 0.5, and 1 gives 0.
      return t < 0.5 ? 2 * t : 2 - 2 * t;
  }
  return t;
}

Easing easingFromName(const std::string& name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return Easing(i);
  // The match is exact, case included, so a misspelt name also plays as linear.
  return Easing::linear;
}

const char* easingName(Easing easing) {
  size_t i = size_t(easing);
  return i < std::size(kNames) ? kNames[i] : "linear";
}

}  // namespace engine
