// SDL2_mixer behind plain numeric ids: it decodes every sound and plays the one music
// track; short sounds are then summed, led and limited by our own VoiceMix on the audio
// thread (32 voices). Voices end on the audio thread; the ids that ended are queued here
// and handed out on the loop by takeFinished(). Only one Mixer may be open per process
// (SDL_mixer's music callback carries no user data).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/audio/audio_pace.h"
#include "engine/sdl/audio/spsc_ring.h"
#include "engine/sdl/audio/voice_mix.h"

namespace engine::sdl {

struct MixerConfig {
  int frequency = 44100;
  int bufferFrames = 256;  // 5.8 ms: a touch is heard within a few ms
  bool silent = false;  // keep the device paused: decode only (headless durations)
  // After this long with nothing sounding the device is let go, so that neither its thread
  // nor the sound server mixes silence; the next sound opens it again (a few ms). 0: never.
  double restAfterSeconds = 8;
  // A music bed's own output (PlayOptions::bed): 93 ms, which the sound server mixes in a
  // sixteenth of the wake-ups of the touch output's buffer.
  int bedBufferFrames = 4096;
};

class Mixer {
 public:
  using LogLine = std::function<void(const std::string&)>;
  explicit Mixer(LogLine log);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Opens the default audio device; false (logged unless `quiet`) when there is none, and
  // every call is then a quiet no-op. May be called again after a failure or closeDevice.
  bool open(const MixerConfig& config, bool quiet = false);
  bool isOpen() const { return open_; }
  // Lets go of the device (it went away, or rests): the loaded sounds stay for the next
  // open, a stream that plays or is paused starts again there from its beginning, the
  // short sounds wait.
  void closeDevice();
  // SDL's id of the open device (0 when closed), as device events name it.
  SDL_AudioDeviceID device() const { return device_; }
  // Nothing sounds: no short sound but paused ones, no stream but a paused one, and no
  // measurement waits for a buffer.
  bool quiet() const;

  // 0 when the file is missing or cannot be decoded (one log line). A truncated or
  // corrupt file still plays as far as it decodes, and is said to be damaged once.
  uint32_t loadChunk(const std::string& fullPath);
  uint32_t loadMusic(const std::string& fullPath);
  // Says, once a file for the run, when a sound file that decodes is damaged all the same
  // (bytes: the file's, when already read).
  void sayIfDamaged(const std::string& fullPath, const std::string* bytes = nullptr);
  // A steady sine tone of one second, to loop (the load of `--voices`); 0 when closed.
  uint32_t makeTone(int hz, float amplitude);
  void free(uint32_t sound);
  // The length of one pass of a sound file in ms; -1 when it cannot be decoded.
  int durationMs(const std::string& fullPath);

  // Starts a sound; returns the playback's id (>0), 0 when nothing plays.
  // loops: 0 once, n extra passes, -1 forever.
  uint64_t play(uint32_t sound, int loops, float volume);
  void halt(uint64_t playback);
  void pause(uint64_t playback);
  void resume(uint64_t playback);
  bool isPlaying(uint64_t playback) const;

  // Playbacks that ended since the last call, in the order they ended.
  std::vector<uint64_t> takeFinished();

  // For a device kept paused (`silent`): mixes the next `frames` of stereo by hand, as the
  // audio thread would (music aside): what a listener would hear, for measuring it.
  void renderPaused(int16_t* out, int frames);

  // A cap on the mixed output (0 to 1), applied to each buffer before it goes out.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_.load(std::memory_order_relaxed); }
  // Scales interleaved 16-bit samples by `volume` (the cap as the audio thread applies it).
  static void applyMasterVolume(int16_t* samples, size_t count, float volume);

  // Called on the audio thread after each mixed buffer (for latency measurements), with the
  // cap already applied: what the device is given.
  void setPostMix(void (*fn)(void*, Uint8*, int), void* arg);
  // Touch to sound: the first buffer mixed after this call (the one that holds a sound
  // just started) reports the ms from `sinceSeconds` (secondsNow) to its end.
  // `afterRest`: the sound opened the device again after its rest (told apart in the figures).
  void probeNextBuffer(double sinceSeconds, bool afterRest = false);
  struct Probe {
    double ms = 0;
    bool afterRest = false;
  };
  std::vector<Probe> takeProbes();
  // How steadily the device asked for buffers: a gap much longer than one buffer lasts
  // is a click the child hears.
  AudioPace::Figures pace() const;
  // How the audio thread is scheduled: "real-time" when it could be raised above every
  // ordinary thread (Linux, with the right to), else "normal" (SDL's highest nice level).
  const char* threadPriority() const;
  // The longest the loop held the audio lock (the audio thread waits that long).
  double longestLockMs() const { return longestLockMs_; }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    std::vector<int16_t> pcm;  // the samples of a made chunk (SDL_mixer does not own them)
  };
  static void voiceEnded(void* mixer, uint64_t playback);
  static void postMix(void* mixer, Uint8* stream, int length);
  static void musicDone();
  void finished(uint64_t playback);

  // The audio lock, as the loop takes it.
  class AudioLock {
   public:
    explicit AudioLock(const Mixer& mixer);
    ~AudioLock();
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

   private:
    const Mixer& mixer_;
  };

  LogLine log_;
  std::set<std::string> saidDamaged_;
  // A stream as play() started it, to start it again on another device.
  struct Stream {
    uint32_t sound = 0;  // 0: none
    int loops = 0;
    float volume = 1;
    bool paused = false;
  };
  void restartLostStream();
  bool lostStreamIs(uint64_t playback) const;

  bool open_ = false;
  Stream stream_;  // the stream that plays
  Stream lost_;    // the one that played when the device closed, for the next
  bool everOpened_ = false;  // SDL_mixer's decoders are started once, at the first open
  SDL_AudioDeviceID device_ = 0;        // the mixer's device, for the audio lock
  std::vector<Sound> sounds_{Sound{}};  // index 0 is "no sound"
  // The short sounds that play: changed by the loop under the audio lock, mixed by the
  // audio thread, which holds that lock while it mixes.
  VoiceMix voices_{&Mixer::voiceEnded, this};
  std::atomic<uint64_t> musicPlayback_ = 0;
  uint64_t nextPlayback_ = 1;
  void (*userPostMix_)(void*, Uint8*, int) = nullptr;
  std::atomic<float> master_ = 1;
  void* userPostMixArg_ = nullptr;
  std::atomic<double> probeSince_ = -1;  // < 0: no probe waiting
  std::unique_ptr<AudioPace> pace_;
  // Filled on the audio thread (or on the loop inside a halt, under the audio lock too),
  // emptied by the loop, which drains the ends every frame: far below these sizes.
  std::atomic<bool> probeAfterRest_ = false;
  SpscRing<Probe, 256> probes_;
  SpscRing<uint64_t, 1024> finished_;
  std::atomic<bool> finishedLost_ = false;
  std::atomic<int> realTime_ = -1;  // set by the audio thread on its first buffer: 0 or 1
  // The loop's scheduling while it holds the audio lock (the loop's own fields).
  mutable int lockDepth_ = 0;
  mutable bool loopRaised_ = false;
  mutable int loopPolicy_ = 0, loopPriority_ = 0;
  mutable double lockedAt_ = 0, longestLockMs_ = 0;
};

}  // namespace engine::sdl
