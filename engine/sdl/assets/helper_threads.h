// A few threads for work the loop need not wait for (the copies a new scene's first frame
// draws), started on first use. Jobs start in the order given; the destructor waits for
// those running and drops the rest (their futures then hold a broken promise).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

class HelperThreads {
 public:
  explicit HelperThreads(int threads) : count_(threads) {}
  ~HelperThreads();
  HelperThreads(const HelperThreads&) = delete;
  HelperThreads& operator=(const HelperThreads&) = delete;

  // `job` on a helper thread (at once on this one when there are none); its result
  // through the future.
  template <class F>
  auto run(F job) -> std::future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    auto result = task->get_future();
    if (count_ <= 0) {
      (*task)();
      return result;
    }
    queue([task] { (*task)(); });
    return result;
  }

 private:
  void queue(std::function<void()> job);
  void work();

  const int count_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
