/*
 * Maps relative names onto two root folders, one read for resources and one read and written for
 * documents, and picks default locations for both. Each name passes safeRelative before it is
 * joined to a root, and a refused name ends the call as a failed one. Document calls get their
 * path from documentPath, where an empty string means refused. Only writing creates the documents
 * folder, so reads, renames and removals simply fail while it is absent.
 */
#include "engine/sdl/disk_files.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine::sdl {
namespace {

// Names come from the app, but a document must never land outside its folder.
bool safeRelative(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  // Compares whole path components: "a..b" passes, while "x/../y" is refused even though it would
  // stay inside the folder.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Writes the whole file and flushes it to the disk before returning, so that a caller
// who then renames it over an older file (the save file does) never ends up with a
// renamed but empty file after a power cut.
bool writeDurably(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // A write may take only part of the bytes, so the loop moves on by what was taken; a signal
    // before any byte went out just repeats it.
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data += n;
    left -= static_cast<size_t>(n);
  }
  bool ok = left == 0 && ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released even when the write or the flush
  // failed.
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // For an empty file this sets the fail bit on `out`, not on `in`, so the result is an empty
  // string, not nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

DiskFiles::DiskFiles(std::string resourceDir, std::string documentsDir, LogLine log)
    : resourceDir_(std::move(resourceDir)),
      documentsDir_(std::move(documentsDir)),
      log_(std::move(log)) {}

std::optional<std::string> DiskFiles::readResource(const std::string& path) {
  if (!safeRelative(path)) return std::nullopt;
  return readWholeFile(resourceDir_ + "/" + path);
}

bool DiskFiles::resourceExists(const std::string& path) {
  std::error_code ec;
  return safeRelative(path) && fs::is_regular_file(resourceDir_ + "/" + path, ec);
}

std::string DiskFiles::documentPath(const std::string& name) const {
  return safeRelative(name) ? documentsDir_ + "/" + name : std::string();
}

bool DiskFiles::ensureDocumentsDir() {
  // Success is remembered and the folder not checked again; failure is retried at each write but
  // logged once.
  if (documentsReady_) return true;
  std::error_code ec;
  fs::create_directories(documentsDir_, ec);
  documentsReady_ = fs::is_directory(documentsDir_, ec);
  if (!documentsReady_ && !documentsReported_) {
    documentsReported_ = true;
    log_("documents folder unusable: " + documentsDir_ + (ec ? " (" + ec.message() + ")" : ""));
  }
  return documentsReady_;
}

std::optional<std::string> DiskFiles::readDocument(const std::string& name) {
  std::string path = documentPath(name);
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

bool DiskFiles::writeDocument(const std::string& name, const std::string& bytes) {
  std::string path = documentPath(name);
  if (path.empty() || !ensureDocumentsDir()) return false;
  // Opening truncates the file, so a failed write has already lost the old content. Subfolders in
  // a name are not created here.
  if (!writeDurably(path, bytes)) {
    log_("cannot write document: " + path);
    return false;
  }
  return true;
}

bool DiskFiles::renameDocument(const std::string& from, const std::string& to) {
  std::string a = documentPath(from), b = documentPath(to);
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  // An existing file at the target is replaced.
  fs::rename(a, b, ec);
  return !ec;
}

bool DiskFiles::removeDocument(const std::string& name) {
  std::string path = documentPath(name);
  std::error_code ec;
  // A missing file gives false without an error code.
  return !path.empty() && fs::remove(path, ec) && !ec;
}

std::string findResourceDir() {
  if (const char* env = std::getenv("TOBBELKIN_RESOURCE_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path ends with a separator, so "res" is appended directly.
    std::string beside = std::string(base) + "res";
    SDL_free(base);
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
  }
  return TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

std::string defaultDocumentsDir() {
  // SDL_GetPrefPath would create the folder; the files service creates it on first use.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/tobbelkin";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tobbelkin";
  // Relative, so it depends on the working directory.
  return "tobbelkin-data";
}

}  // namespace engine::sdl
