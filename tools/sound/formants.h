// Vowels: a buzzy source shaped by three formant resonances, with a vowel that can glide
// over time ("mee-ow" is i, then a, then u). Voices, bleats and meows start here.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "tools/sound/signal.h"

namespace tools::sound {

struct Vowel {
  std::array<double, 3> frequency;  // Hz
  std::array<double, 3> bandwidth;  // Hz
  std::array<double, 3> gain;       // linear, relative

  // The classic adult formants of "i", "e", "a", "o" and "u".
  static Vowel named(char vowel);

  // A smaller (factor > 1) or larger vocal tract: every formant frequency and bandwidth
  // scaled by `factor`.
  Vowel scaled(double factor) const;
};

// The vowel at given times; between points the formants glide linearly.
using VowelPath = std::vector<std::pair<double, Vowel>>;

Vowel vowelAt(const VowelPath& path, double seconds);

// The source filtered through the three formants of the path (retuned every 32 samples).
Signal formantFilter(const Signal& source, const VowelPath& path);

}  // namespace tools::sound
