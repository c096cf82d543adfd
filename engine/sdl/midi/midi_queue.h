// Notes on their way from a MIDI port's thread to the loop: pushed under a lock by the
// port, taken whole by the loop, and each push wakes the loop so a note is handled at once.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/midi.h"

namespace engine::sdl {

class MidiQueue {
 public:
  using Wake = std::function<void()>;  // called on the pushing thread, outside the lock
  // A queue the loop never empties (a stuck frame) stops growing here.
  static constexpr size_t kMaxQueued = 1024;

  explicit MidiQueue(Wake wake) : wake_(std::move(wake)) {}

  bool push(const MidiNote& note) {
    {
      std::lock_guard lock(mutex_);
      if (queued_.size() >= kMaxQueued) return false;
      queued_.push_back(note);
    }
    if (wake_) wake_();
    return true;
  }
  void take(std::vector<MidiNote>& notes) {
    std::lock_guard lock(mutex_);
    notes.insert(notes.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }

 private:
  Wake wake_;
  std::mutex mutex_;
  std::vector<MidiNote> queued_;
};

}  // namespace engine::sdl
