/*
 * Collects frame and launch timings and turns them into one line of text. Samples are kept in
 * milliseconds, while the clock and the launch marks are in seconds. The statistics helpers take
 * their vector by value, so sorting leaves the recorded samples in order.
 */
#include "engine/sdl/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine::sdl {

double secondsNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank, rounded half up: ten values at p 0.9 give 8.1 + 0.5, so index 8; four at 0.5
  // give index 2, the upper middle one.
  size_t i = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

double median(std::vector<double> values) {
  return percentile(std::move(values), 0.5);
}

void FrameStats::launchStep(const std::string& name) {
  double now = secondsNow();
  char part[96];
  // A negative lastStep_ means no step yet, so the first counts from launch_.
  std::snprintf(part, sizeof part, "%s%s %.1f ms", launchSteps_.empty() ? "" : ", ", name.c_str(),
                (now - (lastStep_ < 0 ? launch_ : lastStep_)) * 1000);
  launchSteps_ += part;
  lastStep_ = now;
}

void FrameStats::frameDrawn(double start, double end) {
  if (firstFrame_ < 0) firstFrame_ = end;
  frameMs_.push_back((end - start) * 1000);
}

std::string FrameStats::report(const std::string& renderer) const {
  char line[512];
  std::snprintf(line, sizeof line,
                "stats: renderer %s, %zu frames, frame median %.2f ms, p90 %.2f ms, "
                "launch to first frame %.1f ms",
                renderer.c_str(), frameMs_.size(), median(frameMs_), percentile(frameMs_, 0.9),
                launchToFirstFrameMs());
  std::string out = line;
  if (!launchSteps_.empty()) out += " (" + launchSteps_ + ")";
  if (!touchToSound_.empty()) {
    std::snprintf(line, sizeof line, ", touch to sound median %.2f ms over %zu touches",
                  median(touchToSound_), touchToSound_.size());
    out += line;
  }
  return out;
}

}  // namespace engine::sdl
