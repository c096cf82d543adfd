/*
 * Looks resources up in the in-memory overrides first and then on disk, while documents exist in
 * one map ordered by name. Failures come back as results with fixed error texts, so a caller's
 * error paths run without a real fault. The switches are read on each call: a test can let a write
 * pass and make the rename after it fail.
 */
#include "engine/testing/memory_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {

std::string MemoryFiles::defaultResourceDir() {
  // A variable that is set but empty counts as unset and falls through to the build's folder.
  if (const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR"); dir && *dir) return dir;
#ifdef TOBBELKIN_DEFAULT_RESOURCE_DIR
  return TOBBELKIN_DEFAULT_RESOURCE_DIR;
#else
  return "res";
#endif
}

MemoryFiles::MemoryFiles() : MemoryFiles(defaultResourceDir()) {}
MemoryFiles::MemoryFiles(std::string resourceDir) : resourceDir_(std::move(resourceDir)) {}

std::optional<std::string> MemoryFiles::readResource(const std::string& path) {
  if (auto it = resources_.find(path); it != resources_.end()) return it->second;
  std::ifstream in(resourceDir_ + "/" + path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool MemoryFiles::resourceExists(const std::string& path) {
  if (resources_.count(path)) return true;
  return std::ifstream(resourceDir_ + "/" + path).good();
}

DocumentRead MemoryFiles::readDocument(const std::string& name, size_t maxBytes) {
  using Status = DocumentRead::Status;
  auto it = documents_.find(name);
  // Absence is tested before the switch, so with failReads_ on a missing name is still absent and
  // an existing one is unreadable. A document of exactly maxBytes is accepted.
  if (it == documents_.end()) return {Status::absent, {}, "No such file or directory"};
  if (failReads_) return {Status::unreadable, {}, "Permission denied"};
  if (it->second.size() > maxBytes)
    return {Status::unreadable, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
  return {Status::ok, it->second, {}};
}

FileResult MemoryFiles::writeDocument(const std::string& name, const std::string& bytes) {
  // A failed write leaves the earlier content in place and is not logged.
  if (failWrites_) return FileResult::failure("No space left on device");
  documents_[name] = bytes;
  written_.push_back(name);
  return FileResult::success();
}

FileResult MemoryFiles::renameDocument(const std::string& from, const std::string& to) {
  if (failRenames_) return FileResult::failure("Read-only file system");
  auto it = documents_.find(from);
  if (it == documents_.end()) return FileResult::failure("No such file or directory");
  // The old entry goes before the new one is set: the other order would delete the document when
  // both names are equal. An existing target is replaced.
  std::string bytes = std::move(it->second);
  documents_.erase(it);
  documents_[to] = std::move(bytes);
  return FileResult::success();
}

FileResult MemoryFiles::renameDocumentNoReplace(const std::string& from, const std::string& to) {
  // A taken target is reported first, even when renames are set to fail or the source is missing.
  if (documents_.count(to)) return FileResult::failure("File exists");
  return renameDocument(from, to);
}

FileResult MemoryFiles::removeDocument(const std::string& name) {
  if (documents_.erase(name) == 0) return FileResult::failure("No such file or directory");
  return FileResult::success();
}

std::vector<std::string> MemoryFiles::listDocuments(const std::string& folder) {
  // Only direct children are listed: for "saves", "saves/a" gives "a", while "saves/old/b" and
  // "saves2/c" are left out.
  const std::string prefix = folder + "/";
  std::vector<std::string> names;  // the map is in name order already
  for (const auto& [name, bytes] : documents_)
    if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos)
      names.push_back(name.substr(prefix.size()));
  return names;
}

}  // namespace engine::testing
