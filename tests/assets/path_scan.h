// Finds the resource paths that the app's sources name: every string literal that is a
// whole picture, sound, font or string-table path, and every path declared for code that
// builds its paths at run time with a comment line such as
//   // asset-paths: assets/audio/cat{1..8}.mp3 locale/strings_{en,es}.json
// ({a..b} is a range of whole numbers, {x,y} a choice; several braces multiply).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tobbelkin::assets {

struct NamedPath {
  std::string path;   // relative to the resource folder
  std::string where;  // "file:line" of the literal or declaration
};

// Expands the braces of one declared pattern.
std::vector<std::string> expandBraces(const std::string& pattern);

// True for a literal that is a whole resource path: "assets/....png|jpg|mp3|ogg|wav|sheet",
// "fuente*.ttf" or "locale/*.json". Literals with a format placeholder are not paths.
bool isResourcePath(const std::string& literal);

// The named paths of one source text; `file` labels them.
std::vector<NamedPath> scanSource(const std::string& text, const std::string& file);

// The named paths of every C++ source below `root`, skipping the build, the tools, the
// tests and the test fakes (they name files that must not exist).
std::vector<NamedPath> scanTree(const std::filesystem::path& root);

}  // namespace tobbelkin::assets
