// A kitten's "mee-ow" sung at any pitch. The voice is a sum of the note's harmonics, each
// as loud as a small cat's vocal tract lets it through (formants that glide from "i"
// through "a" to "u"), in random phases that spread the energy of each period out, so even
// at 65 Hz no pulse train buzzes; breath through the same formants makes it light, and a
// little jitter of the pitch alive. The pitch slides up onto the note, holds it, and drops
// as the mouth closes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sound/formants.h"
#include "tools/sound/params.h"
#include "tools/sound/signal.h"
#include "tools/sound/synth.h"

namespace tools::sound {

struct MeowShape {
  double seconds = 0.62;
  Curve pitchCents{{0.0, -60}, {0.05, -10}, {0.08, 0}, {0.4, 0}, {0.62, -120}};
  Curve gain{{0.0, 0.0}, {0.004, 1.0}, {0.25, 1.0}, {0.4, 0.5}, {0.5, 0.2}, {0.62, 0.0}};
  VowelPath vowels{{0.0, Vowel::named('i')},
                   {0.05, Vowel::named('i')},
                   {0.2, Vowel::named('a')},
                   {0.3, Vowel::named('a')},
                   {0.5, Vowel::named('u')}};
  double formantScale = 1.8;  // a kitten's mouth is much smaller than ours
  double bandwidth = 2;       // its formants wider still, so high notes keep their vowels
  double tilt = -3;           // dB per octave of the voice's harmonics before the formants
  double fundamental = 0.3;   // the first harmonic's floor, relative to the formant peak
  double breath = 0.15;       // RMS of the breath relative to the voice
  double vibratoHz = 5.5;
  double vibratoCents = 4;
  // The pitch's unsteadiness from one period to the next (a living larynx's jitter), as a
  // fraction of the pitch: a voice without it sounds like a whistle.
  double jitter = 0;
  uint32_t seed = 1;

  // Reads `prefix.seconds`, `prefix.pitch_cents` (time value pairs), `prefix.gain` (pairs),
  // `prefix.vowels` (time vowel pairs such as "0 i 0.2 a 0.5 u"), `prefix.formant_scale`,
  // `prefix.bandwidth`, `prefix.tilt`, `prefix.fundamental`, `prefix.breath`, `prefix.vibrato` (Hz cents).
  static MeowShape fromParams(const Params& p, const std::string& prefix);
};

// The meow with its settled pitch at `frequency` Hz, `shape.seconds` long, unnormalised.
Signal meow(const MeowShape& shape, double frequency);

}  // namespace tools::sound
