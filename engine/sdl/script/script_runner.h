// Plays a parsed script against the engine: commands run when they are due; `wait` and
// the moves of a `drag` are due later. The script keeps its own clock, which the loop
// moves on (a headless run jumps it straight to the next due time, a windowed run lets
// wall time bring it there), so a `wait` runs out while the app is suspended and its
// engine clock stands still.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/sdl/script/script.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// What a script asks of the platform beyond the engine's input.
struct ScriptHost {
  std::function<bool(const std::string& path)> shot;  // false: could not be written
  std::function<bool(const std::string& path)> dump;
  std::function<void(const std::string& name, bool down)> key;  // with the platform default
  std::function<void()> suspend, resume, quit;
  std::function<void()> close;  // as the window's close button
};

class ScriptRunner {
 public:
  ScriptRunner(std::vector<script::Line> lines, Engine& engine, ScriptHost host, int fps);

  // Runs every command due at the engine's current time. Returns an error message naming
  // the script line when a command failed (the script then stops), else "".
  std::string runDue();
  bool finished() const;
  // The script time at which something is next due (only meaningful when not finished).
  int64_t nextDue() const;
  int64_t now() const { return now_; }
  // Moves the script's clock on (never back).
  void advanceTo(int64_t time) { now_ = std::max(now_, time); }

 private:
  struct TimedTouch {
    int64_t time;
    Phase phase;
    int id;
    double x, y;
  };
  std::string execute(const script::Line& line);

  std::vector<script::Line> lines_;
  size_t next_ = 0;
  Engine& engine_;
  ScriptHost host_;
  int fps_;
  int64_t now_ = 0;
  int64_t wakeAt_ = 0;
  std::deque<TimedTouch> pending_;  // the rest of a drag
};

}  // namespace engine::sdl
