// The easing curves of tweens: the standard Penner curves, plus a loop that goes there
// and back within one period. ease(e, 0) is 0 and ease(e, 1) is 1, except continuousLoop,
// which ends where it started.
#pragma once

#include <string>

namespace engine {

enum class Easing {
  linear,
  inQuad,
  outQuad,
  inOutQuad,
  inSine,
  outSine,
  inOutSine,
  inCirc,
  outCirc,
  inOutCirc,
  inExpo,
  outExpo,
  inOutExpo,
  inQuint,
  outQuint,
  inOutQuint,
  inBack,
  outBack,
  inOutBack,
  inBounce,
  outBounce,
  inOutBounce,
  inElastic,
  outElastic,
  inOutElastic,
  continuousLoop,
};

// t is clamped to [0, 1].
double ease(Easing easing, double t);
// "linear", "inQuad", "outQuad", ..., "continuousLoop"; unknown names give linear.
Easing easingFromName(const std::string& name);
const char* easingName(Easing easing);

}  // namespace engine
