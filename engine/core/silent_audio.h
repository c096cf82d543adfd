// Audio that sounds nothing but keeps time: every playback lasts its file's duration
// (settable per path, default 500 ms, times its passes) on the engine's clock, and its
// onComplete comes through deliverNotices on the engine loop, as from a sound device. The
// audio of a headless run (which sets each file's real length) and of the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/clock.h"

namespace engine {

class SilentAudio : public Audio {
 public:
  // The clock playbacks end by (and calls are stamped with).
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

  void setMasterVolume(float volume) override { masterVolume_ = volume; }

  std::vector<std::string> playingPaths() const;
  // The cap on the mix, and the volume the latest playback of `path` was started with (-1
  // when it never played).
  float masterVolume() const { return masterVolume_; }
  float lastVolume(const std::string& path) const;
  bool isLoaded(const std::string& path) const;
  int loadedCount() const;

 protected:
  int64_t now() const { return clock_ ? clock_->now() : 0; }
  // Each call that takes effect: `op` is "load", "stream", "play", "stop", "stopAll",
  // "pause", "pauseAll", "resume", "resumeAll" or "release"; `path` is "" for the *All
  // calls. Nothing by default.
  virtual void called(const char* op, const std::string& path) {
    (void)op;
    (void)path;
  }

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
  void end(size_t index, bool completed);

  const Clock* clock_ = nullptr;
  std::map<std::string, int> durations_;
  int defaultDuration_ = 500;
  std::vector<std::string> missing_;
  std::vector<Sound> sounds_;  // SoundId.index - 1
  std::vector<Playback> playbacks_;
  std::vector<std::pair<std::function<void(bool)>, bool>> notices_;
  uint32_t nextPlayback_ = 1;
  float masterVolume_ = 1;
  std::map<std::string, float> lastVolumes_;
};

}  // namespace engine
