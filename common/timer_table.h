// `table_timers`: the timers a scene registered for the clean-up to cancel, newest first.
// Cancelling a timer that is done does nothing, so the ids of those are let go now and
// then, and a long stay (the piano's stage registers a timer every few seconds) keeps the
// list about as long as the timers that still run.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/timers.h"

namespace tobbelkin {

class TimerTable {
 public:
  explicit TimerTable(const engine::Timers& timers) : timers_(timers) {}

  void push_back(engine::TimerId id) {
    // Pruned when the list has doubled since the last time: a push costs O(1) on average.
    if (ids_.size() >= pruneAt_) {
      std::erase_if(ids_, [this](engine::TimerId t) { return !timers_.isActive(t); });
      pruneAt_ = std::max(kFirstPrune, ids_.size() * 2);
    }
    ids_.push_back(id);
  }

  auto begin() const { return ids_.begin(); }
  auto end() const { return ids_.end(); }
  auto rbegin() const { return ids_.rbegin(); }
  auto rend() const { return ids_.rend(); }
  size_t size() const { return ids_.size(); }

 private:
  static constexpr size_t kFirstPrune = 16;
  const engine::Timers& timers_;
  std::vector<engine::TimerId> ids_;
  size_t pruneAt_ = kFirstPrune;
};

}  // namespace tobbelkin
