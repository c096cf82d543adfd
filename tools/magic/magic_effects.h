// Magic Town's effects, synthesised: creaks of windows and doors, a falling whistle, a
// falling kitten, plunger pops, bubbles, a crackling fire that loops, a butterfly's
// flutter. Each returns an unnormalised signal; the generator finishes and encodes it.
#pragma once

#include <cstdint>

#include "tools/sound/signal.h"

namespace tools::sound::magic {

struct Creak {
  double seconds;
  double fromRate, toRate;  // stick-slip pulses per second along the creak
  double resonance;         // Hz of the wood's ring
  uint32_t seed;
  double drive = 5;  // how far its peaks are rounded off (tanh): a low creak needs more
};
// A wooden creak: a rubbing pulse train through the ring of the wood.
Signal creak(const Creak& c);
// A window opening: a creak, then the shutter knocking softly against the wall.
Signal windowOpens(const Creak& c);
// A window closing: a short creak and a wooden clack.
Signal windowCloses();
// A door opening: the latch clicks, then a long low creak.
Signal doorOpens(const Creak& c);
// The cartoon whistle of something falling, from `fromHz` down to `toHz`.
Signal fallingWhistle(double fromHz, double toHz, double seconds);
// A kitten's meow whose pitch slides down as it falls, `hz` at its start.
Signal fallingCat(double hz);
// A plunger popping off in flight: a bright cork pop.
Signal plungerPop(double hz);
// A plunger on the ground: a squelchy suction "thwuck".
Signal plungerSquelch(double hz, uint32_t seed);
// A cauldron: bubbles blipping up through a thick simmer.
Signal bubbling(double seconds, uint32_t seed);
// A fireplace: a warm rumble with crackles, `seconds` long, whose end meets its start.
Signal fireLoop(double seconds, uint32_t seed);
// A butterfly: quick soft wing beats and a tiny twinkle.
Signal flutter(uint32_t seed);

}  // namespace tools::sound::magic
