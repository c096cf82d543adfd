// Arbitrary locale files and language codes: building the string table never crashes or
// hangs, and every lookup answers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/i18n.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobbelkin;
  // Layout: code \n default table \0 language table.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string code = input.substr(0, std::min(newline, input.size()));
  const std::string rest = newline == std::string::npos ? "" : input.substr(newline + 1);
  const size_t nul = rest.find('\0');
  const std::string defaults = rest.substr(0, std::min(nul, rest.size()));
  const std::string language = nul == std::string::npos ? "" : rest.substr(nul + 1);

  const ReadResource read = [&](const std::string& path) -> std::optional<std::string> {
    if (path == "locale/strings.json") return defaults;
    if (path.rfind("locale/strings_", 0) == 0) return language;
    std::abort();  // nothing else may ever be read
  };
  I18n i18n(
      read, [&] { return code; }, [](const std::string&) {});
  if (!i18n.setLocale()) return 0;  // no default table: start-up stops, as it must
  for (const auto& [key, text] : i18n.table().strings) {
    if (i18n.L(key) != text) std::abort();
  }
  (void)i18n.L(code);
  (void)fontForLanguage(code);
  return 0;
}
