// A music bed: a stream that may start a tenth of a second late (the menu's music), played
// on an output of its own with a large buffer. The sound server then takes it in 93 ms
// steps rather than the touch output's 5.8 ms ones, and the touch output may rest while the
// bed plays on: no switch of buffer sizes, so no click in the music when a touch wakes the
// touch output. Decoded (libsndfile: WAV, MP3, OGG) on the bed's own audio thread.
//
// One bed at a time. Every change of loudness (start, pause, resume, stop, the master cap)
// is a ramp over one buffer, so nothing clicks. A paused bed keeps its output (at this
// buffer it costs the server next to nothing) and its place; a stopped one lets its output
// go once its last buffer has faded out, on a helper thread, since SDL waits two buffers
// for an output to drain.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct sf_private_tag;  // libsndfile's SNDFILE

namespace engine::sdl {

class BedPlayer {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // `keepPaused`: the output never runs; renderPaused() mixes in its place (for measuring
  // what a listener would hear).
  BedPlayer(LogLine log, int bufferFrames, bool keepPaused = false);
  ~BedPlayer();
  BedPlayer(const BedPlayer&) = delete;
  BedPlayer& operator=(const BedPlayer&) = delete;

  // Starts `fullPath` (loops: extra passes, -1 forever), ending the bed that played. A file
  // that cannot be read is said in one log line; no output (a driver that gives one
  // output only, and it is taken) is said to the caller alone.
  enum class Start { played, unreadable, noOutput };
  Start play(const std::string& fullPath, int loops, float volume);
  // Ends the bed at once for the caller (no end is reported for it); its output fades out.
  void stop();
  void pause();
  void resume();
  // Started and neither stopped nor run out; a paused bed plays.
  bool playing() const;
  // The bed ran out of passes since the last call (reported once).
  bool takeRanOut();
  // Whether an output of the bed is open (sounding, or fading out before it goes).
  bool outputOpen() const { return current_ && current_->device != 0; }
  // Called by the loop now and then: the helpers that let outputs go are joined once done.
  void poll() { joinRetired(false); }
  void setMasterVolume(float volume);
  // With `keepPaused`: the next `frames` of the bed as its output would be given them
  // (interleaved, the file's channels).
  void renderPaused(int16_t* out, int frames);

 private:
  // One output and the file it reads; the audio thread owns `gain` and the decoder.
  struct Output {
    SDL_AudioDeviceID device = 0;
    sf_private_tag* file = nullptr;
    int channels = 0;
    int loopsLeft = 0;  // -1 forever
    float gain = 0;     // where the ramp is
    std::atomic<float> target{0};
    std::atomic<int> quietBuffers{0};  // whole buffers of silence mixed since it last sounded
    std::atomic<bool> ranOut{false};
  };
  struct Retired {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  static void callback(void* output, Uint8* stream, int length);
  static int decode(Output& o, int16_t* out, int frames);
  bool openDevice(Output* o, int rate);
  void retire(std::unique_ptr<Output> o);
  void joinRetired(bool all);
  float loudness() const;

  LogLine log_;
  int bufferFrames_;
  bool keepPaused_;
  std::unique_ptr<Output> current_;
  float volume_ = 1;
  float master_ = 1;
  bool paused_ = false;
  bool ranOutTaken_ = false;
  std::vector<Retired> retired_;
};

}  // namespace engine::sdl
