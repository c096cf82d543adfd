// The audio service on SDL2_mixer: 44100 Hz stereo, a 256-frame buffer, 32 voices so
// chords and fast runs overlap, under a limiter (VoiceMix). Sounds are decoded at load,
// streams are decoded as they play (one at a time). Playbacks have their own
// generation-checked ids, so a reused voice never answers for an old playback; end
// notices wait for the loop.
//
// With no device at launch (a sound server that starts after the app) the app runs
// silent: sounds are remembered by path, and poll() tries the device again every few
// seconds; once one opens they are loaded and play. When the device goes away, the
// default output is opened in its place.
//
// A stream played as a bed (PlayOptions::bed) goes to a BedPlayer, an output of its own
// with a large buffer, and does not keep the touch output from its rest (where the driver
// gives one output only, it plays through the mixer as any stream).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/log.h"
#include "engine/sdl/audio/bed_player.h"
#include "engine/sdl/audio/mixer.h"

namespace engine::sdl {

class SdlAudio : public Audio {
 public:
  // `resourceDir` resolves sound paths; lines go to `log` (info). `openLater`: the device
  // waits for openDeferred() (a launch opens it once its first frame is up), unless a
  // short sound plays first; meanwhile sounds are kept by path and a bed waits too.
  SdlAudio(std::string resourceDir, Mixer::LogLine log, MixerConfig config = {},
           bool openLater = false);
  void openDeferred();

  static constexpr double kRetrySeconds = 3;

  bool isOpen() const { return mixer_.isOpen(); }
  // Called by the loop with its time in seconds: with no device, tries to open one when
  // kRetrySeconds have passed since the last try; with one that has been quiet for the
  // config's restAfterSeconds, lets it go until the next sound.
  void poll(double nowSeconds);
  // The device was let go while quiet; the next play opens it again.
  bool resting() const { return resting_; }
  // SDL reported that output device `device` went away: when it is ours, the default
  // output is opened in its place (or tried again by poll()).
  void deviceRemoved(SDL_AudioDeviceID device);
  Mixer& mixer() { return mixer_; }
  BedPlayer& bed() { return bed_; }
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
  void setMasterVolume(float volume) override {
    mixer_.setMasterVolume(volume);
    bed_.setMasterVolume(volume);
  }

 private:
  struct Sound {
    std::string path;
    bool stream = false;
    uint32_t mixerSound = 0;  // 0 while no device was ever open to load it
    uint32_t generation = 1;
  };
  struct Playback {
    uint32_t generation = 1;
    uint64_t mixerPlayback = 0;  // 0: the slot is free
    SoundId sound;
    bool stopped = false;  // ended by stop/release: completed = false
    bool bed = false;      // played by bed_, not by the mixer
    std::function<void(bool)> onComplete;
  };

  SoundId load(const std::string& path, bool stream);
  uint32_t loadIntoMixer(const std::string& path, bool stream);
  std::string fullPath(const std::string& path) const;
  PlaybackId playBed(SoundId id, const Sound& s, PlayOptions& options);
  Playback& freeSlot();
  void pauseBed(bool paused);
  // Opens the device; once it is open, loads the sounds that waited for one.
  void openDevice(bool quiet);
  void restWhenQuiet(double nowSeconds);
  void wake();
  Sound* sound(SoundId id);
  Playback* playback(PlaybackId id);
  const Playback* playback(PlaybackId id) const;
  void stopSlot(Playback& p);

  std::string resourceDir_;
  MixerConfig config_;
  Mixer mixer_;
  BedPlayer bed_;
  PlaybackId bedPlayback_;             // the bed that plays (one at a time)
  // A bed asked for before the device was opened: started by openDeferred().
  struct PendingBed {
    std::string path;
    int loops = 0;
    float volume = 1;
    bool paused = false;
  };
  std::optional<PendingBed> pendingBed_;
  bool deferred_ = false;              // the device waits for openDeferred()
  bool bedUnreadable_ = false;         // the last bed's file could not be read (said)
  std::vector<PlaybackId> bedEnded_;    // beds ended since the notices were last delivered
  double nextTry_ = 0;  // poll()'s time of the next try; 0: at its first call
  bool resting_ = false;
  double quietSince_ = -1;  // when poll() first saw the device quiet, or -1
  std::vector<Sound> sounds_;        // SoundId.index - 1
  std::vector<Playback> playbacks_;  // PlaybackId.index - 1
  uint64_t playsStarted_ = 0;
};

}  // namespace engine::sdl
