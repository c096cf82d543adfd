/*
 * Holds an flock on a file for as long as its descriptor stays open; the destructor closes it and
 * so releases the lock.
 */
#include "engine/sdl/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::take(const std::string& dir, const std::string& name) {
  if (dir.empty()) return Result::noFolder;
  std::error_code ec;
  // The error is not looked at here: without a folder the open below fails and gives noFolder.
  std::filesystem::create_directories(dir, ec);
  const std::string path = dir + "/" + name;
  // Never through a link planted under the name.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Result::noFolder;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::heldByAnother : Result::noFolder;
  }
  fd_ = fd;
  return Result::taken;
}

}  // namespace engine::sdl
