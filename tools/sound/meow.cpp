#include "tools/sound/meow.h"

#include <algorithm>
#include <cmath>
#include <vector>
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
  m.bandwidth = p.number(prefix + ".bandwidth");
  m.tilt = p.number(prefix + ".tilt");
  m.fundamental = p.number(prefix + ".fundamental");
  m.breath = p.number(prefix + ".breath");
  const auto vibrato = p.numbers(prefix + ".vibrato");
  if (vibrato.size() != 2) tools::fail(prefix + ".vibrato takes Hz and cents");
  m.vibratoHz = vibrato[0];
  m.vibratoCents = vibrato[1];
  m.jitter = p.number(prefix + ".jitter");
  return m;
}

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kTopHz = 9000;     // nothing of a small voice above this is worth its cost
constexpr std::size_t kBlock = 32;  // samples between two updates of the harmonics' levels

// How loud the vowel lets a harmonic at `hz` through: the sum of its formants' resonance
// curves, the fundamental kept at least at `floor` of the strongest formant.
double vowelGain(const Vowel& v, double hz, double floor, bool first) {
  double g = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const double d = (hz - v.frequency[k]) / (v.bandwidth[k] / 2);
    g += v.gain[k] / std::sqrt(1 + d * d);
  }
  return first ? std::max(g, floor) : g;
}

// The voiced part: every harmonic below kTopHz, in phases drawn from `seed`, its level
// following the vowel and the source's tilt, updated every block and joined linearly.
Signal harmonicVoice(const MeowShape& m, const Curve& pitch, const VowelPath& path,
                     uint32_t seed) {
  Signal out(m.seconds);
  const int count = static_cast<int>(kTopHz / pitch.at(0) * 1.2) + 1;
  std::vector<double> phase(count), level(count, 0.0), next(count, 0.0);
  uint32_t state = seed * 2654435761u + 1;
  for (auto& p : phase) {
    state = state * 1664525u + 1013904223u;
    p = kTwoPi * (state >> 8) / double(1u << 24);
  }
  double cycle = 0;  // the vibrato's phase
  // The jitter: a new random pitch offset at each period of the voice, within +-m.jitter.
  uint32_t wander = seed * 747796405u + 2891336453u;
  double offset = 0, periods = 0;
  for (std::size_t start = 0; start < out.size(); start += kBlock) {
    const double t = double(start) / kSampleRate;
    const Vowel v = vowelAt(path, t);
    const double before = periods;
    periods += pitch.at(t) * kBlock / kSampleRate;
    if (std::floor(periods) != std::floor(before)) {
      wander = wander * 1664525u + 1013904223u;
      offset = 2.0 * (wander >> 8) / double(1u << 24) - 1.0;
    }
    const double f0 = pitch.at(t) * (1 + m.jitter * offset);
    for (int k = 0; k < count; ++k) {
      const double hz = f0 * (k + 1);
      next[k] = hz < kTopHz ? std::pow(k + 1.0, m.tilt / 6.02) * vowelGain(v, hz, m.fundamental, k == 0)
                            : 0;
    }
    const std::size_t end = std::min(out.size(), start + kBlock);
    for (std::size_t i = start; i < end; ++i) {
      const double f = double(i - start) / kBlock;
      cycle += m.vibratoHz / kSampleRate;
      const double hz = f0 * std::pow(2.0, m.vibratoCents / 1200 * std::sin(kTwoPi * cycle));
      double y = 0;
      for (int k = 0; k < count; ++k) {
        const double a = level[k] + f * (next[k] - level[k]);
        phase[k] += kTwoPi * hz * (k + 1) / kSampleRate;
        if (a != 0) y += a * std::sin(phase[k]);
      }
      out[i] = static_cast<float>(y);
    }
    for (auto& p : phase) p = std::fmod(p, kTwoPi);
    level.swap(next);
  }
  return out;
}

}  // namespace

Signal meow(const MeowShape& m, double frequency) {
  std::vector<std::pair<double, double>> hz;
  for (double t = 0; t <= m.seconds + 0.005; t += 0.005) {
    hz.emplace_back(t, frequency * std::pow(2.0, m.pitchCents.at(t) / 1200.0));
  }
  const Curve pitch(std::move(hz));
  VowelPath path = m.vowels;
  for (auto& [t, v] : path) {
    v = v.scaled(m.formantScale);
    for (double& b : v.bandwidth) b *= m.bandwidth;
  }

  // Random phases spread each period's energy out; of a few draws the flattest (the lowest
  // peak over RMS) leaves no trace of a pulse, even at 65 Hz.
  Signal out;
  double flattest = 1e9;
  for (uint32_t draw = 0; draw < 8; ++draw) {
    Signal voice = harmonicVoice(m, pitch, path, m.seed * 8 + draw);
    const double crest = peak(voice) / rms(voice);
    if (crest < flattest) flattest = crest, out = std::move(voice);
  }
  // Breath through the same mouth: a light, airy edge on the voice.
  Signal breath = formantFilter(pinkNoise(m.seconds, m.seed), path);
  const double breathRms = rms(breath);
  if (breathRms > 0) mixInto(out, breath, 0, m.breath * rms(out) / breathRms);
  filter(out, FilterType::lowpass, 8000);
  shape(out, m.gain);
  return out;
}

}  // namespace tools::sound
