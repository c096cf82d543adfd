#include "engine/testing/memory_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {

std::string MemoryFiles::defaultResourceDir() {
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

std::optional<std::string> MemoryFiles::readDocument(const std::string& name) {
  auto it = documents_.find(name);
  if (it == documents_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFiles::writeDocument(const std::string& name, const std::string& bytes) {
  if (failWrites_) return false;
  documents_[name] = bytes;
  written_.push_back(name);
  return true;
}

bool MemoryFiles::renameDocument(const std::string& from, const std::string& to) {
  if (failRenames_) return false;
  auto it = documents_.find(from);
  if (it == documents_.end()) return false;
  std::string bytes = std::move(it->second);
  documents_.erase(it);
  documents_[to] = std::move(bytes);
  return true;
}

bool MemoryFiles::removeDocument(const std::string& name) {
  return documents_.erase(name) > 0;
}

}  // namespace engine::testing
