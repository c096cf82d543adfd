// SDL2_mixer behind plain numeric ids: short sounds are decoded chunks on 32 or more
// mixing channels, streams are the mixer's one music track. The mixer reports the end
// of a channel on its own thread; the ids that ended are queued here and handed out on
// the loop by takeFinished(). Only one Mixer may be open per process (SDL_mixer's
// callbacks carry no user data).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::sdl {

struct MixerConfig {
  int frequency = 44100;
  int bufferFrames = 256;  // 5.8 ms: a touch is heard within a few ms
  int channels = 32;
  bool silent = false;  // keep the device paused: decode only (headless durations)
};

class Mixer {
 public:
  using LogLine = std::function<void(const std::string&)>;
  explicit Mixer(LogLine log);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the audio device; false (logged) when there is none, and every call is then a
  // quiet no-op.
  bool open(const MixerConfig& config);
  bool isOpen() const { return open_; }

  // 0 when the file is missing or cannot be decoded (one log line).
  uint32_t loadChunk(const std::string& fullPath);
  uint32_t loadMusic(const std::string& fullPath);
  void free(uint32_t sound);
  // The length of one pass of a sound file in ms; -1 when it cannot be decoded.
  int durationMs(const std::string& fullPath);

  // Starts a sound; returns the playback's channel tag (>0), 0 when nothing plays.
  // loops: 0 once, n extra passes, -1 forever.
  uint64_t play(uint32_t sound, int loops, float volume);
  void halt(uint64_t playback);
  void pause(uint64_t playback);
  void resume(uint64_t playback);
  bool isPlaying(uint64_t playback) const;

  // Playbacks that ended since the last call, in the order they ended.
  std::vector<uint64_t> takeFinished();

  // Called on the audio thread after each mixed buffer (for latency measurements).
  void setPostMix(void (*fn)(void*, Uint8*, int), void* arg);
  // Touch to sound: the first buffer mixed after this call (the one that holds a sound
  // just started) reports the ms from `sinceSeconds` (secondsNow) to its end.
  void probeNextBuffer(double sinceSeconds);
  std::vector<double> takeProbes();
  // How steadily the device asked for buffers: a gap much longer than one buffer lasts
  // is a click the child hears.
  struct Pace {
    int64_t buffers = 0;
    double bufferMs = 0, longestGapMs = 0;
  };
  Pace pace() const;

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  static void channelDone(int channel);
  static void postMix(void* mixer, Uint8* stream, int length);
  static void musicDone();
  void finished(uint64_t playback);
  int channelOf(uint64_t playback) const;

  void lock() const;
  void unlock() const;

  LogLine log_;
  bool open_ = false;
  SDL_AudioDeviceID device_ = 0;        // the mixer's device, for the audio lock
  std::vector<Sound> sounds_{Sound{}};  // index 0 is "no sound"
  // What each channel plays, written by the loop under the audio lock and read by the
  // mixer thread, which holds that lock while it mixes.
  std::unique_ptr<std::atomic<uint64_t>[]> channelPlayback_;
  int channelCount_ = 0;
  std::atomic<uint64_t> musicPlayback_ = 0;
  uint64_t nextPlayback_ = 1;
  void (*userPostMix_)(void*, Uint8*, int) = nullptr;
  void* userPostMixArg_ = nullptr;
  std::atomic<double> probeSince_ = -1;  // < 0: no probe waiting
  double bufferMs_ = 0;
  std::atomic<int64_t> buffers_ = 0;
  std::atomic<double> lastBuffer_ = 0, longestGap_ = 0;
  std::mutex probesMutex_;
  std::vector<double> probes_;
  mutable std::mutex finishedMutex_;
  std::vector<uint64_t> finished_;
};

}  // namespace engine::sdl
