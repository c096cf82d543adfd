// The audio service. The real one mixes with SDL_mixer; the test one records. End notices
// are queued and delivered on the engine loop (deliverNotices), never from the audio
// thread. A missing or broken file gives one log line and an invalid SoundId; playing it
// does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {

struct PlayOptions {
  int loops = 0;  // extra passes; -1 forever
  float volume = 1;
  // A music bed (a stream only): its start may lag by a tenth of a second, so the device
  // may play it in large buffers that cost the sound server little.
  bool bed = false;
  std::function<void(bool completed)> onComplete{};  // completed false: stopped
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual SoundId loadSound(const std::string& path) = 0;   // decoded at once
  virtual SoundId loadStream(const std::string& path) = 0;  // decoded while it plays
  virtual PlaybackId play(SoundId sound, PlayOptions options = {}) = 0;
  virtual void stop(PlaybackId playback) = 0;
  virtual void stopAll() = 0;
  virtual void pause(PlaybackId playback) = 0;
  virtual void pauseAll() = 0;
  virtual void resume(PlaybackId playback) = 0;
  virtual void resumeAll() = 0;
  virtual void release(SoundId sound) = 0;  // stops its playbacks first
  virtual bool isPlaying(PlaybackId playback) const = 0;
  // The resource path a sound was loaded from ("" for an invalid id).
  virtual std::string pathOf(SoundId sound) const = 0;
  // Called by the engine loop: runs the queued onComplete notices.
  virtual void deliverNotices() = 0;
  // A cap on everything heard, 0 to 1: the mixed output is scaled by it, the sounds that
  // already play included. 1 (the default) leaves the mix as it is.
  virtual void setMasterVolume(float volume) { (void)volume; }
};

}  // namespace engine
