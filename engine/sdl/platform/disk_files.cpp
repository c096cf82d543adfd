#include "engine/sdl/platform/disk_files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::sdl {
namespace {

// Names come from the app, but a document must never land outside its folder.
bool safeRelative(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

std::string systemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Writes the whole file as a new one and flushes it to the disk before returning, so that
// a caller who then renames it over an older file (the save file does) never ends up with
// a renamed but empty file after a power cut. Whatever had the name before is removed
// first and the file is created exclusively without following links: a link planted
// under the name (or put back meanwhile) makes the write fail instead of leading it
// elsewhere.
FileResult writeNewFile(const std::string& path, const std::string& bytes) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return FileResult::failure(systemReason(errno));
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return FileResult::failure(systemReason(errno));
  const char* data = bytes.data();
  size_t left = bytes.size();
  int error = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? FileResult::success() : FileResult::failure(systemReason(error));
}

// Renames without replacing anything: fails when `to` is taken.
int renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without it: a new link fails on a taken name just the same (and a
  // folder cannot be linked, so it stays where it is).
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// A folder standing under a document's name cannot be removed like a file, and would stop
// every write of that name for good: it is moved aside, whole, as "<name>.moved-aside" (or
// -2 ... -9 when that is taken). Returns the name it took, or empty.
std::string moveFolderAside(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  for (int n = 1; n <= 9; ++n) {
    std::string aside = path + ".moved-aside";
    if (n > 1) aside += {'-', char('0' + n)};
    if (renameNoReplace(path, aside) == 0) return aside;
  }
  return {};
}

// A rename is on the disk once its folder is.
void syncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

DiskFiles::DiskFiles(std::string resourceDir, std::string documentsDir, LogLine log)
    : resourceDir_(std::move(resourceDir)),
      documentsDir_(std::move(documentsDir)),
      log_(std::move(log)) {}

std::string DiskFiles::documentsDirShown() const {
  const char* home = std::getenv("HOME");
  return pathAsShown(documentsDir_, home && home[0] == '/' ? home : "");
}

std::optional<std::string> DiskFiles::readResource(const std::string& path) {
  if (!safeRelative(path)) return std::nullopt;
  return readWholeFile(resourceDir_ + "/" + path);
}

bool DiskFiles::resourceExists(const std::string& path) {
  std::error_code ec;
  return safeRelative(path) && fs::is_regular_file(resourceDir_ + "/" + path, ec);
}

std::string DiskFiles::documentPath(const std::string& name) const {
  return safeRelative(name) && !documentsDir_.empty() ? documentsDir_ + "/" + name : std::string();
}

bool DiskFiles::ensureDocumentsDir() {
  if (documentsReady_) return true;
  if (documentsDir_.empty()) {
    if (!documentsReported_)
      log_(
          "no data folder (neither an absolute XDG_DATA_HOME nor an existing HOME): the "
          "settings are kept in memory only");
    documentsReported_ = true;
    return false;
  }
  std::error_code ec;
  fs::create_directories(documentsDir_, ec);
  documentsReady_ = fs::is_directory(documentsDir_, ec);
  if (!documentsReady_ && !documentsReported_) {
    documentsReported_ = true;
    log_("documents folder unusable: " + documentsDir_ + (ec ? " (" + ec.message() + ")" : ""));
  }
  return documentsReady_;
}

DocumentRead DiskFiles::readDocument(const std::string& name, size_t maxBytes) {
  using Status = DocumentRead::Status;
  if (documentsDir_.empty()) return {Status::absent, {}, "there is no data folder"};
  const std::string path = documentPath(name);
  if (path.empty()) return {Status::unreadable, {}, "not a plain file name"};
  // Not blocking: a pipe planted under the name must not hang the launch.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return {error == ENOENT ? Status::absent : Status::unreadable, {}, systemReason(error)};
  }
  DocumentRead result{Status::unreadable, {}, {}};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.reason = systemReason(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.reason = "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    result.reason = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Read up to one byte past the limit, in case the file grows meanwhile.
    std::string bytes(maxBytes + 1, '\0');
    size_t got = 0;
    int error = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (error != 0) {
      result.reason = systemReason(error);
    } else if (got > maxBytes) {
      result.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
      bytes.resize(got);
      result = {Status::ok, std::move(bytes), {}};
    }
  }
  ::close(fd);
  return result;
}

FileResult DiskFiles::writeDocument(const std::string& name, const std::string& bytes) {
  if (!ensureDocumentsDir()) return FileResult::failure("the documents folder is unusable");
  const std::string path = documentPath(name);
  if (path.empty()) return FileResult::failure("not a plain file name");
  if (const std::string aside = moveFolderAside(path); !aside.empty())
    log_("a folder stood under the name " + name + ": moved aside as " +
         aside.substr(documentsDir_.size() + 1));
  return writeNewFile(path, bytes);
}

FileResult DiskFiles::renameDocument(const std::string& from, const std::string& to) {
  const std::string a = documentPath(from), b = documentPath(to);
  if (a.empty() || b.empty()) return FileResult::failure("not a plain file name");
  if (::rename(a.c_str(), b.c_str()) != 0) return FileResult::failure(systemReason(errno));
  syncFolder(documentsDir_);
  return FileResult::success();
}

FileResult DiskFiles::renameDocumentNoReplace(const std::string& from, const std::string& to) {
  const std::string a = documentPath(from), b = documentPath(to);
  if (a.empty() || b.empty()) return FileResult::failure("not a plain file name");
  if (const int error = renameNoReplace(a, b); error != 0)
    return FileResult::failure(systemReason(error));
  syncFolder(documentsDir_);
  return FileResult::success();
}

FileResult DiskFiles::removeDocument(const std::string& name) {
  const std::string path = documentPath(name);
  if (path.empty()) return FileResult::failure("not a plain file name");
  if (::unlink(path.c_str()) != 0) return FileResult::failure(systemReason(errno));
  return FileResult::success();
}

std::vector<std::string> DiskFiles::listDocuments(const std::string& folder) {
  // A folder of countless files must not hold up the launch: past this many, the rest
  // are not looked at.
  constexpr size_t kMaxEntries = 1000;
  std::vector<std::string> names;
  const std::string path = documentsDir_.empty() ? std::string() : documentPath(folder);
  if (path.empty()) return names;
  std::error_code ec;
  fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
  for (size_t seen = 0; !ec && it != fs::directory_iterator() && seen < kMaxEntries; it.increment(ec), ++seen) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

FileResult DiskFiles::makeFolder(const std::string& folder) {
  if (!ensureDocumentsDir()) return FileResult::failure("the documents folder is unusable");
  const std::string path = documentPath(folder);
  if (path.empty()) return FileResult::failure("not a plain file name");
  std::error_code ec;
  fs::create_directory(path, ec);
  std::error_code there;
  if (fs::is_directory(path, there)) return FileResult::success();
  return FileResult::failure(ec ? ec.message() : "a file of that name is there");
}

std::string findResourceDir(const std::string& envPrefix, const std::vector<std::string>& places) {
  const std::string variable = envPrefix + "_RESOURCE_DIR";
  if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
  char* base = SDL_GetBasePath();
  if (!base) return {};
  const fs::path binaryDir = base;
  SDL_free(base);
  for (const std::string& place : places) {
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(binaryDir / place, ec);
    if (!ec && fs::is_directory(dir, ec)) return dir.string();
  }
  return {};
}

std::string pathAsShown(const std::string& path, const std::string& home) {
  if (path.empty()) return path;
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec) full = path;
  std::string shown = full.lexically_normal().string();
  if (shown.size() > 1 && shown.ends_with('/')) shown.pop_back();
  std::string base = fs::path(home).lexically_normal().string();
  if (base.size() > 1 && base.ends_with('/')) base.pop_back();
  if (base.size() > 1 && shown.starts_with(base) &&
      (shown.size() == base.size() || shown[base.size()] == '/'))
    shown.replace(0, base.size(), 1, '~');
  return shown;
}

std::string defaultDocumentsDir(const std::string& name) {
  // SDL_GetPrefPath would create the folder; the files service creates it on first use.
  // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::string(xdg) + "/" + name;
  // A home that is not there is not ours to make.
  std::error_code ec;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/' && fs::is_directory(home, ec))
    return std::string(home) + "/.local/share/" + name;
  return {};
}

}  // namespace engine::sdl
