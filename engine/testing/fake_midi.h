// The test MIDI source: notes a test "plays" wait in its queue until the loop takes them,
// as a real keyboard's do.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/midi.h"

namespace engine::testing {

class FakeMidi : public MidiInput {
 public:
  void noteOn(int key, int velocity = 100) { queued_.push_back({true, key, velocity}); }
  void noteOff(int key) { queued_.push_back({false, key, 0}); }
  void takeNotes(std::vector<MidiNote>& notes) override {
    notes.insert(notes.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  size_t queued() const { return queued_.size(); }
  void lose() { lost_ = true; }
  bool lost() const override { return lost_; }

 private:
  std::vector<MidiNote> queued_;
  bool lost_ = false;
};

}  // namespace engine::testing
