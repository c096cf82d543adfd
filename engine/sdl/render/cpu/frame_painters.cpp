#include "engine/sdl/render/cpu/frame_painters.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine::sdl {

namespace {
std::atomic<bool> allowed{true};
// Past four, the frame's own walk and its cover work, drawn by the caller alone, cost
// more than further bands save.
constexpr int kMostThreads = 4;
constexpr uint64_t kBandMask = 0xffffffffu;

// The cores this process may run on: fewer than the machine's under a CPU mask.
int usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return int(std::max(1u, std::thread::hardware_concurrency()));
}
}  // namespace

int FramePainters::available() {
  static const int cores = usableCores();
  return allowed.load(std::memory_order_relaxed) ? std::min(cores, kMostThreads) : 1;
}

void FramePainters::allow(bool allow) { allowed.store(allow, std::memory_order_relaxed); }

FramePainters::~FramePainters() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

int FramePainters::claim(uint32_t generation, int bands) {
  uint64_t now = next_.load(std::memory_order_acquire);
  for (;;) {
    if ((now >> 32) != generation || int(now & kBandMask) >= bands) return -1;
    if (next_.compare_exchange_weak(now, now + 1, std::memory_order_acq_rel))
      return int(now & kBandMask);
  }
}

bool FramePainters::paint(int bands, const PaintBand& paintBand) {
  const size_t helpers = size_t(std::clamp(available() - 1, 0, bands - 1));
  uint32_t generation;
  {
    std::lock_guard lock(mutex_);
    while (threads_.size() < helpers) threads_.emplace_back([this] { loop(); });
    generation = ++generation_;
    paintBand_ = &paintBand;
    bands_ = bands;
    finishedByHelpers_ = 0;
    next_.store(uint64_t(generation) << 32, std::memory_order_release);
  }
  if (helpers > 0) wake_.notify_all();
  bool drawn = true;
  int mine = 0;
  for (int band; drawn && (band = claim(generation, bands)) >= 0; ++mine)
    drawn = paintBand(band, true);
  // Closes the frame: what the helpers claimed before this must be finished before the
  // caller's pixels, and `paintBand`, may go.
  const uint64_t last = next_.exchange((uint64_t(generation) << 32) | uint64_t(bands));
  const int claimed = int(last & kBandMask);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finishedByHelpers_ + mine == claimed; });
  return drawn;
}

void FramePainters::loop() {
  std::unique_lock lock(mutex_);
  uint32_t seen = generation_;
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    const PaintBand* paintBand = paintBand_;
    const int bands = bands_;
    lock.unlock();
    int done = 0;
    for (int band; (band = claim(seen, bands)) >= 0; ++done) (*paintBand)(band, false);
    lock.lock();
    if (done == 0) continue;
    finishedByHelpers_ += done;
    done_.notify_one();
  }
}

}  // namespace engine::sdl
