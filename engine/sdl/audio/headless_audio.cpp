/*
 * Measures each path with a real decoder the first time it is loaded, and hands the length or the
 * failure to SilentAudio, which answers the load.
 */
#include "engine/sdl/audio/headless_audio.h"

#include <filesystem>

namespace engine::sdl {

HeadlessAudio::HeadlessAudio(std::string resourceDir, Mixer::LogLine log)
    : resourceDir_(std::move(resourceDir)), log_(log), decoder_(log) {
  // Must come before open(): SDL chooses its driver when the audio subsystem starts.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  MixerConfig config;
  config.silent = true;
  decoder_.open(config);
}

void HeadlessAudio::probe(const std::string& path) {
  // A path seen before, even one that failed, stops here.
  if (!probed_.insert(path).second) return;
  std::string full = !path.empty() && path[0] == '/' ? path : resourceDir_ + "/" + path;
  int ms = decoder_.durationMs(full);
  if (ms < 0) {
    std::error_code error;
    // With an error code this cannot throw; a failed lookup counts as missing.
    const bool there = std::filesystem::exists(full, error);
    log_("sound not loaded: " + path + " (" + (there ? Mix_GetError() : "missing") + ")");
    setMissing(path);
  } else {
    decoder_.sayIfDamaged(full);
    setDuration(path, ms);
  }
}

SoundId HeadlessAudio::loadSound(const std::string& path) {
  probe(path);
  return SilentAudio::loadSound(path);
}

SoundId HeadlessAudio::loadStream(const std::string& path) {
  probe(path);
  return SilentAudio::loadStream(path);
}

}  // namespace engine::sdl
