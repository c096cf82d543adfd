#include "engine/sdl/disk_files.h"

#include <SDL.h>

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
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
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
  // Written beside and renamed over, so a crash mid-write never leaves half a file.
  std::string part = path + ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code ec;
  if (out) fs::rename(part, path, ec);
  if (!out || ec) {
    fs::remove(part, ec);
    log_("cannot write document: " + path);
    return false;
  }
  return true;
}

bool DiskFiles::renameDocument(const std::string& from, const std::string& to) {
  std::string a = documentPath(from), b = documentPath(to);
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  fs::rename(a, b, ec);
  return !ec;
}

bool DiskFiles::removeDocument(const std::string& name) {
  std::string path = documentPath(name);
  std::error_code ec;
  return !path.empty() && fs::remove(path, ec) && !ec;
}

std::string findResourceDir() {
  if (const char* env = std::getenv("TOBBELKIN_RESOURCE_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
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
  return "tobbelkin-data";
}

}  // namespace engine::sdl
