#include "engine/sdl/assets/helper_threads.h"

#include <SDL.h>

namespace engine::sdl {

HelperThreads::~HelperThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void HelperThreads::queue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // A thread a job until there are as many as asked for.
    if (int(threads_.size()) < count_)
      threads_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

void HelperThreads::work() {
  // SDL keeps a per-thread error buffer that it frees only on threads it made itself.
  struct SdlThreadData {
    ~SdlThreadData() { SDL_TLSCleanup(); }
  } cleanup;
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace engine::sdl
