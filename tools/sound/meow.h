// A cat's "mee-ow" sung at any pitch: a bright voiced source whose pitch slides up onto the
// note, holds it, and drops a little at the end, shaped by formants that glide from "i"
// through "a" to "u" (a small cat-sized vocal tract), with a breath of noise at the start.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sound/formants.h"
#include "tools/sound/params.h"
#include "tools/sound/signal.h"
#include "tools/sound/synth.h"

namespace tools::sound {

struct MeowShape {
  double seconds = 1.0;
  Curve pitchCents{{0.0, -120}, {0.1, -20}, {0.16, 0}, {0.72, 0}, {0.97, -150}};
  Curve gain{{0.0, 0.0}, {0.003, 0.9}, {0.08, 0.8}, {0.35, 1.0}, {0.7, 0.85}, {1.0, 0.2}};
  VowelPath vowels{{0.0, Vowel::named('i')},
                   {0.15, Vowel::named('i')},
                   {0.4, Vowel::named('a')},
                   {0.55, Vowel::named('a')},
                   {0.85, Vowel::named('u')}};
  double formantScale = 1.5;  // a cat's mouth is smaller than ours
  double breath = 0.05;       // noise level relative to the voice
  double brightness = 0.9;    // pre-emphasis of the voice: the "ee" needs its high formant
  double fundamental = 0.5;   // RMS of the pure fundamental relative to the voice
  double murmur = 0.05;       // seconds of the closed-lips "m" before the mouth opens
  double vibratoHz = 5.5;
  double vibratoCents = 4;
  uint32_t seed = 1;

  // Reads `prefix.seconds`, `prefix.pitch_cents` (time value pairs), `prefix.gain` (pairs),
  // `prefix.vowels` (time vowel pairs such as "0 i 0.4 a 0.85 u"), `prefix.formant_scale`,
  // `prefix.breath`, `prefix.brightness`, `prefix.fundamental`, `prefix.murmur`, `prefix.vibrato`
  // (Hz cents).
  static MeowShape fromParams(const Params& p, const std::string& prefix);
};

// The meow with its settled pitch at `frequency` Hz, `shape.seconds` long, unnormalised.
Signal meow(const MeowShape& shape, double frequency);

}  // namespace tools::sound
