// How steadily the device asks for buffers, kept by the audio thread without a lock or
// an allocation: the gaps between two buffers in quarter-millisecond steps, the longest,
// and the underruns. A gap longer than two buffers means a device queue of two buffers
// ran dry before the next one was mixed: the child hears a click.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace engine::sdl {

class AudioPace {
 public:
  explicit AudioPace(double bufferMs) : bufferMs_(bufferMs) {}

  // On the audio thread, as each buffer is finished.
  void bufferDone(double nowSeconds);
  // While no audio thread runs (the device closed): the wait until it is open again is no
  // gap between two buffers.
  void reopened() { starting_ = kStartingBuffers; }

  struct Figures {
    int64_t buffers = 0;
    double bufferMs = 0;
    double p50GapMs = 0, p99GapMs = 0, longestGapMs = 0;
    double longestGapAtSeconds = 0;  // its end, from the device's start
    int64_t underruns = 0;           // gaps longer than two buffers
  };
  // From any thread; the spread of the gaps is read in steps of kStepMs.
  Figures figures() const;

  static constexpr double kStepMs = 0.25;

 private:
  static constexpr int kSteps = 400;  // up to 100 ms; longer gaps fall in the last step

  double gapQuantile(double q, int64_t gaps) const;

  double bufferMs_;
  static constexpr int kStartingBuffers = 2;
  double first_ = -1, last_ = -1;  // the audio thread's own
  int starting_ = kStartingBuffers;
  std::atomic<int64_t> buffers_{0}, gaps_{0}, underruns_{0};
  std::atomic<double> longestGap_{0}, longestGapAt_{0};
  std::array<std::atomic<int64_t>, kSteps> gapSteps_{};
};

}  // namespace engine::sdl
