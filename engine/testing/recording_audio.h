// The test audio: records every load, play, stop, pause, resume and release with the
// file path and the clock time. A playback ends after a duration settable per path
// (default 500 ms, times its passes); its onComplete comes through deliverNotices on the
// engine loop, like the real one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/clock.h"

namespace engine::testing {

class RecordingAudio : public Audio {
 public:
  struct Call {
    std::string op;    // "load", "stream", "play", "stop", "stopAll", "pause", "pauseAll",
                       // "resume", "resumeAll", "release"
    std::string path;  // "" for the *All calls
    int64_t time;
  };

  // The clock to stamp calls and to end playbacks by (TestPlatform wires the engine's).
  void setClock(const Clock* clock) { clock_ = clock; }
  void setDuration(const std::string& path, int ms) { durations_[path] = ms; }
  void setDefaultDuration(int ms) { defaultDuration_ = ms; }
  // Paths that fail to load (as if missing or broken).
  void setMissing(const std::string& path) { missing_.push_back(path); }

  SoundId loadSound(const std::string& path) override;
  SoundId loadStream(const std::string& path) override;
  PlaybackId play(SoundId sound, PlayOptions options = {}) override;
  void stop(PlaybackId playback) override;
  void stopAll() override;
  void pause(PlaybackId playback) override;
  void pauseAll() override;
  void resume(PlaybackId playback) override;
  void resumeAll() override;
  void release(SoundId sound) override;
  bool isPlaying(PlaybackId playback) const override;
  std::string pathOf(SoundId sound) const override;
  void deliverNotices() override;

  const std::vector<Call>& calls() const { return calls_; }
  // The paths of every playback started, in order.
  std::vector<std::string> started() const;
  std::vector<std::string> playingPaths() const;
  bool isLoaded(const std::string& path) const;
  int loadedCount() const;
  void clearLog() { calls_.clear(); }

 private:
  struct Sound {
    std::string path;
    uint32_t generation = 1;
    bool loaded = false;
  };
  struct Playback {
    PlaybackId id;
    SoundId sound;
    int64_t endTime;  // INT64_MAX while endless
    int64_t pausedLeft = -1;
    PlayOptions options;
  };

  SoundId load(const std::string& path, const char* op);
  int64_t now() const { return clock_ ? clock_->now() : 0; }
  void record(const char* op, const std::string& path) { calls_.push_back({op, path, now()}); }
  void end(size_t index, bool completed);

  const Clock* clock_ = nullptr;
  std::map<std::string, int> durations_;
  int defaultDuration_ = 500;
  std::vector<std::string> missing_;
  std::vector<Sound> sounds_;  // SoundId.index - 1
  std::vector<Playback> playbacks_;
  std::vector<std::pair<std::function<void(bool)>, bool>> notices_;
  uint32_t nextPlayback_ = 1;
  std::vector<Call> calls_;
};

}  // namespace engine::testing
