// The audio of a headless run: no sound is heard, but every load, play and stop is
// recorded (and so traced), and each playback lasts as long as its file, on the
// simulated clock, so end notices come when they would on a device. Missing or broken
// files are logged once and play nothing, as on a device.
#pragma once

#include <set>
#include <string>

#include "engine/sdl/audio/mixer.h"
#include "engine/core/silent_audio.h"

namespace engine::sdl {

class HeadlessAudio : public SilentAudio {
 public:
  // Opens SDL's dummy audio driver, paused, only to decode files for their lengths.
  HeadlessAudio(std::string resourceDir, Mixer::LogLine log);

  SoundId loadSound(const std::string& path) override;
  SoundId loadStream(const std::string& path) override;

 private:
  void probe(const std::string& path);

  std::string resourceDir_;
  Mixer::LogLine log_;
  Mixer decoder_;
  std::set<std::string> probed_;
};

}  // namespace engine::sdl
