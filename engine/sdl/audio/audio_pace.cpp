#include "engine/sdl/audio/audio_pace.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

void AudioPace::bufferDone(double nowSeconds) {
  const double last = last_;
  last_ = nowSeconds;
  if (buffers_.fetch_add(1, std::memory_order_relaxed) < 2) first_ = nowSeconds;
  // The first gaps are the device starting (a sound server may take a second to take the
  // stream), not a buffer that came late; so are the first after the device opened again.
  if (starting_ > 0) {
    --starting_;
    return;
  }
  gaps_.fetch_add(1, std::memory_order_relaxed);
  const double gapMs = (nowSeconds - last) * 1000;
  if (gapMs > 2 * bufferMs_) underruns_.fetch_add(1, std::memory_order_relaxed);
  if (gapMs > longestGap_.load(std::memory_order_relaxed)) {
    longestGap_.store(gapMs, std::memory_order_relaxed);
    longestGapAt_.store(nowSeconds - first_, std::memory_order_relaxed);
  }
  const int step = std::clamp(static_cast<int>(gapMs / kStepMs), 0, kSteps - 1);
  gapSteps_[size_t(step)].fetch_add(1, std::memory_order_relaxed);
}

// The upper edge of the step that holds the q-th gap; past the last step, the longest.
double AudioPace::gapQuantile(double q, int64_t gaps) const {
  const auto rank = static_cast<int64_t>(std::ceil(q * double(gaps)));
  int64_t seen = 0;
  for (int step = 0; step < kSteps - 1; ++step) {
    seen += gapSteps_[size_t(step)].load(std::memory_order_relaxed);
    if (seen >= rank) return (step + 1) * kStepMs;
  }
  return longestGap_.load(std::memory_order_relaxed);
}

AudioPace::Figures AudioPace::figures() const {
  Figures f;
  f.buffers = buffers_.load(std::memory_order_relaxed);
  f.bufferMs = bufferMs_;
  f.longestGapMs = longestGap_.load(std::memory_order_relaxed);
  f.longestGapAtSeconds = longestGapAt_.load(std::memory_order_relaxed);
  f.underruns = underruns_.load(std::memory_order_relaxed);
  if (const int64_t gaps = gaps_.load(std::memory_order_relaxed); gaps > 0) {
    f.p50GapMs = std::min(gapQuantile(0.5, gaps), f.longestGapMs);
    f.p99GapMs = std::min(gapQuantile(0.99, gaps), f.longestGapMs);
  }
  return f;
}

}  // namespace engine::sdl
