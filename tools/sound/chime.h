// Struck voices: a chime is a set of partials at fixed ratios of one pitch, each dying
// away at its own rate after a soft mallet onset, like a glockenspiel bar or a small
// bell. The high partials fade first, so a chime rings bright and settles round.
#pragma once

#include <vector>

#include "tools/sound/signal.h"
#include "tools/sound/synth.h"

namespace tools::sound {

struct Partial {
  double ratio = 1;         // of the fundamental
  double level = 1;         // at the onset
  double decaySeconds = 1;  // time for the partial to fall by 1/e (about 8.7 dB)
  double detuneCents = 0;   // a slight mistuning: two partials close together shimmer
};

// The partials of a bright, warm star chime: the note, its octave and twelfth, and two
// quiet inharmonic overtones that give it a glassy sparkle.
std::vector<Partial> starPartials();

// A chime of `seconds` at `hz`; the onset rises over `attackMs` so the mallet does not
// click, and the last 20 ms fade so a chime cut short ends softly.
Signal chime(double hz, double seconds, const std::vector<Partial>& partials,
             double attackMs = 2.5);

// A tone whose pitch follows `frequency` with the given harmonics, shaped by `gain`:
// the glides of whistles, swoops and bubbles.
Signal glide(const Curve& frequency, const Curve& gain, double seconds,
             const std::vector<double>& harmonicLevels = {1.0, 0.3, 0.1});

// Noise filtered by a band-pass whose centre follows `centreHz`, shaped by `gain`: the
// rush of air in a whoosh. `q` sets how narrow (and so how pitched) the rush sounds.
Signal whoosh(const Curve& centreHz, const Curve& gain, double seconds, double q, unsigned seed);

}  // namespace tools::sound
