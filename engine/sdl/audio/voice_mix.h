// The app's own mix of short sounds, run on the audio thread after SDL_mixer has written
// the music track: every voice is summed in floating point, a note that starts eases the
// tails sounding before it down so that it leads, and a look-ahead limiter keeps the
// whole below -1 dBFS. A lone note that peaks below the ceiling comes out sample for
// sample as it went in, only kLookAhead - 1 frames later. Fixed arrays only: nothing here
// allocates, waits or locks.
#pragma once

#include <array>
#include <cstdint>

namespace engine::sdl {

class VoiceMix {
 public:
  static constexpr int kVoices = 32;
  static constexpr int kRate = 44100;
  static constexpr int kLookAhead = 64;  // 1.45 ms
  static constexpr float kCeiling = 0.89f;  // -1.01 dBFS
  // A voice that starts eases every voice older than this down (the notes of one chord,
  // struck together, stay equal) by kLeadDuck, over kDuckFrames; the notes of a chord
  // struck after it ease it once, not once each.
  static constexpr int kChordFrames = kRate * 30 / 1000;
  static constexpr float kLeadDuck = 0.25f;  // -12 dB
  static constexpr int kDuckFrames = kRate * 12 / 1000;

  using EndNotice = void (*)(void* arg, uint64_t tag);
  explicit VoiceMix(EndNotice onEnd = nullptr, void* arg = nullptr);

  // The loop's calls, made while the audio thread is kept out (the audio lock).
  // `frames` of interleaved stereo; loops: 0 once, n extra passes, -1 forever (a loop is
  // a bed, never eased down). False when every voice is busy.
  bool start(const int16_t* pcm, uint32_t frames, int loops, float volume, uint64_t tag);
  // Ends the voice of `tag` (its end is reported); false when none plays it.
  bool halt(uint64_t tag);
  // Ends every voice that reads samples within [begin, end) (before they are freed).
  void haltReading(const int16_t* begin, const int16_t* end);
  void setPaused(uint64_t tag, bool paused);
  bool isPlaying(uint64_t tag) const;
  // Whether any voice is sounding (a paused one is not).
  bool sounding() const;

  // The audio thread's call: adds the voices onto `stream` (interleaved stereo, holding
  // what SDL_mixer mixed) and limits the sum in place.
  void mix(int16_t* stream, int frames);

 private:
  struct Voice {
    const int16_t* pcm = nullptr;  // nullptr: the voice is free
    uint32_t frames = 0, pos = 0;
    int loops = 0;
    float volume = 1, lead = 1, leadTarget = 1;
    uint64_t startedAt = 0, easedAt = 0;  // on clock_
    uint64_t tag = 0;
    bool paused = false;
  };
  static constexpr int kBlock = 512;

  void end(Voice& v);
  void addVoice(Voice& v, float* sum, int frames);
  void limit(const float* sum, int16_t* out, int frames);

  EndNotice onEnd_;
  void* arg_;
  std::array<Voice, kVoices> voices_{};
  std::array<float, kBlock * 2> sum_{};
  // The limiter: the frames waiting to go out, the gain each of them asks for, and the
  // held gains that the output gain is the mean of (see limit()).
  std::array<float, kLookAhead * 2> delayed_{};
  std::array<float, kLookAhead> wanted_{};
  std::array<float, kLookAhead> held_{};
  double heldSum_ = kLookAhead;
  int lowered_ = 0;  // held gains below 1
  float lastHeld_ = 1;
  uint32_t at_ = 0;
  uint64_t clock_ = 0;  // frames mixed

 public:
  VoiceMix(const VoiceMix&) = delete;
  VoiceMix& operator=(const VoiceMix&) = delete;
};

}  // namespace engine::sdl
