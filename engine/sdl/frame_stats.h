// Timings the binary prints with --stats: the median (and slow tail) of the time spent
// drawing a frame, and the time from launch to the first frame on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// Seconds on a monotonic clock.
double secondsNow();

class FrameStats {
 public:
  explicit FrameStats(double launchSeconds) : launch_(launchSeconds) {}
  void frameDrawn(double startSeconds, double endSeconds);
  void touchToSound(double ms) { touchToSound_.push_back(ms); }
  // A named step of the launch ("sdl", "services", "boot"), timed from the previous one.
  void launchStep(const std::string& name);
  std::string report(const std::string& renderer) const;
  double launchToFirstFrameMs() const {
    return firstFrame_ < 0 ? -1 : (firstFrame_ - launch_) * 1000;
  }

 private:
  double launch_;
  double firstFrame_ = -1;
  std::vector<double> frameMs_;
  std::vector<double> touchToSound_;
  std::string launchSteps_;
  double lastStep_ = -1;
};

double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

}  // namespace engine::sdl
