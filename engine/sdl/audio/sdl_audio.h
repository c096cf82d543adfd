// The audio service on SDL2_mixer: 44100 Hz stereo, a 256-frame buffer, 32 voices so
// chords and fast runs overlap, under a limiter (VoiceMix). Sounds are decoded at load,
// streams are decoded as they play (one at a time). Playbacks have their own
// generation-checked ids, so a reused voice never answers for an old playback; end
// notices wait for the loop.
#pragma once

#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/sdl/audio/mixer.h"

namespace engine::sdl {

class SdlAudio : public Audio {
 public:
  // `resourceDir` resolves sound paths; lines go to `log` (info).
  SdlAudio(std::string resourceDir, Mixer::LogLine log, MixerConfig config = {});

  bool isOpen() const { return mixer_.isOpen(); }
  Mixer& mixer() { return mixer_; }
  // How many playbacks have started, so a caller can tell whether a touch started one.
  uint64_t playsStarted() const { return playsStarted_; }

  SoundId loadSound(const std::string& path) override { return load(path, false); }
  SoundId loadStream(const std::string& path) override { return load(path, true); }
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

 private:
  struct Sound {
    std::string path;
    uint32_t mixerSound = 0;
    uint32_t generation = 1;
  };
  struct Playback {
    uint32_t generation = 1;
    uint64_t mixerPlayback = 0;  // 0: the slot is free
    SoundId sound;
    bool stopped = false;  // ended by stop/release: completed = false
    std::function<void(bool)> onComplete;
  };

  SoundId load(const std::string& path, bool stream);
  Sound* sound(SoundId id);
  Playback* playback(PlaybackId id);
  const Playback* playback(PlaybackId id) const;
  void stopSlot(Playback& p);

  std::string resourceDir_;
  Mixer mixer_;
  std::vector<Sound> sounds_;        // SoundId.index - 1
  std::vector<Playback> playbacks_;  // PlaybackId.index - 1
  uint64_t playsStarted_ = 0;
};

}  // namespace engine::sdl
