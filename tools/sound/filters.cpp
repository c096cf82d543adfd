/*
 * Computes second-order filters and runs them over a signal in place. tune turns a type and
 * frequency into coefficients, and process applies them to one sample with the help of the two
 * previous inputs and outputs. Samples must therefore arrive in order, and each signal needs its
 * own Biquad.
 */
#include "tools/sound/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::sound {

Biquad::Biquad(FilterType type, double frequency, double q, double gainDb) {
  tune(type, frequency, q, gainDb);
}

void Biquad::tune(FilterType type, double frequency, double q, double gainDb) {
  // Between zero and half the sample rate sin(w0) is positive; a zero or negative alpha would
  // leave the filter undamped.
  frequency = std::clamp(frequency, 10.0, 0.49 * kSampleRate);
  const double w0 = 2 * std::numbers::pi * frequency / kSampleRate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2 * q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case FilterType::lowpass:
      b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = (1 - cosw) / 2;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case FilterType::highpass:
      b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = (1 + cosw) / 2;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case FilterType::bandpass:  // 0 dB at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cosw, a2 = 1 - alpha;
      break;
    case FilterType::peak: {
      // The gain at the centre is a / (1 / a), a squared, hence 40 and not 20: 6 dB gives a = 1.41
      // and doubles the level.
      const double a = std::pow(10.0, gainDb / 40);
      b0 = 1 + alpha * a, b1 = -2 * cosw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cosw, a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

void filter(Signal& s, FilterType type, double frequency, double q, double gainDb) {
  Biquad f(type, frequency, q, gainDb);
  for (float& x : s.samples) x = f.process(x);
}

void sweep(Signal& s, FilterType type, const Curve& frequency, double q) {
  Biquad f(type, frequency.at(0), q);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % 32 == 0) f.tune(type, frequency.at(static_cast<double>(i) / kSampleRate), q);
    s[i] = f.process(s[i]);
  }
}

void preEmphasis(Signal& s, double k) {
  float previous = 0;
  for (float& x : s.samples) {
    // Saved before x is overwritten, because the next sample needs the input, not the result.
    const float current = x;
    x = static_cast<float>(current - k * previous);
    previous = current;
  }
}

}  // namespace tools::sound
