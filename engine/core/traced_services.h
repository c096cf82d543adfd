// Wrappers the Engine puts around the audio and device services so that the trace lines
// "sound", "stop", "url" and "exit" are written in one place, whatever the backend. Every
// playback passes the audio wrapper, so the app's sound levels (a volume per kind of
// sound, chosen by the sound's path) are applied there too.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <unordered_map>

#include "engine/core/audio.h"
#include "engine/core/device.h"

namespace engine {

class Trace;

class TracedAudio : public Audio {
 public:
  TracedAudio(Audio& inner, Trace& trace) : inner_(inner), trace_(trace) {}
  SoundId loadSound(const std::string& path) override { return inner_.loadSound(path); }
  SoundId loadStream(const std::string& path) override { return inner_.loadStream(path); }
  PlaybackId play(SoundId sound, PlayOptions options = {}) override;
  void stop(PlaybackId playback) override;
  void stopAll() override;
  void pause(PlaybackId playback) override { inner_.pause(playback); }
  void pauseAll() override { inner_.pauseAll(); }
  void resume(PlaybackId playback) override { inner_.resume(playback); }
  void resumeAll() override { inner_.resumeAll(); }
  void release(SoundId sound) override { inner_.release(sound); }
  bool isPlaying(PlaybackId playback) const override { return inner_.isPlaying(playback); }
  std::string pathOf(SoundId sound) const override { return inner_.pathOf(sound); }
  void deliverNotices() override { inner_.deliverNotices(); }
  void setMasterVolume(float volume) override { inner_.setMasterVolume(volume); }
  Audio& inner() { return inner_; }
  // Each playback's volume is multiplied by levelOf(its sound's path); none: as asked.
  void setLevels(std::function<float(const std::string& path)> levelOf) {
    levelOf_ = std::move(levelOf);
  }
  // Whether an end notice ran since the last call.
  bool takeNoticeRan() { return std::exchange(notices_->ran, false); }
  // Playbacks whose end notice has neither run nor been let go: one may come at any time.
  bool noticesAwaited() const { return notices_->awaited > 0; }

 private:
  Audio& inner_;
  Trace& trace_;
  std::function<float(const std::string&)> levelOf_;
  std::unordered_map<PlaybackId, SoundId> playing_;  // playback -> its sound, for "stop"
  // Shared with the notices handed to the inner audio, which may keep them after us.
  struct Notices {
    bool ran = false;
    int awaited = 0;
  };
  std::shared_ptr<Notices> notices_ = std::make_shared<Notices>();
};

class TracedDevice : public Device {
 public:
  TracedDevice(Device& inner, Trace& trace) : inner_(inner), trace_(trace) {}
  std::string languageCode() override { return inner_.languageCode(); }
  LocalDateTime now() override { return inner_.now(); }
  std::string targetStore() override { return inner_.targetStore(); }
  bool isSimulator() override { return inner_.isSimulator(); }
  Size safeAreaSize() override { return inner_.safeAreaSize(); }
  bool openURL(const std::string& url) override;
  void quit() override;
  void quitWithError() override;
  bool screenshot(const std::string& path) override { return inner_.screenshot(path); }
  void setOption(DeviceOption option) override { inner_.setOption(option); }
  void keepFullscreen(bool on) override { inner_.keepFullscreen(on); }
  Device& inner() { return inner_; }

 private:
  Device& inner_;
  Trace& trace_;
};

}  // namespace engine
