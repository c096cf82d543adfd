// Keeps a MIDI source open for the loop. The first try comes after the first frame and,
// while there is no MIDI system (no ALSA sequencer, no JACK server yet), another every two
// seconds, so a JACK server started after the app is found; a source whose system went
// away (a JACK server stopped) is let go and the tries begin again. Each try runs on a thread of
// its own: the loop never waits for a driver. Once a source is open, keyboards are looked
// for every second, on the loop.
//
// Log lines come out on the loop. A failed try's lines are written for the first try
// only, so a machine without MIDI gives its reasons once, not every two seconds.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/midi.h"

namespace engine::sdl {

class MidiFinder {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // Opens a source, or gives none; `log` may be kept by the source and called from any
  // thread.
  using Open = std::function<std::unique_ptr<MidiInput>(const LogLine& log)>;
  static constexpr double kRetrySeconds = 2.0;
  static constexpr double kLookSeconds = 1.0;

  MidiFinder(Open open, LogLine log);
  ~MidiFinder();  // waits for a try under way

  // On the loop at `now` (seconds): takes a finished try's source, starts a try when one
  // is due, looks for keyboards when due, and writes the lines logged since.
  void poll(double now);
  MidiInput* input() { return input_.get(); }
  // Waits for the try under way, if any (for tests, which must not depend on timing).
  void waitForTry();
  int tries() const { return tries_; }

 private:
  void finishTry(double now);
  void writeLines();

  Open open_;
  LogLine log_;
  std::unique_ptr<MidiInput> input_;
  std::future<std::unique_ptr<MidiInput>> trying_;
  int tries_ = 0;
  double nextTry_ = 0, nextLook_ = 0;
  std::mutex linesMutex_;
  std::vector<std::string> lines_;  // logged by a try's thread or by the source
  LogLine keep_;                    // appends to lines_; outlives every try
};

}  // namespace engine::sdl
