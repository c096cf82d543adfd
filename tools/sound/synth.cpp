/*
 * Generates raw waveforms and noise, and the breakpoint curves that steer pitch and level over
 * time. oscillator and harmonics look up the frequency curve at each sample, use the current phase
 * and then advance it. shape applies a curve as gain to an existing signal. Noise depends only on
 * its length and seed, so the same arguments repeat the same samples.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <random>

namespace tools::sound {

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {
  assert(!points_.empty() && "a curve needs at least one point");
}

Curve::Curve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {
  assert(!points_.empty() && "a curve needs at least one point");
}

// Joins neighbouring points linearly and holds the first and last values beyond the ends. The
// binary search needs the points in order of time. Where two inner points share a time, the later
// one counts from that time on, which allows a jump.
double Curve::at(double t) const {
  if (t <= points_.front().first) return points_.front().second;
  if (t >= points_.back().first) return points_.back().second;
  auto next = std::upper_bound(points_.begin(), points_.end(), t,
                               [](double v, const auto& p) { return v < p.first; });
  auto prev = next - 1;
  const double span = next->first - prev->first;
  if (span <= 0) return next->second;
  const double f = (t - prev->first) / span;
  return prev->second + f * (next->second - prev->second);
}

Curve Curve::scaled(double factor) const {
  auto points = points_;
  for (auto& p : points) p.second *= factor;
  return Curve(std::move(points));
}

// Release waits for attack and decay to end: with 0.01, 0.1 and a releaseAt of 0.05, it starts at
// 0.11.
Curve Curve::adsr(double attack, double decay, double sustain, double releaseAt, double release) {
  return Curve({{0.0, 0.0},
                {attack, 1.0},
                {attack + decay, sustain},
                {std::max(releaseAt, attack + decay), sustain},
                {std::max(releaseAt, attack + decay) + release, 0.0}});
}

void shape(Signal& s, const Curve& gain) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<float>(s[i] * gain.at(static_cast<double>(i) / kSampleRate));
  }
}

namespace {

// The PolyBLEP correction that smooths a step at phase 0 of width `dt`.
double polyBlep(double t, double dt) {
  // Just after the step the correction runs from -1 up to 0, and just before it from 0 up to 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double waveSample(Wave wave, double phase, double dt) {
  switch (wave) {
    case Wave::sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += polyBlep(phase, dt);
      v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return v;
    }
    case Wave::saw:
      // The saw drops from 1 to -1 at the wrap; at phase 0 the correction of -1 brings the sample
      // to 0, the middle of the jump.
      return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  }
  return 0.0;
}

double instantFrequency(const Curve& frequency, double t, double vibratoHz, double vibratoCents) {
  double f = frequency.at(t);
  if (vibratoHz > 0 && vibratoCents != 0) {
    f *= std::pow(2.0, vibratoCents * std::sin(2 * std::numbers::pi * vibratoHz * t) / 1200.0);
  }
  return f;
}

}  // namespace

Signal oscillator(Wave wave, double seconds, const Curve& frequency, double vibratoHz,
                  double vibratoCents) {
  Signal s(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double dt = instantFrequency(frequency, t, vibratoHz, vibratoCents) / kSampleRate;
    s[i] = static_cast<float>(waveSample(wave, phase, dt));
    // Summing the steps keeps the wave continuous when the pitch glides; the wrap below keeps
    // phase within the one cycle waveSample expects.
    phase += dt;
    phase -= std::floor(phase);
  }
  return s;
}

Signal harmonics(double seconds, const Curve& frequency, const std::vector<double>& amplitudes) {
  Signal s(seconds);
  double phase = 0;  // of the fundamental, in cycles
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double f = frequency.at(static_cast<double>(i) / kSampleRate);
    double v = 0;
    for (std::size_t k = 1; k <= amplitudes.size(); ++k) {
      // The limit is 19845 Hz, below half the sample rate, so no harmonic folds back as a false
      // tone: at 5000 Hz at most three are summed.
      if (f * static_cast<double>(k) > 0.45 * kSampleRate) break;
      v += amplitudes[k - 1] * std::sin(2 * std::numbers::pi * phase * static_cast<double>(k));
    }
    s[i] = static_cast<float>(v);
    phase += f / kSampleRate;
    phase -= std::floor(phase);
  }
  return s;
}

Signal whiteNoise(double seconds, uint32_t seed) {
  Signal s(seconds);
  std::mt19937 rng(seed);
  // Derived from raw engine output so every standard library gives the same samples.
  for (float& x : s.samples) x = static_cast<float>(rng() / 2147483647.5 - 1.0);
  return s;
}

Signal pinkNoise(double seconds, uint32_t seed) {
  Signal s = whiteNoise(seconds, seed);
  // Paul Kellet's economical pink filter.
  double b0 = 0, b1 = 0, b2 = 0;
  // The three sums carry over from one sample to the next, so the samples must be filtered in
  // order.
  for (float& x : s.samples) {
    b0 = 0.99765 * b0 + x * 0.0990460;
    b1 = 0.96300 * b1 + x * 0.2965164;
    b2 = 0.57000 * b2 + x * 1.0526913;
    x = static_cast<float>((b0 + b1 + b2 + x * 0.1848) * 0.25);
  }
  return s;
}

}  // namespace tools::sound
