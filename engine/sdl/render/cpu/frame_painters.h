// The threads that draw one software frame together, a band of rows each at a time: the
// caller and up to three helpers, started with the first frame that wants them and kept.
// Bands go to whichever thread is free, so a band that holds more than its share of the
// work does not hold up the others. No helper runs on a one-core machine or when turned
// off.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

class FramePainters {
 public:
  // Draws a band; `onCaller` says it runs on the caller's thread. The caller's may return
  // false to end the frame: no band is begun after it.
  using PaintBand = std::function<bool(int band, bool onCaller)>;

  FramePainters() = default;
  FramePainters(const FramePainters&) = delete;
  FramePainters& operator=(const FramePainters&) = delete;
  ~FramePainters();

  // How many threads may draw one frame, the caller's included: 1 when turned off.
  static int available();
  // Whether the frames may use helpers (they do by default); the tests turn them off to
  // check the frames they draw against the caller's alone.
  static void allow(bool allowed);

  // Paints bands 0 to `bands` - 1, each once; returns when every band begun is done,
  // false when the caller's band ended the frame.
  bool paint(int bands, const PaintBand& paintBand);

 private:
  // Claims the next of the `bands` of `generation`; -1 once they are all claimed or that
  // frame has passed.
  int claim(uint32_t generation, int bands);
  void loop();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // The frame's generation in the high half, the next band to claim in the low half: a
  // helper that wakes late cannot claim a band of a later frame.
  std::atomic<uint64_t> next_{0};
  const PaintBand* paintBand_ = nullptr;
  int bands_ = 0;
  int finishedByHelpers_ = 0;  // of this frame's bands
  uint32_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace engine::sdl
