// Every picture, sound, font and string table that the app's code names must exist in the
// built resource folder: a missing one shows as an empty image or a silent touch.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/assets/path_scan.h"
#include "tests/assets/resource_dir.h"

namespace fs = std::filesystem;

namespace tobbelkin::assets {
namespace {

TEST(AssetPaths, EveryPathTheCodeNamesIsBuilt) {
  const fs::path resources = resourceDir();
  ASSERT_TRUE(fs::is_directory(resources))
      << "no resource folder at " << resources << ": build the `assets` target first";
  std::map<std::string, std::string> missing;  // path -> first place naming it
  for (const NamedPath& named : scanTree(TOBBELKIN_SOURCE_DIR)) {
    if (!fs::exists(resources / named.path)) missing.emplace(named.path, named.where);
  }
  std::ostringstream report;
  for (const auto& [path, where] : missing)
    report << "\n  " << path << "  (named in " << where << ")";
  EXPECT_TRUE(missing.empty()) << missing.size() << " path(s) missing from " << resources << ":"
                               << report.str();
}

}  // namespace
}  // namespace tobbelkin::assets
