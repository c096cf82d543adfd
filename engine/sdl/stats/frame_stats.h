// Figures the binary prints with --stats: the spread of the time spent drawing a frame
// (unchanged frames are skipped and counted apart), CPU time per second of wall time,
// resident and texture memory, the launch's steps up to the first frame, and the time
// from a touch arriving to the first mixed buffer holding the sound it started and to the
// first frame presented that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/audio/audio_pace.h"

namespace engine::sdl {

// Seconds on a monotonic clock.
double secondsNow();
// CPU time of the whole process (every thread), in seconds.
double processCpuSeconds();
// The process's resident memory now and at its peak, in bytes (-1 where unknown).
int64_t residentBytes();
int64_t peakResidentBytes();

// What the renderer and the picture store hold, for the report.
struct MemoryFigures {
  int64_t textureBytes = 0;  // textures and kept copies, 4 bytes a pixel
  int64_t pictureBytes = 0;  // decoded pictures still held in memory
  // The cap on the copies kept for drawing, the most they held once the least recently
  // drawn went, and the most held for drawing in all (copies, pictures, backdrop).
  int64_t keptCap = 0, keptCopiesPeak = 0, keptPeak = 0;
};

class FrameStats {
 public:
  explicit FrameStats(double launchSeconds) : launch_(launchSeconds) {}
  // A frame that changed, drawn with `pictures` copies, `redrawn` of its area drawn again.
  void frameDrawn(double startSeconds, double endSeconds, int pictures, double redrawn);
  void frameSkipped() { ++skipped_; }
  // A scene's first frame shown: how long it was prepared while the last frame stayed on
  // screen, the longest step of that on the loop, the entry frame's own time, and whether
  // it gave way before its preparation was done.
  void sceneEntered(const std::string& scene, double preparedMs, double longestStepMs,
                    double frameMs, bool gaveWay);
  // A frame time at which nothing had moved: not even recorded.
  void frameAtRest() { ++atRest_; }
  // What a frame drawn through a GPU renderer asked of it: draw calls, and the textures
  // made from pixels and their bytes.
  void gpuFrame(int drawCalls, int uploads, int64_t uploadedBytes);
  void touchToSound(double ms) { touchToSound_.push_back(ms); }
  // A touch whose sound had to open the audio device again after its rest.
  void touchToSoundAfterRest(double ms) { touchToSoundAfterRest_.push_back(ms); }
  // From a press entering SDL's queue to the present of the first frame that shows it.
  void touchToPicture(double ms) { touchToPicture_.push_back(ms); }
  // The audio device's pace, how its thread was scheduled and the longest the loop kept
  // it waiting for the audio lock, for the report.
  void audioPace(const AudioPace::Figures& pace, std::string thread, double longestLockMs) {
    audioPace_ = pace, audioThread_ = std::move(thread), longestLockMs_ = longestLockMs;
  }
  // A named step of the launch ("sdl", "services", "boot"), timed from the previous one.
  void launchStep(const std::string& name);
  // Several lines, the first starting "stats:".
  std::string report(const std::string& renderer, const MemoryFigures& memory) const;
  double launchToFirstFrameMs() const {
    return firstFrame_ < 0 ? -1 : (firstFrame_ - launch_) * 1000;
  }

 private:
  double launch_;
  double firstFrame_ = -1;
  long long atRest_ = 0;
  double cpuAtFirstFrame_ = 0;
  std::vector<double> frameMs_, pictures_, redrawn_;
  std::vector<double> drawCalls_, uploads_, uploadedBytes_;
  int64_t skipped_ = 0;
  // Each scene entered, in the order first entered: its entries' longest figures.
  struct Entries {
    std::string scene;
    int count = 0, gaveWay = 0;
    double preparedMs = 0, longestStepMs = 0, frameMs = 0;
  };
  std::vector<Entries> entries_;
  std::vector<double> touchToSound_, touchToSoundAfterRest_, touchToPicture_;
  AudioPace::Figures audioPace_;
  std::string audioThread_;
  double longestLockMs_ = 0;
  std::string launchSteps_;
  double lastStep_ = -1;
};

double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

}  // namespace engine::sdl
