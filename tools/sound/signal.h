// A mono sound held in memory, and the edits every generator needs: mixing, gain, fades,
// trimming. All sound tools work at 44100 Hz, the rate the app plays at.
#pragma once

#include <cstddef>
#include <vector>

namespace tools::sound {

inline constexpr int kSampleRate = 44100;

struct Signal {
  std::vector<float> samples;

  Signal() = default;
  explicit Signal(double seconds);  // silence of that length

  std::size_t size() const { return samples.size(); }
  double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
  float& operator[](std::size_t i) { return samples[i]; }
  float operator[](std::size_t i) const { return samples[i]; }
};

inline std::size_t sampleAt(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// Adds `src` times `gain` into `dst` starting at `atSeconds`, growing `dst` when needed.
void mixInto(Signal& dst, const Signal& src, double atSeconds = 0, double gain = 1);

// `a` followed by `b`, with an optional overlap (a crossfade of that many seconds).
Signal concat(const Signal& a, const Signal& b, double overlapSeconds = 0);

void applyGain(Signal& s, double gain);
void applyGainDb(Signal& s, double db);

// Raised-cosine fades: no click at the start or end of a sample.
void fadeIn(Signal& s, double ms);
void fadeOut(Signal& s, double ms);

// Drops everything before the first sample that reaches `thresholdDb` below the peak, so
// a sample sounds at once when played.
void trimLeadingSilence(Signal& s, double thresholdDb = -50);

// Cuts the signal to `seconds` (no fade; follow with fadeOut).
void truncate(Signal& s, double seconds);

}  // namespace tools::sound
