#include "tools/sound/chime.h"

#include <cmath>
#include <numbers>

#include "tools/sound/filters.h"

namespace tools::sound {

std::vector<Partial> starPartials() {
  return {
      {1.0, 1.0, 0.42, 0},   {1.0, 0.35, 0.42, 4},   // a pair a few cents apart: the shimmer
      {2.0, 0.40, 0.24, 0},  {3.0, 0.16, 0.14, 0},   //
      {4.16, 0.10, 0.07, 0}, {5.43, 0.06, 0.05, 0},  // glassy, gone within 0.2 s
  };
}

Signal chime(double hz, double seconds, const std::vector<Partial>& partials, double attackMs) {
  Signal s(seconds);
  for (const Partial& p : partials) {
    const double f = hz * p.ratio * std::pow(2.0, p.detuneCents / 1200);
    if (f > 0.45 * kSampleRate) continue;
    const double w = 2 * std::numbers::pi * f / kSampleRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      s[i] += static_cast<float>(p.level * std::exp(-t / p.decaySeconds) * std::sin(w * i));
    }
  }
  // The mallet's soft felt at the start; a chime cut short is damped, not clipped.
  fadeIn(s, attackMs);
  fadeOut(s, 20);
  return s;
}

Signal glide(const Curve& frequency, const Curve& gain, double seconds,
             const std::vector<double>& harmonicLevels) {
  Signal s = harmonics(seconds, frequency, harmonicLevels);
  shape(s, gain);
  return s;
}

Signal whoosh(const Curve& centreHz, const Curve& gain, double seconds, double q, unsigned seed) {
  Signal s = pinkNoise(seconds, seed);
  sweep(s, FilterType::bandpass, centreHz, q);
  sweep(s, FilterType::bandpass, centreHz, q);  // twice: a steeper, airier band
  shape(s, gain);
  return s;
}

}  // namespace tools::sound
