// The test audio: the silent audio of a headless run, with a log of every load, play,
// stop, pause, resume and release, its file path and the clock time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/silent_audio.h"

namespace engine::testing {

class RecordingAudio : public SilentAudio {
 public:
  struct Call {
    std::string op;    // as SilentAudio::called names it
    std::string path;  // "" for the *All calls
    int64_t time;
  };

  const std::vector<Call>& calls() const { return calls_; }
  // The paths of every playback started, in order.
  std::vector<std::string> started() const;
  void clearLog() { calls_.clear(); }

 protected:
  void called(const char* op, const std::string& path) override {
    calls_.push_back({op, path, now()});
  }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine::testing
