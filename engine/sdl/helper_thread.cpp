/*
 * Runs jobs one at a time on a thread started by the first run(). mutex_ guards the job and both
 * flags: run() raises busy_, loop() lowers it after the job, and wait() sleeps until then.
 */
#include "engine/sdl/helper_thread.h"

#include <atomic>

namespace engine::sdl {

namespace {
std::atomic<bool> allowed{true};
}

bool HelperThread::available() {
  static const bool cores = std::thread::hardware_concurrency() > 1;
  return cores && allowed.load(std::memory_order_relaxed);
}

void HelperThread::allow(bool allow) { allowed.store(allow, std::memory_order_relaxed); }

HelperThread::~HelperThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void HelperThread::run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  // busy_ is already set, so a new thread finds its job even if the notify comes before it waits.
  if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  wake_.notify_one();
}

void HelperThread::wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !busy_; });
}

void HelperThread::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return busy_ || stopping_; });
    if (stopping_) return;
    std::function<void()> job = std::move(job_);
    // Unlocked during the job, so wait() can take the mutex and sleep.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    done_.notify_one();
  }
}

}  // namespace engine::sdl
