// Second-order filters (the RBJ cookbook biquads), fixed or swept along a curve.
#pragma once

#include "tools/sound/signal.h"
#include "tools/sound/synth.h"

namespace tools::sound {

enum class FilterType { lowpass, highpass, bandpass, peak };

class Biquad {
 public:
  // `q` is the resonance (0.707 = flat); `gainDb` is used by the peak filter only.
  Biquad(FilterType type, double frequency, double q, double gainDb = 0);

  // Changes the coefficients and keeps the state, so a swept filter stays smooth.
  void tune(FilterType type, double frequency, double q, double gainDb = 0);
  float process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void filter(Signal& s, FilterType type, double frequency, double q = 0.7071, double gainDb = 0);

// A filter whose frequency follows `frequency` over time (retuned every 32 samples).
void sweep(Signal& s, FilterType type, const Curve& frequency, double q = 0.7071);

// y[n] = x[n] - k x[n-1]: tilts the spectrum up (about +6 dB per octave above the knee),
// as a voice is heard through the open mouth. k in 0..1.
void preEmphasis(Signal& s, double k = 0.9);

}  // namespace tools::sound
