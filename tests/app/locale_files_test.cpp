// The shipped locale files: every key the code uses has a text in all eleven files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "common/i18n.h"
#include "common/json_object.h"

namespace tobbelkin {
namespace {

namespace fs = std::filesystem;

// Reads the real locale files from the source tree, whose root is set by the build, and compares
// their keys in two directions. The keys wanted are those found as literals in the code together
// with a fixed list; each must have a non-empty text in every file. In return, a language file may
// hold no key that the default table lacks.
const fs::path kSource = TOBBELKIN_SOURCE_DIR;

std::string readFile(const fs::path& path) {
  // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keys that the app's scenes and dialogs name, whether or not their scene is built yet.
const std::set<std::string> kQuotedKeys = {
    "Loading",    "ExitMenu",  "ExitConfirm", "Exit",          "RATE_TEXT",     "Give 5 Stars",
    "DONT_ASK",   "Not now",   "Plinkaloo",   "Learn",         "GAMES",         "Kitty Room",
    "MAGIC TOWN", "GALAXY",    "LANGUAGE",    "MUSIC",         "PIANO MODE",    "CAT MODE",
    "SHARP MODE", "DEEP MODE", "TRY THIS",    "Change Melody", "CONNECT_STARS",
};

// Every literal key the code looks up: L("...") and alerta("...").
std::set<std::string> keysUsedInCode() {
  std::set<std::string> keys;
  // Group 1 is the key, with escaped characters stepped over so that \" does not end it. The \b
  // keeps out longer names that end in L, while ctx.L("...") matches. A key held in a variable is
  // not found.
  const std::regex call(R"re(\b(?:L|alerta)\("((?:[^"\\]|\\.)*)"\))re");
  for (const char* dir : {"app", "common", "scenes"}) {
    // The iterator throws for a folder that does not exist, so such a folder is skipped.
    if (!fs::exists(kSource / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = readFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        keys.insert((*it)[1].str());
      }
    }
  }
  return keys;
}

std::vector<fs::path> localeFiles() {
  std::vector<fs::path> files{kSource / "locale/strings.json"};
  for (const char* code : kLanguageCodes) {
    files.push_back(kSource / "locale" / (std::string("strings_") + code + ".json"));
  }
  return files;
}

TEST(LocaleFiles, EveryKeyHasATextInEveryFile) {
  std::set<std::string> keys = keysUsedInCode();
  keys.insert(kQuotedKeys.begin(), kQuotedKeys.end());
  for (const fs::path& file : localeFiles()) {
    // A missing or unreadable file ends the test, whereas missing texts are gathered, so one run
    // lists them all.
    ASSERT_TRUE(fs::exists(file)) << file;
    const nlohmann::json table = parseJsonObject(readFile(file));
    ASSERT_TRUE(table.is_object()) << file << " is not a JSON object";
    for (const std::string& key : keys) {
      auto it = table.find(key);
      // The end check must come first, as the iterator may be used only if the key was found.
      EXPECT_TRUE(it != table.end() && it->is_string() && !it->get<std::string>().empty())
          << file.filename() << " lacks \"" << key << "\"";
    }
  }
}

TEST(LocaleFiles, LanguageFilesHoldNoKeyTheDefaultTableLacks) {
  const nlohmann::json defaults = parseJsonObject(readFile(kSource / "locale/strings.json"));
  for (const fs::path& file : localeFiles()) {
    const nlohmann::json table = parseJsonObject(readFile(file));
    for (const auto& [key, value] : table.items()) {
      EXPECT_TRUE(defaults.contains(key)) << file.filename() << ": unknown key \"" << key << "\"";
    }
  }
}

}  // namespace
}  // namespace tobbelkin
