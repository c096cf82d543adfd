#include "tools/sound/meow.h"

#include <cmath>
#include <sstream>

#include "tools/common/generator.h"
#include "tools/sound/filters.h"
#include "tools/sound/levels.h"

namespace tools::sound {

namespace {

Curve pairs(const Params& p, const std::string& key) {
  const auto v = p.numbers(key);
  if (v.size() % 2 != 0) tools::fail(key + " needs time value pairs");
  std::vector<std::pair<double, double>> points;
  for (std::size_t i = 0; i < v.size(); i += 2) points.emplace_back(v[i], v[i + 1]);
  return Curve(std::move(points));
}

VowelPath vowelPath(const Params& p, const std::string& key) {
  std::istringstream in(p.text(key));
  VowelPath path;
  double t = 0;
  char vowel = 0;
  while (in >> t >> vowel) path.emplace_back(t, Vowel::named(vowel));
  if (path.empty()) tools::fail(key + " needs time vowel pairs");
  return path;
}

}  // namespace

MeowShape MeowShape::fromParams(const Params& p, const std::string& prefix) {
  MeowShape m;
  m.seconds = p.number(prefix + ".seconds");
  m.pitchCents = pairs(p, prefix + ".pitch_cents");
  m.gain = pairs(p, prefix + ".gain");
  m.vowels = vowelPath(p, prefix + ".vowels");
  m.formantScale = p.number(prefix + ".formant_scale");
  m.breath = p.number(prefix + ".breath");
  m.brightness = p.number(prefix + ".brightness");
  m.fundamental = p.number(prefix + ".fundamental");
  m.murmur = p.number(prefix + ".murmur");
  const auto vibrato = p.numbers(prefix + ".vibrato");
  if (vibrato.size() != 2) tools::fail(prefix + ".vibrato takes Hz and cents");
  m.vibratoHz = vibrato[0];
  m.vibratoCents = vibrato[1];
  return m;
}

Signal meow(const MeowShape& m, double frequency) {
  // The pitch curve in Hz, sampled finely enough for a smooth glide.
  std::vector<std::pair<double, double>> hz;
  for (double t = 0; t <= m.seconds + 0.005; t += 0.005) {
    hz.emplace_back(t, frequency * std::pow(2.0, m.pitchCents.at(t) / 1200.0));
  }
  const Curve pitch(std::move(hz));

  const Signal fundamental = oscillator(Wave::sine, m.seconds, pitch, m.vibratoHz, m.vibratoCents);
  Signal voice = oscillator(Wave::saw, m.seconds, pitch, m.vibratoHz, m.vibratoCents);
  Signal breath = pinkNoise(m.seconds, m.seed);
  shape(breath, Curve{{0.0, 1.0}, {0.12, 0.4}, {m.seconds, 0.2}});
  mixInto(voice, breath, 0, m.breath * 4);
  preEmphasis(voice, m.brightness);

  VowelPath path = m.vowels;
  for (auto& [t, v] : path) v = v.scaled(m.formantScale);
  Signal out = formantFilter(voice, path);
  // A pure fundamental beside the formants keeps the pitch clear on the low notes, where
  // the formants pick out only high harmonics; its level follows the voice's.
  mixInto(out, fundamental, 0, m.fundamental * rms(out) / rms(fundamental));
  // The "m": lips closed at first, so only the low murmur sounds, then they open.
  if (m.murmur > 0) {
    sweep(out, FilterType::lowpass, Curve{{0.0, 600}, {m.murmur, 600}, {m.murmur * 1.6, 9000}});
  }
  filter(out, FilterType::lowpass, 7000);
  shape(out, m.gain);
  return out;
}

}  // namespace tools::sound
