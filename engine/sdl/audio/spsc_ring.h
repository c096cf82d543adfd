// A fixed ring that one thread fills and another empties without a lock or an
// allocation: how the audio thread hands figures and end notices to the loop, since a
// callback that waits for a lock the loop holds (or for malloc) is a click.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine::sdl {

template <typename T, size_t Capacity>
class SpscRing {
  static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

 public:
  // False when the ring is full (the value is dropped).
  bool push(const T& value) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    slots_[tail % Capacity] = value;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  std::optional<T> pop() {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    T value = slots_[head % Capacity];
    head_.store(head + 1, std::memory_order_release);
    return value;
  }

 private:
  std::array<T, Capacity> slots_{};
  alignas(64) std::atomic<size_t> head_{0};  // the consumer's
  alignas(64) std::atomic<size_t> tail_{0};  // the producer's
};

}  // namespace engine::sdl
