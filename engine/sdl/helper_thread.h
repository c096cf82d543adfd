// A second thread that a frame hands one job at a time: the software frame is drawn in
// two halves at once, the lower one here, the upper one by the caller. Started with the
// first job and kept; never started on a one-core machine or when turned off.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::sdl {

class HelperThread {
 public:
  HelperThread() = default;
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;
  ~HelperThread();

  // Whether jobs can run beside the caller (a second core, and not turned off).
  static bool available();
  // Whether the frames may use a helper thread (they do by default); the tests turn it
  // off to check the frames it draws against the caller's alone.
  static void allow(bool allowed);

  // Starts `job` on the helper; the caller must `wait()` before the next `run()`.
  void run(std::function<void()> job);
  // Returns once the job has finished.
  void wait();

 private:
  void loop();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool busy_ = false, stopping_ = false;
};

}  // namespace engine::sdl
