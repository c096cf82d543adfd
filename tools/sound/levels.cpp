/*
 * Converts between decibels and linear gain, measures a signal, and scales it to a target level.
 * Each normaliser measures first and then applies one constant gain to the whole signal.
 * finishSample runs the steps in order: fades, loudness, then the peak limit.
 */
#include "tools/sound/levels.h"

#include <algorithm>
#include <cmath>

namespace tools::sound {

double dbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}
double gainToDb(double gain) {
  // The floor keeps silence finite: a gain of 0 gives -240 dB.
  return 20.0 * std::log10(std::max(gain, 1e-12));
}

double peak(const Signal& s) {
  double p = 0;
  for (float x : s.samples) p = std::max(p, static_cast<double>(std::fabs(x)));
  return p;
}

double rms(const Signal& s, std::size_t from, std::size_t count) {
  // Limiting count to the size first keeps the default, the largest size_t, from wrapping the sum.
  const std::size_t end = std::min(s.size(), from + std::min(count, s.size()));
  if (from >= end) return 0;
  double sum = 0;
  for (std::size_t i = from; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(end - from));
}

double loudnessDb(const Signal& s, double windowMs) {
  const std::size_t window = std::max<std::size_t>(1, sampleAt(windowMs / 1000));
  if (s.size() <= window) return gainToDb(rms(s));
  // A running sum over the window, stepping by 5 ms.
  const std::size_t step = sampleAt(0.005);
  double best = 0;
  for (std::size_t from = 0; from + window <= s.size(); from += step) {
    best = std::max(best, rms(s, from, window));
  }
  return gainToDb(best);
}

void normalizePeak(Signal& s, double dbfs) {
  const double p = peak(s);
  if (p > 0) applyGain(s, dbToGain(dbfs) / p);
}

void normalizeLoudness(Signal& s, double dbfs, double windowMs) {
  applyGainDb(s, dbfs - loudnessDb(s, windowMs));
}

}  // namespace tools::sound

namespace tools::sound {

void finishSample(Signal& s, const Finish& finish) {
  if (!finish.loop) {
    fadeIn(s, finish.fadeInMs);
    fadeOut(s, finish.fadeOutMs);
  }
  normalizeLoudness(s, finish.loudnessDbfs);
  // This step only lowers: a peak of +1 dBFS against -1.5 takes 2.5 dB off, and as much off the
  // loudness.
  if (gainToDb(peak(s)) > finish.peakDbfs) normalizePeak(s, finish.peakDbfs);
}

}  // namespace tools::sound
