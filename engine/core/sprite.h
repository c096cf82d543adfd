// Sprites: frames cut from one sheet picture, played through named sequences. The frame
// shown is derived from the clock (no drift): a sprite played at t0 shows step
// floor((now - t0) * n / time) of its sequence.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display_object.h"

namespace engine {

class Clock;

// One frame of the sheet: its rectangle in the picture and, when the frame was stored
// with its empty border cut away, where that rectangle lies in the untrimmed frame.
struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
  std::optional<int> sourceX{}, sourceY{}, sourceWidth{}, sourceHeight{};
  bool trimmed() const { return sourceWidth.has_value(); }
};

struct ImageSheet {
  std::string image{};  // resource path of the picture
  int sheetContentWidth = 0, sheetContentHeight = 0;
  std::vector<Frame> frames{};  // frame number n is frames[n - 1]
  // The untrimmed frame size, shared by every frame of the sheet (the first frame's).
  Size frameSize() const;
};

enum class LoopDirection { forward, bounce };

struct Sequence {
  std::string name{};
  int start = 0, count = 0;   // frames start .. start + count - 1; or:
  std::vector<int> frames{};  // an explicit list of frame numbers (1-based), when not empty
  int time = 1000;            // one pass in ms; each frame shows time / frame count
  int loopCount = 0;          // 0 endless; n passes, then stop on the last frame + ended
  LoopDirection loopDirection = LoopDirection::forward;
  // The sheet frame numbers of one forward pass.
  std::vector<int> frameList() const;
};
using SequenceTable = std::vector<Sequence>;

struct SpriteEvent {
  enum class Phase { began, loop, ended };
  Phase phase = Phase::began;
  class Sprite* target = nullptr;
  std::string sequence{};  // the sequence the event is about
};

// Steps: forward runs 1..n each pass. Bounce runs there and back without repeating the
// turning frames (1..n..1, then 2..n..1 ...): a finite bounce run of loopCount L shows
// L * (2n - 2) + 1 steps and stops on the first frame. Every step lasts time / n.
class Sprite : public DisplayObject {
 public:
  using Listener = std::function<void(const SpriteEvent&)>;

  // The current sequence is the table's first row, on its first frame, not playing.
  Sprite(std::shared_ptr<const ImageSheet> sheet, std::shared_ptr<const SequenceTable> sequences);

  // Shows the sequence's first frame and stops. An unknown name leaves the sprite as it
  // was and returns false (the Display's log gets a debug line when attached).
  bool setSequence(const std::string& name);
  void play();  // from the start after an end or a setSequence, else from where it paused
  void pause();
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const;           // the current sequence's name ("" with no table)
  int frame() const { return frameIndex_ + 1; }  // 1-based index within the sequence
  int numFrames() const { return int(frames_.size()); }
  int sheetFrame() const;             // frame number in the sheet (0 with no frame)
  const Frame* currentFrame() const;  // the sheet frame shown, or nullptr
  const ImageSheet& sheet() const { return *sheet_; }
  const std::shared_ptr<const ImageSheet>& sheetPtr() const { return sheet_; }
  Size size() const override { return size_; }

  ListenerId addSpriteListener(Listener listener);
  void removeSpriteListener(ListenerId id);

  // Wiring by the Display: the clock that play() reads, and a sink for debug lines.
  void attach(const Clock* clock, std::function<void(const std::string&)> debugLog);
  // Called by the engine on every frame tick: moves to the frame due at `now` without
  // calling anyone, and returns true when events wait for flushEvents(). The engine
  // flushes once every sprite has moved, so listeners see a consistent tree.
  bool update(int64_t now);
  void flushEvents();

 protected:
  void markRemoved() override;

 private:
  int64_t now() const;
  int stepCount() const;  // steps of a finite run, 0 for endless
  int frameOfStep(int64_t step) const;
  void emit(SpriteEvent::Phase phase);
  void restartRun();

  std::shared_ptr<const ImageSheet> sheet_;
  std::shared_ptr<const SequenceTable> table_;
  const Sequence* current_ = nullptr;
  std::vector<int> frames_;  // sheet frame numbers of one forward pass
  Size size_;
  const Clock* clock_ = nullptr;
  std::function<void(const std::string&)> debugLog_;
  bool playing_ = false;
  bool ended_ = false;  // the finite run is over: play() restarts
  bool pendingBegan_ = false;
  int64_t startTime_ = 0;      // t0 of the current run (shifted on resume)
  int64_t pausedElapsed_ = 0;  // elapsed ms at pause
  int64_t lastNow_ = 0;
  int64_t lastPass_ = 0;
  int frameIndex_ = 0;
  uint32_t run_ = 0;  // bumped by setSequence, play and pause: stale events drop
  uint32_t pendingRun_ = 0;
  bool pendingLoop_ = false, pendingEnded_ = false;
  std::string pendingSequence_;
  uint32_t nextListenerId_ = 1;
  std::vector<std::pair<uint32_t, std::shared_ptr<Listener>>> listeners_;
};

}  // namespace engine
