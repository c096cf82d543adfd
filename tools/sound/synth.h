// Sources and shapes: breakpoint curves, band-limited oscillators that follow a pitch
// curve, and seeded noise. Everything is deterministic, so generated files never change
// unless their parameters do.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "tools/sound/signal.h"

namespace tools::sound {

// A value over time given by breakpoints (seconds, value), joined linearly; before the
// first point the curve holds the first value, after the last it holds the last.
class Curve {
 public:
  Curve(double constant = 0) : points_{{0.0, constant}} {}  // NOLINT: a number is a flat curve
  Curve(std::initializer_list<std::pair<double, double>> points);
  explicit Curve(std::vector<std::pair<double, double>> points);

  double at(double seconds) const;
  double end() const { return points_.back().first; }

  // The same curve with every value multiplied by `factor`.
  Curve scaled(double factor) const;

  // Attack, decay to `sustain`, hold until `releaseAt`, release to zero over `release`.
  static Curve adsr(double attack, double decay, double sustain, double releaseAt, double release);

 private:
  std::vector<std::pair<double, double>> points_;
};

// Multiplies the signal by the curve, sample by sample.
void shape(Signal& s, const Curve& gain);

enum class Wave { sine, triangle, square, saw };

// An oscillator of `seconds` whose frequency (Hz) follows `frequency`; square and saw are
// band-limited (PolyBLEP) so high notes do not alias. `vibratoHz`/`vibratoCents` add a
// gentle periodic pitch wobble.
Signal oscillator(Wave wave, double seconds, const Curve& frequency, double vibratoHz = 0,
                  double vibratoCents = 0);

// A sum of harmonics 1..n of a pitch curve with amplitudes `amplitudes[k-1]`; harmonics
// above 0.45 of the sample rate are left out.
Signal harmonics(double seconds, const Curve& frequency, const std::vector<double>& amplitudes);

// Seeded noise in -1..1: white, or pink (-3 dB per octave, softer and warmer).
Signal whiteNoise(double seconds, uint32_t seed);
Signal pinkNoise(double seconds, uint32_t seed);

}  // namespace tools::sound
