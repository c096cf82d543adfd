// The built resource folder the asset tests read: TOBBELKIN_RESOURCE_DIR as CTest sets it,
// else the build's own.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace tobbelkin::assets {

inline std::filesystem::path resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir && *dir ? std::filesystem::path(dir)
                     : std::filesystem::path(TOBBELKIN_DEFAULT_RESOURCE_DIR);
}

}  // namespace tobbelkin::assets
