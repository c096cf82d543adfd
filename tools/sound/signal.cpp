/*
 * Edits signals sample by sample: concat returns a new signal, while the other functions change
 * theirs in place. Times in seconds or milliseconds go through sampleAt, so they are rounded to
 * whole samples and negative ones become 0. Gains in decibels go through dbToGain.
 */
#include "tools/sound/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound/levels.h"

namespace tools::sound {

Signal::Signal(double seconds) : samples(sampleAt(seconds), 0.0f) {}

void mixInto(Signal& dst, const Signal& src, double atSeconds, double gain) {
  const std::size_t start = sampleAt(atSeconds);
  if (dst.size() < start + src.size()) dst.samples.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst[start + i] += static_cast<float>(src[i] * gain);
  }
}

Signal concat(const Signal& a, const Signal& b, double overlapSeconds) {
  Signal out = a;
  // The overlap can be no longer than either signal, which also keeps a.size() - overlap from
  // wrapping.
  const std::size_t overlap = std::min({sampleAt(overlapSeconds), a.size(), b.size()});
  Signal head = b;
  if (overlap > 0) {
    // An equal-gain crossfade over the overlap.
    for (std::size_t i = 0; i < overlap; ++i) {
      // With 4 samples, t runs 0, 0.25, 0.5, 0.75; the two weights add up to 1 at each.
      const double t = static_cast<double>(i) / overlap;
      out[a.size() - overlap + i] *= static_cast<float>(1 - t);
      head[i] *= static_cast<float>(t);
    }
  }
  mixInto(out, head, static_cast<double>(a.size() - overlap) / kSampleRate);
  return out;
}

void applyGain(Signal& s, double gain) {
  for (float& x : s.samples) x = static_cast<float>(x * gain);
}

void applyGainDb(Signal& s, double db) {
  applyGain(s, dbToGain(db));
}

namespace {
double raisedCosine(double t) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}
}  // namespace

void fadeIn(Signal& s, double ms) {
  const std::size_t n = std::min(s.size(), sampleAt(ms / 1000));
  for (std::size_t i = 0; i < n; ++i) {
    s[i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / n));
  }
}

void fadeOut(Signal& s, double ms) {
  const std::size_t n = std::min(s.size(), sampleAt(ms / 1000));
  for (std::size_t i = 0; i < n; ++i) {
    // The last sample is exactly zero.
    s[s.size() - 1 - i] *= static_cast<float>(raisedCosine(static_cast<double>(i) / n));
  }
}

void trimLeadingSilence(Signal& s, double thresholdDb) {
  // A peak of 0.5 at -50 dB gives a limit of about 0.0016. For silence the limit is 0, so the
  // first sample already meets it and nothing is dropped.
  const double limit = peak(s) * dbToGain(thresholdDb);
  auto first = std::find_if(s.samples.begin(), s.samples.end(),
                            [&](float x) { return std::fabs(x) >= limit; });
  s.samples.erase(s.samples.begin(), first);
}

void truncate(Signal& s, double seconds) {
  // The check keeps a shorter signal from being padded, as resize would do.
  if (s.size() > sampleAt(seconds)) s.samples.resize(sampleAt(seconds));
}

}  // namespace tools::sound
