/*
 * Plays a parsed script against the engine and its host on a clock in milliseconds, now_. runDue
 * does everything due at that time: queued touches of a drag first, then lines one after another
 * until a wait or a drag moves wakeAt_ ahead. No line is read while touches are queued, so the
 * queue holds one drag at a time and stays in time order. nextDue gives the time of the next work,
 * and finished tells when none is left.
 */
#include "engine/sdl/script/script_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/midi.h"

namespace engine::sdl {
namespace {

Phase toPhase(script::TouchPhase p) {
  switch (p) {
    case script::TouchPhase::began:
      return Phase::began;
    case script::TouchPhase::moved:
      return Phase::moved;
    case script::TouchPhase::ended:
      return Phase::ended;
    case script::TouchPhase::cancelled:
      return Phase::cancelled;
  }
  return Phase::cancelled;
}

// Joins the lambdas into one callable for std::visit. A command type that none of them accepts
// fails to compile, so a new one can't be forgotten.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

ScriptRunner::ScriptRunner(std::vector<script::Line> lines, Engine& engine, ScriptHost host,
                           int fps)
    : lines_(std::move(lines)), engine_(engine), host_(std::move(host)), fps_(std::max(1, fps)) {}

bool ScriptRunner::finished() const {
  // A last `wait` still runs its time out before the script is over.
  return next_ >= lines_.size() && pending_.empty() && now_ >= wakeAt_;
}

int64_t ScriptRunner::nextDue() const {
  if (!pending_.empty()) return pending_.front().time;
  // A wake time already past yields the present, while an overdue touch above keeps its own time.
  return std::max(wakeAt_, now_);
}

std::string ScriptRunner::runDue() {
  const int64_t now = now_;
  while (true) {
    if (!pending_.empty()) {
      if (pending_.front().time > now) return "";
      TimedTouch t = pending_.front();
      pending_.pop_front();
      engine_.input.touch(t.phase, t.id, t.x, t.y);
      continue;
    }
    if (next_ >= lines_.size() || now < wakeAt_) return "";
    // next_ moves on before the line runs, because quit sets it to the end and that must stand.
    const script::Line& line = lines_[next_++];
    std::string error = execute(line);
    if (!error.empty()) {
      // Skips the remaining lines, so the run counts as finished after an error.
      next_ = lines_.size();
      return "script line " + std::to_string(line.number) + ": " + error;
    }
  }
}

std::string ScriptRunner::execute(const script::Line& line) {
  const int64_t now = now_;
  return std::visit(Overloaded{
                        [&](const script::Wait& w) -> std::string {
                          // Counted from the time the line runs, not from the last wakeAt_: a wait
                          // of 100 reached at 1016 instead of 1000 ends at 1116.
                          wakeAt_ = now + w.ms;
                          return "";
                        },
                        [&](const script::Tap& t) -> std::string {
                          engine_.input.tap(t.x, t.y);
                          return "";
                        },
                        [&](const script::Touch& t) -> std::string {
                          engine_.input.touch(toPhase(t.phase), t.id, t.x, t.y);
                          return "";
                        },
                        [&](const script::Drag& d) -> std::string {
                          engine_.input.touch(Phase::began, d.id, d.x1, d.y1);
                          // One move per frame, then the lift where the drag ends.
                          int steps =
                              std::max(1, static_cast<int>(std::lround(d.ms * fps_ / 1000.0)));
                          for (int k = 1; k <= steps; ++k) {
                            double f = double(k) / steps;
                            int64_t at = now + std::lround(double(d.ms) * k / steps);
                            pending_.push_back({at, Phase::moved, d.id, d.x1 + (d.x2 - d.x1) * f,
                                                d.y1 + (d.y2 - d.y1) * f});
                          }
                          // The last move has this same time and place; being queued after it, the
                          // lift comes second.
                          pending_.push_back({now + d.ms, Phase::ended, d.id, d.x2, d.y2});
                          wakeAt_ = now + d.ms;
                          return "";
                        },
                        [&](const script::Key& k) -> std::string {
                          host_.key(k.name, k.down);
                          return "";
                        },
                        [&](const script::Midi& m) -> std::string {
                          playMidi(engine_, {m.on, m.key, m.velocity});
                          return "";
                        },
                        [&](const script::Suspend&) -> std::string {
                          host_.suspend();
                          return "";
                        },
                        [&](const script::Resume&) -> std::string {
                          host_.resume();
                          return "";
                        },
                        [&](const script::Shot& s) -> std::string {
                          return host_.shot(s.path) ? "" : "cannot write the picture " + s.path;
                        },
                        [&](const script::Dump& d) -> std::string {
                          return host_.dump(d.path) ? "" : "cannot write the tree " + d.path;
                        },
                        [&](const script::Quit&) -> std::string {
                          host_.quit();
                          // With no lines left and nothing queued, finished is true at once.
                          next_ = lines_.size();
                          return "";
                        },
                        [&](const script::Close&) -> std::string {
                          // The host may leave close unset; the other host calls are made without
                          // such a test.
                          if (host_.close) host_.close();
                          return "";
                        },
                    },
                    line.command);
}

}  // namespace engine::sdl
