// One copy of the app for each data folder: a lock on a file in it, held while the
// process lives (the system lets go of it when the process ends, however it ends), so two
// copies never write the same save file.
#pragma once

#include <string>

namespace engine::sdl {

class InstanceLock {
 public:
  enum class Result { taken, heldByAnother, noFolder };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on `dir`/`name`, making the folder when it is not there yet. A folder
  // that cannot be made or written gives `noFolder`: the files service says so, and the
  // app runs on without a lock rather than not at all.
  Result take(const std::string& dir, const std::string& name);

 private:
  int fd_ = -1;
};

}  // namespace engine::sdl
