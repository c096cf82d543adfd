/*
 * Shapes a source signal into vowels with three band-pass filters side by side. A path of timed
 * vowels is read by vowelAt, which blends neighbouring points, and formantFilter retunes its
 * resonators from the result as it moves through the signal.
 */
#include "tools/sound/formants.h"

#include <algorithm>
#include <cassert>

#include "tools/sound/filters.h"

namespace tools::sound {

Vowel Vowel::named(char vowel) {
  switch (vowel) {
    case 'i':
      return {{270, 2290, 3010}, {60, 90, 150}, {1.0, 0.5, 0.35}};
    case 'e':
      return {{530, 1840, 2480}, {60, 100, 120}, {1.0, 0.5, 0.35}};
    case 'a':
      return {{730, 1090, 2440}, {80, 90, 120}, {1.0, 0.6, 0.3}};
    case 'o':
      return {{570, 840, 2410}, {70, 80, 120}, {1.0, 0.45, 0.2}};
    case 'u':
      return {{300, 870, 2240}, {60, 80, 120}, {1.0, 0.3, 0.15}};
    default:
      // Where asserts are compiled out, an unknown letter is sung as "a".
      assert(false && "vowels are i, e, a, o and u");
      return named('a');
  }
}

Vowel Vowel::scaled(double factor) const {
  Vowel v = *this;
  for (std::size_t k = 0; k < 3; ++k) {
    // Scaling both by one factor keeps their ratio, and so each resonance's sharpness.
    v.frequency[k] *= factor;
    v.bandwidth[k] *= factor;
  }
  return v;
}

Vowel vowelAt(const VowelPath& path, double t) {
  assert(!path.empty() && "a vowel path needs at least one vowel");
  if (t <= path.front().first) return path.front().second;
  if (t >= path.back().first) return path.back().second;
  // The two returns above ensure that a later point exists and that it is not the first, so next -
  // 1 is valid.
  auto next = std::find_if(path.begin(), path.end(), [&](const auto& p) { return p.first > t; });
  const auto& [t0, a] = *(next - 1);
  const auto& [t1, b] = *next;
  // From "a" at 0 s to "u" at 0.2 s, t = 0.05 gives f = 0.25 and a first formant of 730 - 0.25 *
  // 430 = 622.5 Hz.
  const double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
  Vowel v = a;
  for (std::size_t k = 0; k < 3; ++k) {
    v.frequency[k] += f * (b.frequency[k] - a.frequency[k]);
    v.bandwidth[k] += f * (b.bandwidth[k] - a.bandwidth[k]);
    v.gain[k] += f * (b.gain[k] - a.gain[k]);
  }
  return v;
}

Signal formantFilter(const Signal& source, const VowelPath& path) {
  Signal out(source.seconds());
  std::array<Biquad, 3> resonators{Biquad(FilterType::bandpass, 500, 5),
                                   Biquad(FilterType::bandpass, 1500, 5),
                                   Biquad(FilterType::bandpass, 2500, 5)};
  Vowel v = vowelAt(path, 0);
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (i % 32 == 0) {
      v = vowelAt(path, static_cast<double>(i) / kSampleRate);
      for (std::size_t k = 0; k < 3; ++k) {
        // q is centre over bandwidth, 730 / 80 = 9.1 for the first formant of "a"; the 1 Hz floor
        // prevents division by zero.
        resonators[k].tune(FilterType::bandpass, v.frequency[k],
                           v.frequency[k] / std::max(v.bandwidth[k], 1.0));
      }
    }
    double y = 0;
    // Each resonator hears the unfiltered source, so the gains set the formants' relative levels
    // directly.
    for (std::size_t k = 0; k < 3; ++k) y += v.gain[k] * resonators[k].process(source[i]);
    out[i] = static_cast<float>(y);
  }
  return out;
}

}  // namespace tools::sound
