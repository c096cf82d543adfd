#include "tools/magic/magic_effects.h"

#include <cmath>
#include <random>

#include "tools/sound/filters.h"
#include "tools/sound/levels.h"
#include "tools/sound/meow.h"
#include "tools/sound/synth.h"

namespace tools::sound::magic {
namespace {

constexpr double kTau = 2 * M_PI;

// A soft knock of wood on wood: a low thump and a short hollow tone.
Signal knock(double hz, double seconds, uint32_t seed) {
  Signal tone = harmonics(seconds, Curve{{0, hz * 1.3}, {0.02, hz}}, {1.0, 0.4, 0.15});
  shape(tone, Curve{{0, 0}, {0.002, 1}, {0.03, 0.35}, {seconds, 0}});
  Signal tap = whiteNoise(0.03, seed);
  filter(tap, FilterType::bandpass, hz * 6, 1.2);
  shape(tap, Curve{{0, 0}, {0.001, 1}, {0.03, 0}});
  mixInto(tone, tap, 0, 0.6);
  return tone;
}

// Rounds off the tallest peaks (tanh), so a spiky sound is heard as loud as a smooth one
// under the same peak limit.
void softClip(Signal& s, double drive) {
  const double top = peak(s);
  if (top <= 0) return;
  const double norm = std::tanh(drive);
  for (float& x : s.samples) x = float(std::tanh(drive * x / top) / norm * top);
}

}  // namespace

Signal creak(const Creak& c) {
  Signal pulses(c.seconds);
  std::mt19937 rng(c.seed);
  std::uniform_real_distribution<double> jitter(0.85, 1.15);
  double t = 0;
  while (t < c.seconds) {
    const double u = t / c.seconds;
    // The rub speeds up and slows down again, like a hinge turning.
    const double rate = c.fromRate + (c.toRate - c.fromRate) * std::sin(M_PI * u * 0.8);
    const std::size_t i = sampleAt(t);
    if (i < pulses.size()) pulses[i] = float(jitter(rng));
    t += jitter(rng) / rate;
  }
  Signal wood = pulses;
  filter(wood, FilterType::bandpass, c.resonance, 9);
  Signal body = pulses;
  filter(body, FilterType::bandpass, c.resonance * 2.7, 6);
  mixInto(wood, body, 0, 0.5);
  softClip(wood, c.drive);
  shape(wood, Curve{{0, 0.3}, {0.01, 1}, {c.seconds * 0.7, 0.8}, {c.seconds, 0}});
  return wood;
}

Signal windowOpens(const Creak& c) {
  Signal s = creak(c);
  mixInto(s, knock(240, 0.18, c.seed + 7), c.seconds - 0.04, 0.08);
  return s;
}

Signal windowCloses() {
  Signal s = creak({0.22, 90, 60, 1300, 11});
  mixInto(s, knock(200, 0.2, 12), 0.2, 0.07);
  return s;
}

Signal doorOpens(const Creak& c) {
  Signal latch = knock(900, 0.05, c.seed + 3);
  Signal s = creak(c);
  Signal out(0.06);
  mixInto(out, latch, 0, 0.06);
  mixInto(out, s, 0.05);
  return out;
}

Signal fallingWhistle(double fromHz, double toHz, double seconds) {
  Curve pitch{{0, fromHz}, {seconds * 0.6, (fromHz + toHz) * 0.5}, {seconds, toHz}};
  Signal s = oscillator(Wave::sine, seconds, pitch, 7, 18);
  Signal air = pinkNoise(seconds, 21);
  sweep(air, FilterType::bandpass, pitch, 8);
  mixInto(s, air, 0, 0.8);
  shape(s, Curve{{0, 0}, {0.01, 0.8}, {seconds * 0.5, 1}, {seconds * 0.9, 0.8}, {seconds, 0}});
  return s;
}

Signal fallingCat(double hz) {
  MeowShape m;
  m.seconds = 0.95;
  // "Mee-ooow" on its way down: up onto the note, then sliding a fifth and more down.
  m.pitchCents = Curve{{0, -100}, {0.08, 0}, {0.25, 40}, {0.8, -750}, {0.95, -900}};
  m.gain = Curve{{0, 0}, {0.003, 0.9}, {0.1, 1}, {0.6, 0.9}, {0.95, 0.1}};
  return meow(m, hz);
}

Signal plungerPop(double hz) {
  const double seconds = 0.22;
  Signal s =
      oscillator(Wave::sine, seconds, Curve{{0, hz * 0.4}, {0.025, hz}, {seconds, hz * 1.1}});
  shape(s, Curve{{0, 0}, {0.002, 1}, {0.05, 0.4}, {seconds, 0}});
  Signal puff = whiteNoise(0.05, 5);
  filter(puff, FilterType::bandpass, hz * 2, 1.5);
  shape(puff, Curve{{0, 1}, {0.05, 0}});
  mixInto(s, puff, 0, 0.5);
  return s;
}

Signal plungerSquelch(double hz, uint32_t seed) {
  const double seconds = 0.3;
  Curve pitch{{0, hz * 2.2}, {0.09, hz}, {seconds, hz * 0.8}};
  Signal wet = whiteNoise(seconds, seed);
  sweep(wet, FilterType::bandpass, pitch, 10);
  Signal tone = oscillator(Wave::triangle, seconds, pitch);
  mixInto(wet, tone, 0, 0.25);
  shape(wet, Curve{{0, 0}, {0.004, 1}, {0.08, 0.8}, {seconds, 0}});
  return wet;
}

Signal bubbling(double seconds, uint32_t seed) {
  Signal s(seconds);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> when(0, seconds - 0.12), size(0, 1);
  for (int i = 0; i < int(seconds * 14); ++i) {
    // A bubble rings up in pitch as it bursts; small bubbles ring higher.
    const double r = size(rng), f = 260 + 520 * r, len = 0.06 + 0.06 * (1 - r);
    Signal blip = oscillator(Wave::sine, len, Curve{{0, f}, {len, f * 1.9}});
    shape(blip, Curve{{0, 0}, {0.003, 1}, {len, 0}});
    mixInto(s, blip, i == 0 ? 0 : when(rng), 0.5 + 0.5 * (1 - r));
  }
  Signal simmer = pinkNoise(seconds, seed + 1);
  filter(simmer, FilterType::lowpass, 500);
  mixInto(s, simmer, 0, 0.25);
  shape(s, Curve{{0, 1}, {seconds * 0.75, 1}, {seconds, 0}});
  return s;
}

Signal fireLoop(double seconds, uint32_t seed) {
  // The rumble: noise filtered over two copies of itself, keeping the second, so the
  // filters' memory runs over the join and the end meets the start.
  Signal bed = whiteNoise(seconds, seed);
  Signal twice = bed;
  twice.samples.insert(twice.samples.end(), bed.samples.begin(), bed.samples.end());
  filter(twice, FilterType::lowpass, 320);
  filter(twice, FilterType::peak, 110, 1, 6);
  Signal s;
  s.samples.assign(twice.samples.begin() + long(bed.size()), twice.samples.end());
  // A slow breathing of the flames: whole cycles across the loop.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double u = double(i) / double(s.size());
    s[i] *= float(0.8 + 0.2 * std::sin(kTau * 3 * u) * std::sin(kTau * 2 * u + 1));
  }
  applyGain(s, 3);
  // Crackles: short bright snaps, wrapped around the loop's end.
  std::mt19937 rng(seed + 1);
  std::uniform_real_distribution<double> when(0, seconds), loud(0.3, 1), pitch(1800, 4200);
  for (int i = 0; i < int(seconds * 9); ++i) {
    Signal snap = whiteNoise(0.012, seed + 10 + uint32_t(i));
    filter(snap, FilterType::bandpass, pitch(rng), 2);
    shape(snap, Curve{{0, 1}, {0.012, 0}});
    const double at = when(rng);
    const std::size_t start = sampleAt(at);
    for (std::size_t k = 0; k < snap.size(); ++k)
      s[(start + k) % s.size()] += float(snap[k] * loud(rng) * 0.9);
  }
  return s;
}

Signal flutter(uint32_t seed) {
  const double seconds = 0.7;
  Signal air = pinkNoise(seconds, seed);
  filter(air, FilterType::bandpass, 1800, 0.9);
  for (std::size_t i = 0; i < air.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double beat = 0.5 + 0.5 * std::sin(kTau * 16 * t);
    air[i] *= float(beat * beat * beat);
  }
  Signal twinkle(seconds);
  const double notes[] = {2637, 3136, 3951};
  for (int k = 0; k < 3; ++k) {
    Signal ping = oscillator(Wave::sine, 0.25, Curve(notes[k]));
    shape(ping, Curve{{0, 0}, {0.004, 1}, {0.25, 0}});
    mixInto(twinkle, ping, 0.08 + 0.12 * k, 0.25);
  }
  mixInto(air, twinkle);
  shape(air, Curve{{0, 0}, {0.02, 1}, {seconds * 0.7, 0.8}, {seconds, 0}});
  return air;
}

}  // namespace tools::sound::magic
