// The voices of Magic Town's spells, each gentle enough for a small child: the kind
// wizard's mumble, crackles of lightning, soft rolling thunder and the flutter of a flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/signal.h"

namespace tools::magic_spells {

// One syllable of the wizard's babble: its vowel, how long it lasts, and its pitch at the
// start and end as a factor of the voice's base pitch.
struct Syllable {
  char vowel;
  double seconds;
  double pitchFrom = 1, pitchTo = 1;
};

// A warm, low, smiling voice mumbling the syllables one after another, lips closing
// softly between them (an "m" rather than a stop, so nothing pops).
sound::Signal mumble(const std::vector<Syllable>& syllables, double baseHz, uint32_t seed);

// Little electric crackles: `count` soft-edged bursts of bright noise spread over
// `seconds`, thinning out as they go.
sound::Signal crackle(double seconds, int count, uint32_t seed);

// Thunder far away: low noise that swells and rolls off, never a bang.
sound::Signal rumble(double seconds, double swellSeconds, uint32_t seed);

// A quick twinkle of chimes on the given MIDI keys, `gapSeconds` apart.
sound::Signal twinkle(const std::vector<int>& keys, double gapSeconds, double ringSeconds);

// Cloth flapping in the wind: noise beating `flapsPerSecond` times a second.
sound::Signal flutter(double seconds, double flapsPerSecond, uint32_t seed);

// A big soft paw set down on grass: a low, round thump with a breath of noise, no click.
sound::Signal padStep(double hz, uint32_t seed);

// The giant cat's friendly "mrrp": a short rolled trill that rises onto `hz`.
sound::Signal mrrp(double hz, uint32_t seed);

// A big, slow yawn: the mouth opens wide on "a" and the voice slides down from `fromHz` to
// `toHz`, breathy, closing on "u".
sound::Signal yawn(double fromHz, double toHz, uint32_t seed);

}  // namespace tools::magic_spells
