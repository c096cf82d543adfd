// A scene's first frame is shown only once it is prepared. From the moment the engine
// enters a scene until that frame is drawn, the screen keeps the last frame it showed
// and the engine's clock stands still, so the scene starts (its first animation, its
// timers) when it is seen, and the tree the preparation walks holds still. Touches are
// answered as ever, by the scene entered: their sound starts at once, their picture comes
// with the entry frame. A preparation that takes longer than kLongestWait gives way: the
// frame is drawn, making what is left itself (a long frame, during which the loop answers
// nothing: so the wait is long, for a machine under a heavy load).
#pragma once

#include <functional>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::sdl {

class SceneEntry {
 public:
  // The longest an entry waits for its preparation.
  static constexpr double kLongestWait = 3.0;
  // `seconds`: the loop's clock.
  SceneEntry(Engine& engine, std::function<double()> seconds)
      : engine_(engine), seconds_(std::move(seconds)) {}

  // Whether the scene the engine is in has not been shown yet.
  bool pending() const { return engine_.scenes.entries() != shown_; }
  // Moves the engine's clock on by `ms`, unless an entry is being prepared.
  void advance(int ms) {
    if (!pending()) engine_.advance(ms);
  }
  // With a frame due: one step of the pending entry's preparation (`prepare`, told
  // whether it is the entry's first step, says whether it is done). True when the frame
  // may be drawn: no entry pending, or it is prepared, or it has waited kLongestWait.
  using Prepare = std::function<bool(bool first)>;
  bool mayDraw(const Prepare& prepare);
  // The figures of one entry: how long it was prepared for while the last frame stayed
  // on screen, and the longest of its steps (the loop's turns).
  struct Figures {
    std::string scene;
    double preparedMs = 0, longestStepMs = 0;
    bool gaveWay = false;  // drawn before its preparation was done
  };
  // A frame was drawn (by then it is prepared): the engine's scene is shown. The figures
  // of its entry, when it was one.
  std::optional<Figures> drawn();

 private:
  Engine& engine_;
  std::function<double()> seconds_;
  uint64_t shown_ = 0;  // the entry the screen shows
  uint64_t prepared_ = 0;  // the entry being prepared
  bool ready_ = false;
  double started_ = 0;
  Figures figures_;
};

}  // namespace engine::sdl
