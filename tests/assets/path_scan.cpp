/*
 * Turns source text into a list of resource paths, each with the file and line that names it.
 * scanTree walks the folders and hands each source file's text to scanSource, which reads it line
 * by line. A declaration's patterns go through expandBraces and are taken as they come, while
 * string literals are kept only if isResourcePath accepts them. A path named twice is listed
 * twice.
 */
#include "tests/assets/path_scan.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace tobbelkin::assets {

namespace {

const std::regex& resourcePathPattern() {
  // A format string fails because % is in none of the character sets; # and + are allowed for
  // sound names such as 26-C#-Db4.mp3.
  static const std::regex pattern(
      R"((assets/[A-Za-z0-9_./#+-]+\.(png|jpg|mp3|ogg|wav|sheet))|(fuente[A-Za-z0-9_]*\.ttf)|(locale/[A-Za-z0-9_-]+\.json))");
  return pattern;
}

// The alternatives of one brace body: "1..3" -> 1 2 3, "a,b" -> a b.
std::vector<std::string> braceChoices(const std::string& body) {
  static const std::regex range(R"((-?\d+)\.\.(-?\d+))");
  std::smatch match;
  std::vector<std::string> choices;
  if (std::regex_match(body, match, range)) {
    const int from = std::stoi(match[1]), to = std::stoi(match[2]);
    const int step = from <= to ? 1 : -1;
    // Ending on equality lets one loop count up or down, and gives a single choice for 5..5.
    for (int i = from;; i += step) {
      choices.push_back(std::to_string(i));
      if (i == to) break;
    }
    return choices;
  }
  std::string choice;
  std::istringstream parts(body);
  while (std::getline(parts, choice, ',')) choices.push_back(choice);
  // getline gives no empty piece after a final comma, so "a," would lose its second choice. An
  // empty first choice, as in ",_ar", needs no such help.
  if (!body.empty() && body.back() == ',') choices.emplace_back();
  return choices;
}

bool skippedFolder(const fs::path& relative) {
  static const std::set<std::string> skipped = {".git", "build", "tools", "tests",   "bench",
                                                "fuzz", "art",   "docs",  "testing", ".cache"};
  return skipped.count(relative.filename().string()) > 0;
}

bool isSourceFile(const fs::path& path) {
  static const std::set<std::string> extensions = {".cpp", ".cc", ".h", ".hpp", ".inc"};
  return extensions.count(path.extension().string()) > 0;
}

}  // namespace

// Expands the first brace pair and leaves the rest to the recursion: in {a,b}{1..2} the tail gives
// 1 and 2, and each is joined to a and b. A brace that is never closed stays as plain text.
std::vector<std::string> expandBraces(const std::string& pattern) {
  const size_t open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  const size_t close = pattern.find('}', open);
  if (close == std::string::npos) return {pattern};
  const std::string head = pattern.substr(0, open);
  const std::string body = pattern.substr(open + 1, close - open - 1);
  std::vector<std::string> expanded;
  for (const std::string& tail : expandBraces(pattern.substr(close + 1))) {
    for (const std::string& choice : braceChoices(body)) expanded.push_back(head + choice + tail);
  }
  // The order is that of strings, not numbers: a{9..10} gives a10 before a9.
  std::sort(expanded.begin(), expanded.end());
  return expanded;
}

bool isResourcePath(const std::string& literal) {
  return std::regex_match(literal, resourcePathPattern());
}

std::vector<NamedPath> scanSource(const std::string& text, const std::string& file) {
  // A backslash is taken together with the character after it, so an escaped quote does not end
  // the literal.
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  static const std::regex declaration(R"(//\s*asset-paths:(.*))");
  std::vector<NamedPath> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = file + ":" + std::to_string(number);
    std::smatch match;
    if (line.find("asset-paths:") != std::string::npos &&
        std::regex_search(line, match, declaration)) {
      std::istringstream patterns(match[1].str());
      std::string pattern;
      while (patterns >> pattern) {
        for (std::string path : expandBraces(pattern)) found.push_back({std::move(path), where});
      }
      continue;
    }
    // std::regex is slow: only lines that can hold a resource path are searched
    const bool candidate = line.find("assets/") != std::string::npos ||
                           line.find("fuente") != std::string::npos ||
                           line.find("locale/") != std::string::npos;
    // These beginnings must cover every alternative of resourcePathPattern, or a new kind of path
    // would never reach the regex.
    if (!candidate) continue;
    for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
      std::string value = (*it)[1].str();
      if (isResourcePath(value)) found.push_back({std::move(value), where});
    }
  }
  return found;
}

std::vector<NamedPath> scanTree(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && skippedFolder(it->path())) {
      // Must happen before ++it, which would otherwise step into the folder.
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && isSourceFile(it->path())) {
      files.push_back(it->path());
    }
  }
  // Directory order is unspecified; sorting keeps the result the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<NamedPath> found;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto named = scanSource(text.str(), fs::relative(file, root).generic_string());
    found.insert(found.end(), named.begin(), named.end());
  }
  return found;
}

}  // namespace tobbelkin::assets
