// A short way to write the scene's many tweens: Motion().y(10).time(600).ease(outBack).
#pragma once

#include <functional>
#include <string>

#include "engine/core/tweens.h"

namespace tobbelkin::piano {

// Collects a tween's settings through chained calls: each setter writes into one TweenParams and
// returns the same Motion, and the conversion at the end hands over a copy, so a Motion can be
// kept and used again. Order matters only when two calls write the same field, as the later one
// wins: scale(2).xScale(1) leaves xScale 1 and yScale 2.
class Motion {
 public:
  Motion& x(double v) {
    p_.x = v;
    return *this;
  }
  Motion& y(double v) {
    p_.y = v;
    return *this;
  }
  Motion& xScale(double v) {
    p_.xScale = v;
    return *this;
  }
  Motion& yScale(double v) {
    p_.yScale = v;
    return *this;
  }
  Motion& scale(double v) {
    p_.xScale = p_.yScale = v;
    return *this;
  }
  Motion& rotation(double v) {
    p_.rotation = v;
    return *this;
  }
  Motion& alpha(double v) {
    p_.alpha = v;
    return *this;
  }
  Motion& time(int ms) {
    p_.time = ms;
    return *this;
  }
  Motion& delay(int ms) {
    p_.delay = ms;
    return *this;
  }
  Motion& iterations(int n) {
    p_.iterations = n;
    return *this;
  }
  // Writes the same field as iterations(n), so the later of the two counts.
  Motion& endless() {
    p_.iterations = 0;
    return *this;
  }
  Motion& ease(engine::Easing e) {
    p_.easing = e;
    return *this;
  }
  Motion& delta() {
    p_.delta = true;
    return *this;
  }
  Motion& tag(std::string t) {
    p_.tag = std::move(t);
    return *this;
  }
  Motion& then(std::function<void()> fn) {
    p_.onComplete = std::move(fn);
    return *this;
  }
  operator engine::TweenParams() const { return p_; }  // NOLINT: used where params go

 private:
  engine::TweenParams p_;
};

}  // namespace tobbelkin::piano
