// Every file of the built resource folder is ours or named in THIRD-PARTY.md. "Ours" is
// what a generator listed in its manifest fragment, unless that generator reads something
// from outside the source tree (a font, the soundfont): its files need a notice too.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/resource_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The patterns in backticks of the first column of THIRD-PARTY.md's table.
std::vector<std::string> noticedPatterns() {
  std::vector<std::string> patterns;
  const std::regex quoted("`([^`]+)`");
  for (const std::string& line : linesOf(fs::path(TOBBELKIN_SOURCE_DIR) / "THIRD-PARTY.md")) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::string first = line.substr(1, line.find('|', 1) - 1);
    for (std::sregex_iterator m(first.begin(), first.end(), quoted), end; m != end; ++m)
      patterns.push_back((*m)[1]);
  }
  return patterns;
}

// Which generator made each file, from the manifest fragments.
std::map<std::string, std::string> makers(const fs::path& res) {
  std::map<std::string, std::string> maker;
  for (const auto& fragment : fs::directory_iterator(res / ".manifest"))
    if (fragment.path().extension() == ".txt")
      for (const std::string& path : linesOf(fragment.path()))
        maker[path] = fragment.path().stem().string();
  return maker;
}

TEST(Notices, EveryResourceIsOursOrNamedHere) {
  const fs::path res = tobbelkin::assets::resourceDir();
  const std::vector<std::string> patterns = noticedPatterns();
  ASSERT_FALSE(patterns.empty()) << "THIRD-PARTY.md names no files";
  const auto maker = makers(res);
  const auto elsewhereLines = linesOf(res / ".manifest/from-elsewhere.list");
  const std::set<std::string> fromElsewhere(elsewhereLines.begin(), elsewhereLines.end());
  ASSERT_TRUE(fromElsewhere.count("fonts")) << "the fonts come from Debian packages";
  auto noticed = [&](const std::string& path) {
    for (const std::string& p : patterns)
      if (fnmatch(p.c_str(), path.c_str(), FNM_PATHNAME) == 0) return true;
    return false;
  };
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(res)) {
    const std::string path = fs::relative(entry.path(), res).generic_string();
    if (!entry.is_regular_file() || path == "manifest.txt" || path.rfind(".manifest/", 0) == 0)
      continue;
    ++files;
    if (noticed(path)) continue;
    // A large picture's tiles belong with the picture they were made from.
    std::string made = path;
    if (entry.path().extension() == ".tiles") made = fs::path(path).replace_extension(".png");
    const auto it = maker.find(made);
    if (it == maker.end()) {
      ADD_FAILURE() << path << ": made by none of our generators";
      continue;
    }
    EXPECT_FALSE(fromElsewhere.count(it->second))
        << path << ": made by " << it->second
        << " from a file of elsewhere, and THIRD-PARTY.md does not name it";
  }
  EXPECT_GT(files, 100);
}

}  // namespace
