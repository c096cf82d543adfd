// Localised strings: the string table of one language, merged over the default table
// "locale/strings.json", and the lookup `L`.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin {

// Reads a resource file (a path relative to the resource folder); nothing when missing.
using ReadResource = std::function<std::optional<std::string>(const std::string& path)>;
using LogLine = std::function<void(const std::string&)>;

inline constexpr const char* kDefaultLocaleMissing =
    "The default locale/strings.json file must be provided.";

// The loader object of a language.
struct StringTable {
  std::string language;  // the code it was built for
  std::map<std::string, std::string, std::less<>> strings;

  std::optional<std::string> getString(std::string_view key) const;
};

struct StringTableBuild {
  std::optional<StringTable> table;  // empty when the default table is missing or broken
  std::string reportedCode;          // the code as the loader reports it
};

// Builds the table for `code` (the device's code when empty; "default" builds "en").
// Codes that are not plain letters, digits, '-' or '_' never reach the file system: they
// count as a language without a file. A file missing or damaged is logged by name (a
// damaged language file counts as empty).
StringTableBuild buildStringTable(std::string code, const std::string& deviceCode,
                                  const ReadResource& read, const LogLine& log);

// The module `i18n`: the current table and the code of the last setLocale.
class I18n {
 public:
  I18n(ReadResource read, std::function<std::string()> deviceLanguage, LogLine log);

  std::string language;  // the code reported by the last setLocale

  // Installs the table of `code` (the device's language when nothing is given) and returns
  // the reported code. Nothing when the default table is missing: start-up cannot go on.
  std::optional<std::string> setLocale(std::optional<std::string> code = std::nullopt);

  // The text of `key`, or the key itself when no table has it.
  std::string L(std::string_view key) const;
  const StringTable& table() const { return table_; }

 private:
  ReadResource read_;
  std::function<std::string()> deviceLanguage_;
  LogLine log_;
  std::set<std::string> said_;  // each file's line once for the run
  StringTable table_;
};

// The font and size offset of an interface language, and the table it loads.
struct LanguageFont {
  std::string table;  // the language code whose table is loaded ("en" for unknown codes)
  std::string font_file;
  int font_size_offset = 0;
};
LanguageFont fontForLanguage(std::string_view code);

// The ten interface languages, in the order of the language pop-up.
inline constexpr const char* kLanguageCodes[] = {"ar", "en", "es", "fr", "it",
                                                 "ja", "ko", "pt", "ru", "zh"};

}  // namespace tobbelkin
