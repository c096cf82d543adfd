// A readable way to spell tween parameters in one expression:
//   tweens.to(star,
//   TweenSpec().y(-15).time(4400).endless().easing(Easing::continuousLoop).delta());
#pragma once

#include <functional>

#include "engine/core/tweens.h"

namespace tobbelkin {

// Collects tween parameters through chained calls, each writing into the one `p_` and returning
// the same spec. The order of the calls does not matter, except that a later call for the same
// field wins; fields left alone keep the defaults of TweenParams.
class TweenSpec {
 public:
  TweenSpec& x(double v) { return set(p_.x, v); }
  TweenSpec& y(double v) { return set(p_.y, v); }
  TweenSpec& xScale(double v) { return set(p_.xScale, v); }
  TweenSpec& yScale(double v) { return set(p_.yScale, v); }
  TweenSpec& scale(double v) { return set(p_.xScale, v).set(p_.yScale, v); }
  TweenSpec& rotation(double v) { return set(p_.rotation, v); }
  TweenSpec& alpha(double v) { return set(p_.alpha, v); }
  TweenSpec& time(int ms) { return set(p_.time, ms); }
  TweenSpec& delay(int ms) { return set(p_.delay, ms); }
  TweenSpec& iterations(int n) { return set(p_.iterations, n); }
  // Zero iterations stand for a tween without end, so iterations(0) does the same.
  TweenSpec& endless() { return set(p_.iterations, 0); }
  TweenSpec& easing(engine::Easing e) { return set(p_.easing, e); }
  TweenSpec& delta() { return set(p_.delta, true); }
  TweenSpec& onComplete(std::function<void()> fn) { return set(p_.onComplete, std::move(fn)); }
  TweenSpec& onCancel(std::function<void()> fn) { return set(p_.onCancel, std::move(fn)); }
  // Implicit, so a spec can be passed where TweenParams is expected. It gives a copy: the spec can
  // be changed and used again afterwards.
  operator engine::TweenParams() const { return p_; }

 private:
  template <class Field, class Value>
  TweenSpec& set(Field& field, Value&& v) {
    field = std::forward<Value>(v);
    return *this;
  }
  engine::TweenParams p_;
};

}  // namespace tobbelkin
