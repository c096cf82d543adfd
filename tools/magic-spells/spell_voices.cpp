#include "tools/magic-spells/spell_voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tools/common/lcg.h"
#include "tools/sound/chime.h"
#include "tools/sound/filters.h"
#include "tools/sound/formants.h"
#include "tools/sound/meow.h"
#include "tools/sound/notes.h"
#include "tools/sound/synth.h"

namespace tools::magic_spells {
namespace {

using sound::Curve;
using sound::Signal;

// Placing crackles by a fixed sequence: the same file on every build.
class Dice {
 public:
  explicit Dice(uint32_t seed) : lcg_(seed * 2654435761u + 1) {}
  double uniform() { return lcg_.next(); }
  double between(double a, double b) { return a + (b - a) * uniform(); }

 private:
  Lcg lcg_;
};

}  // namespace

Signal mumble(const std::vector<Syllable>& syllables, double baseHz, uint32_t seed) {
  double total = 0;
  for (const Syllable& s : syllables) total += s.seconds;
  std::vector<std::pair<double, double>> pitch, gain;
  sound::VowelPath vowels;
  const sound::Vowel lips = sound::Vowel::named('u');  // the soft "m" between syllables
  double at = 0;
  for (size_t i = 0; i < syllables.size(); ++i) {
    const Syllable& s = syllables[i];
    const double end = at + s.seconds;
    pitch.push_back({at, baseHz * s.pitchFrom});
    pitch.push_back({end - 0.01, baseHz * s.pitchTo});
    // The mouth opens within a few milliseconds (the first syllable sounds at once) and
    // nearly closes again before the next.
    gain.push_back({at, i == 0 ? 0.0 : 0.25});
    gain.push_back({at + (i == 0 ? 0.004 : 0.03), 1.0});
    gain.push_back({end - 0.05, 0.85});
    gain.push_back({end, 0.25});
    vowels.push_back({at, lips});
    vowels.push_back({at + 0.05, sound::Vowel::named(s.vowel)});
    vowels.push_back({end - 0.04, sound::Vowel::named(s.vowel)});
    at = end;
  }
  gain.back().second = 0;
  std::vector<double> partials;
  for (int k = 1; k <= 28; ++k) partials.push_back(1.0 / std::pow(k, 1.1));
  Signal voice = sound::harmonics(total, Curve(pitch), partials);
  sound::mixInto(voice, sound::pinkNoise(total, seed), 0, 0.04);  // a little breath
  Signal out = sound::formantFilter(voice, vowels);
  sound::filter(out, sound::FilterType::lowpass, 3400);  // warm, not buzzy
  sound::shape(out, Curve(gain));
  return out;
}

Signal crackle(double seconds, int count, uint32_t seed) {
  Dice dice(seed);
  Signal out(seconds + 0.05);
  for (int i = 0; i < count; ++i) {
    // Dense at first, thinning out; the first crackle starts the sound at once.
    const double at = i == 0 ? 0 : seconds * std::pow(dice.uniform(), 1.6);
    const double length = dice.between(0.004, 0.014);
    Signal burst = sound::whiteNoise(length, seed * 97 + i);
    sound::filter(burst, sound::FilterType::bandpass, dice.between(2200, 4800), 1.2);
    sound::shape(burst, Curve({{0, 0}, {0.001, 1}, {length, 0}}));
    const double level = 1 - 0.6 * at / seconds;
    sound::mixInto(out, burst, at, level * dice.between(0.6, 1.0));
  }
  return out;
}

Signal rumble(double seconds, double swellSeconds, uint32_t seed) {
  Signal deep = sound::pinkNoise(seconds, seed);
  sound::filter(deep, sound::FilterType::lowpass, 170);
  sound::filter(deep, sound::FilterType::lowpass, 170);
  Signal body = sound::pinkNoise(seconds, seed + 1);
  sound::filter(body, sound::FilterType::bandpass, 320, 0.8);
  sound::mixInto(deep, body, 0, 0.35);
  // It rolls: a few slow swells under one long rise and fall.
  for (size_t i = 0; i < deep.size(); ++i) {
    const double t = static_cast<double>(i) / sound::kSampleRate;
    deep[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * std::numbers::pi * 1.6 * t));
  }
  sound::shape(deep, Curve({{0, 0.15}, {swellSeconds, 1}, {seconds * 0.55, 0.6}, {seconds, 0}}));
  return deep;
}

Signal twinkle(const std::vector<int>& keys, double gapSeconds, double ringSeconds) {
  Signal out(0.01);
  double at = 0;
  for (int key : keys) {
    sound::mixInto(
        out, sound::chime(sound::frequencyOfKey(key), ringSeconds, sound::starPartials()), at, 0.5);
    at += gapSeconds;
  }
  return out;
}

Signal flutter(double seconds, double flapsPerSecond, uint32_t seed) {
  Signal cloth = sound::pinkNoise(seconds, seed);
  sound::filter(cloth, sound::FilterType::bandpass, 1100, 0.7);
  sound::filter(cloth, sound::FilterType::highpass, 300);
  for (size_t i = 0; i < cloth.size(); ++i) {
    const double t = static_cast<double>(i) / sound::kSampleRate;
    const double flap = std::sin(std::numbers::pi * flapsPerSecond * t);
    cloth[i] *= static_cast<float>(0.25 + 0.75 * flap * flap);
  }
  sound::shape(cloth, Curve({{0, 0}, {0.004, 1}, {seconds * 0.6, 0.7}, {seconds, 0}}));
  return cloth;
}

Signal padStep(double hz, uint32_t seed) {
  constexpr double kSeconds = 0.42;
  // The body of the step: a sine that sags a little as the paw settles.
  Signal s =
      sound::glide(Curve({{0, hz * 1.25}, {0.08, hz}, {kSeconds, hz * 0.85}}),
                   Curve({{0, 0}, {0.006, 1}, {0.1, 0.55}, {kSeconds, 0}}), kSeconds, {1.0, 0.25});
  // The fur and the grass: dark noise, a short puff.
  Signal puff = sound::pinkNoise(0.2, seed);
  sound::filter(puff, sound::FilterType::lowpass, 420);
  sound::filter(puff, sound::FilterType::lowpass, 420);
  sound::shape(puff, Curve({{0, 0}, {0.008, 1}, {0.2, 0}}));
  sound::mixInto(s, puff, 0, 0.6);
  return s;
}

Signal mrrp(double hz, uint32_t seed) {
  sound::MeowShape trill;
  trill.seconds = 0.5;
  trill.pitchCents = Curve({{0, -500}, {0.18, -150}, {0.3, 0}, {0.42, 20}, {0.5, -60}});
  trill.gain = Curve({{0, 0}, {0.005, 0.7}, {0.3, 1}, {0.42, 0.7}, {0.5, 0}});
  trill.vowels = {{0.0, sound::Vowel::named('u')},
                  {0.2, sound::Vowel::named('u')},
                  {0.34, sound::Vowel::named('a')},
                  {0.46, sound::Vowel::named('u')}};
  trill.formantScale = 1.2;  // the big cat's mouth, as in its meow
  trill.seed = seed;
  Signal s = sound::meow(trill, hz);
  // The rolled "rr": the voice flutters 24 times a second for its first part.
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / sound::kSampleRate;
    if (t > 0.26) break;
    const double roll = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * 24 * t);
    s[i] *= static_cast<float>(0.45 + 0.55 * roll);
  }
  return s;
}

Signal yawn(double fromHz, double toHz, uint32_t seed) {
  sound::MeowShape wide;
  wide.seconds = 1.5;
  const double drop = 1200 * std::log2(toHz / fromHz);
  wide.pitchCents = Curve({{0, 80}, {0.25, 0}, {1.2, drop}, {1.5, drop - 80}});
  wide.gain = Curve({{0, 0}, {0.005, 0.6}, {0.3, 1}, {0.9, 0.8}, {1.3, 0.35}, {1.5, 0}});
  wide.vowels = {{0.0, sound::Vowel::named('a')},
                 {0.8, sound::Vowel::named('a')},
                 {1.3, sound::Vowel::named('u')}};
  wide.formantScale = 1.2;
  wide.breath = 0.45;  // a yawn is half breath
  wide.vibratoCents = 0;
  wide.seed = seed;
  Signal s = sound::meow(wide, fromHz);
  sound::filter(s, sound::FilterType::lowpass, 3000);  // sleepy and soft
  return s;
}

}  // namespace tools::magic_spells
