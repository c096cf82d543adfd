// Slots named by ids {index + 1, generation} of the kind `Id`, for timers and tweens. A freed slot
// is reused with a new generation, so an old handle fails every lookup. Slots live in a
// deque: a callback run from a slot may add slots without moving it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

// Slot needs the fields `uint32_t generation = 1`, `bool used`, `uint32_t schedule`.
template <class Slot, class Id>
class SlotPool {
 public:
  // A fresh slot (all fields reset) and its index.
  uint32_t acquire() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = uint32_t(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    uint32_t generation = s.generation, schedule = s.schedule;
    s = Slot{};
    s.generation = generation;
    s.schedule = schedule;
    s.used = true;
    ++live_;
    return index;
  }
  void release(uint32_t index) {
    Slot& s = slots_[index];
    uint32_t generation = s.generation + 1, schedule = s.schedule + 1;  // queued entries go stale
    s = Slot{};
    s.generation = generation == 0 ? 1 : generation;
    s.schedule = schedule;
    free_.push_back(index);
    --live_;
  }
  Slot* find(Id id) {
    if (id.index == 0 || id.index > slots_.size()) return nullptr;
    Slot& s = slots_[id.index - 1];
    return s.used && s.generation == id.generation ? &s : nullptr;
  }
  const Slot* find(Id id) const { return const_cast<SlotPool*>(this)->find(id); }
  Id handle(uint32_t index) const { return {index + 1, slots_[index].generation}; }
  Slot& operator[](uint32_t index) { return slots_[index]; }
  const Slot& operator[](uint32_t index) const { return slots_[index]; }
  uint32_t size() const { return uint32_t(slots_.size()); }
  size_t live() const { return live_; }

 private:
  std::deque<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// An entry of a due-time queue: earliest first, ties in creation order. An entry whose
// `schedule` no longer matches its slot's is stale and skipped.
struct DueEntry {
  int64_t due;
  uint64_t order;
  uint32_t index, schedule;
  bool operator>(const DueEntry& o) const { return due != o.due ? due > o.due : order > o.order; }
};
using DueQueue = std::priority_queue<DueEntry, std::vector<DueEntry>, std::greater<>>;

}  // namespace engine
