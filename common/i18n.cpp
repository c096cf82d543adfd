/*
 * Builds one language's texts on top of the default texts and serves lookups from the result.
 * setLocale settles which code to ask for; buildStringTable reads both files through the injected
 * reader, decodes them and merges them. The default table is required, since it fills the gaps,
 * while a language file may be absent or damaged. A build without a table leaves the installed one
 * as it was, so lookups keep working after a failed switch.
 */
#include "common/i18n.h"

#include <algorithm>

#include "common/json_object.h"

namespace tobbelkin {
namespace {

constexpr const char* kDefaultTable = "locale/strings.json";

// A language code is a file-name part: only plain letters, digits, '-' and '_' may reach
// the file system, so a code from a tampered save file can never name another path.
bool isSafeCode(const std::string& code) {
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

constexpr const char* kDamaged = " is damaged (not a JSON object of texts)";

// The string entries of a JSON object; other values are skipped.
std::optional<std::map<std::string, std::string, std::less<>>> readTable(
    const std::optional<std::string>& content) {
  if (!content) return std::nullopt;
  const nlohmann::json object = parseJsonObject(*content);
  if (object.is_null()) return std::nullopt;
  std::map<std::string, std::string, std::less<>> table;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) table.emplace(key, value.get<std::string>());
  }
  return table;
}

}  // namespace

std::optional<std::string> StringTable::getString(std::string_view key) const {
  auto it = strings.find(key);
  if (it == strings.end()) return std::nullopt;
  return it->second;
}

StringTableBuild buildStringTable(std::string code, const std::string& deviceCode,
                                  const ReadResource& read, const LogLine& log) {
  // The word "default" stays in `requested` for the report, while the file lookup uses "en".
  const std::string requested = code.empty() ? deviceCode : code;
  std::string language = requested == "default" ? "en" : requested;

  const auto defaultContent = read(kDefaultTable);
  if (!defaultContent) log(std::string(kDefaultTable) + "\tfile not found");
  auto defaults = readTable(defaultContent);
  if (!defaults) {
    // A missing file was logged above, so this line is for one that was read but does not decode.
    if (defaultContent) log(kDefaultTable + std::string(kDamaged));
    return {};
  }

  const std::string fileName = "locale/strings_" + language + ".json";
  std::optional<std::string> content;
  if (isSafeCode(language)) content = read(fileName);
  if (!content) log(fileName + "\tfile not found");
  // A language file that is found but does not decode counts as empty.
  auto table = readTable(content);
  if (content && !table) log(fileName + kDamaged + ": the default texts are shown");
  auto strings = table.value_or(std::map<std::string, std::string, std::less<>>{});
  // merge() keeps the entry already present when both tables have a key, so the language's text
  // wins.
  strings.merge(*defaults);  // keys the language lacks come from the default table

  StringTableBuild build;
  // With strings_en.json present, "default" is reported as "en"; without it, as "default". A code
  // such as "xx" that has no file is still reported as "xx", though the texts are the default
  // ones.
  build.reportedCode = content ? language : requested;
  if (build.reportedCode.empty()) build.reportedCode = "default";
  build.table = StringTable{language, std::move(strings)};
  return build;
}

I18n::I18n(ReadResource read, std::function<std::string()> deviceLanguage, LogLine log)
    : read_(std::move(read)), deviceLanguage_(std::move(deviceLanguage)), log_(std::move(log)) {}

std::optional<std::string> I18n::setLocale(std::optional<std::string> code) {
  const LogLine once = [this](const std::string& line) {
    if (said_.insert(line).second) log_(line);
  };
  // The device is asked only when no code is given; an empty string passed as the code is not
  // replaced by the device's language and ends up reported as "default".
  auto build = buildStringTable(code.value_or(""), code ? "" : deviceLanguage_(), read_, once);
  if (!build.table) return std::nullopt;
  table_ = std::move(*build.table);
  language = build.reportedCode;
  return build.reportedCode;
}

std::string I18n::L(std::string_view key) const {
  return table_.getString(key).value_or(std::string(key));
}

LanguageFont fontForLanguage(std::string_view code) {
  struct Row {
    const char* code;
    const char* font;
    int offset;
  };
  static constexpr Row kRows[] = {
      {"ar", "fuente_ar.ttf", -17}, {"es", "fuente.ttf", 0},      {"fr", "fuente.ttf", 0},
      {"it", "fuente.ttf", 0},      {"pt", "fuente.ttf", 0},      {"ru", "fuente_ru.ttf", -16},
      {"zh", "fuente_zh.ttf", -6},  {"ko", "fuente_ko.ttf", -18}, {"ja", "fuente_ja.ttf", -18},
  };
  // The match is exact, so "en" itself, a regional code such as "es-MX" and anything else unlisted
  // take the fallback below.
  for (const Row& row : kRows) {
    if (code == row.code) return {row.code, row.font, row.offset};
  }
  return {"en", "fuente.ttf", 0};
}

}  // namespace tobbelkin
