// Building string tables from the locale files, and the font table.
#include "common/i18n.h"

#include <gtest/gtest.h>

#include <map>

namespace tobbelkin {
namespace {

// Stands in for the resource files and the log, so that string tables can be built from known
// texts and each read and log line checked afterwards. The StringTable tests call
// buildStringTable() directly through build(); the I18n tests pass the same reader and logger to
// the class that keeps the current table. The rule behind most cases is that the default table
// must be readable, while a missing or damaged language file only costs its translations. The last
// test covers the separate choice of font.
struct FakeLocale {
  // French lacks "Only", "xx" is present but no JSON, and "en", "de" and "es" have no file, so
  // gaps, damage and absence can each be tried.
  std::map<std::string, std::string> files{
      {"locale/strings.json", R"({"Loading":"Loading","Only":"default only","Exit":"Exit"})"},
      {"locale/strings_fr.json", R"({"Loading":"Chargement","Exit":"Quitter"})"},
      {"locale/strings_xx.json", "this is not json"},
  };
  std::vector<std::string> log;
  // Paths in the order they were asked for, noted whether or not the file exists.
  std::vector<std::string> reads;

  ReadResource reader() {
    // The function refers back to this object, which must outlive it. It looks into files at each
    // call, so a test may still change them before it builds.
    return [this](const std::string& path) -> std::optional<std::string> {
      reads.push_back(path);
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
  LogLine logger() {
    return [this](const std::string& line) { log.push_back(line); };
  }
  StringTableBuild build(const std::string& code, const std::string& device = "en") {
    return buildStringTable(code, device, reader(), logger());
  }
};

TEST(StringTable, TheLanguageWinsAndTheDefaultFillsTheGaps) {
  FakeLocale locale;
  const auto build = locale.build("fr");
  ASSERT_TRUE(build.table);
  EXPECT_EQ(build.reportedCode, "fr");
  EXPECT_EQ(build.table->getString("Loading"), "Chargement");
  EXPECT_EQ(build.table->getString("Only"), "default only");
  // An unknown key yields no text here; falling back to the key itself is the work of I18n::L().
  EXPECT_FALSE(build.table->getString("Nothing"));
  EXPECT_TRUE(locale.log.empty());
}

TEST(StringTable, AMissingLanguageFileIsLoggedAndTheDefaultTableServes) {
  FakeLocale locale;
  const auto build = locale.build("", "de");  // the device's language
  ASSERT_TRUE(build.table);
  EXPECT_EQ(build.reportedCode, "de");
  EXPECT_EQ(build.table->getString("Loading"), "Loading");
  EXPECT_EQ(locale.log, std::vector<std::string>{"locale/strings_de.json\tfile not found"});
}

// A code given outright wins over the device's. "default" is reported as "en" only if the English
// file can be read.
TEST(StringTable, ReportedCodes) {
  struct Case {
    std::string code, device, reported;
  };
  const Case cases[] = {
      {"default", "fr", "default"},  // builds "en", which has no file here
      {"", "", "default"},
      {"fr", "ja", "fr"},
      {"xx", "en", "xx"},  // found but undecodable: empty, reported as read
  };
  for (const Case& c : cases) {
    FakeLocale locale;
    EXPECT_EQ(locale.build(c.code, c.device).reportedCode, c.reported) << c.code;
  }
  FakeLocale locale;
  // An empty object is enough: the file counts as read though it translates nothing.
  locale.files["locale/strings_en.json"] = "{}";
  EXPECT_EQ(locale.build("default").reportedCode, "en");
}

// A broken language file counts as empty, and says so: otherwise a damaged Japanese table
// would show English with no word why.
TEST(StringTable, AnUndecodableLanguageFileCountsAsEmptyAndIsLogged) {
  FakeLocale locale;
  const auto build = locale.build("xx");
  ASSERT_TRUE(build.table);
  EXPECT_EQ(build.table->getString("Exit"), "Exit");
  EXPECT_EQ(locale.log, std::vector<std::string>{"locale/strings_xx.json is damaged (not a JSON "
                                                 "object of texts): the default texts are shown"});
}

TEST(StringTable, WithoutTheDefaultTableNothingIsBuilt) {
  FakeLocale missing;
  missing.files.erase("locale/strings.json");
  EXPECT_FALSE(missing.build("fr").table);
  // The default file's complaint comes first in the log.
  EXPECT_EQ(missing.log.front(), "locale/strings.json\tfile not found");

  FakeLocale broken;
  // Valid JSON, but an array: decoding alone is not enough, the top level must be an object.
  broken.files["locale/strings.json"] = "[\"not an object\"]";
  EXPECT_FALSE(broken.build("fr").table);
  EXPECT_EQ(broken.log,
            std::vector<std::string>{"locale/strings.json is damaged (not a JSON object of texts)"});
}

TEST(StringTable, CodesThatAreNotPlainNamesNeverReachTheFileSystem) {
  // The explicit length of 4 keeps the zero byte and the "x" in the last code; without it the
  // string would end at "fr", which is a plain name.
  for (const std::string& code :
       std::vector<std::string>{"../../etc/passwd", "fr/../fr", "a b", std::string("fr\0x", 4)}) {
    FakeLocale locale;
    const auto build = locale.build(code);
    ASSERT_TRUE(build.table);
    // Only the default file was asked for, so no path was ever made from the code.
    EXPECT_EQ(locale.reads, std::vector<std::string>{"locale/strings.json"}) << code;
  }
}

// The language is looked up twice at launch (the device's, then the chosen one): a file
// that is missing or damaged is said once all the same.
TEST(I18n, AFileMissingOrDamagedIsSaidOnce) {
  FakeLocale locale;
  I18n i18n(
      locale.reader(), [] { return std::string("en"); }, locale.logger());
  // Without an argument the device's "en" is used, so this and the next call miss the same file,
  // and the two "xx" calls meet the same damage: four calls, two log lines.
  i18n.setLocale();
  i18n.setLocale("en");
  i18n.setLocale("xx");
  i18n.setLocale("xx");
  EXPECT_EQ(locale.log, (std::vector<std::string>{
                            "locale/strings_en.json\tfile not found",
                            "locale/strings_xx.json is damaged (not a JSON object of texts): the "
                            "default texts are shown"}));
}

TEST(I18n, LReturnsTheKeyForUnknownKeys) {
  FakeLocale locale;
  I18n i18n(
      locale.reader(), [] { return std::string("fr"); }, locale.logger());
  EXPECT_EQ(i18n.setLocale(), "fr");
  EXPECT_EQ(i18n.language, "fr");
  EXPECT_EQ(i18n.L("Loading"), "Chargement");
  EXPECT_EQ(i18n.L("Ya traducido"), "Ya traducido");
  // "es" has no file, so the default text returns; nothing of the French table may stay behind.
  EXPECT_EQ(i18n.setLocale("es"), "es");
  EXPECT_EQ(i18n.L("Loading"), "Loading");
}

// The code is compared whole: "pt-BR" does not count as "pt" and gets the "en" row, as do "de" and
// the empty code. The offset is added to nominal text sizes.
TEST(Fonts, EachLanguageHasItsFontAndOffset) {
  struct Case {
    const char* code;
    const char* table;
    const char* font;
    int offset;
  };
  const Case cases[] = {
      {"ar", "ar", "fuente_ar.ttf", -17}, {"es", "es", "fuente.ttf", 0},
      {"fr", "fr", "fuente.ttf", 0},      {"it", "it", "fuente.ttf", 0},
      {"pt", "pt", "fuente.ttf", 0},      {"ru", "ru", "fuente_ru.ttf", -16},
      {"zh", "zh", "fuente_zh.ttf", -6},  {"ko", "ko", "fuente_ko.ttf", -18},
      {"ja", "ja", "fuente_ja.ttf", -18}, {"en", "en", "fuente.ttf", 0},
      {"de", "en", "fuente.ttf", 0},      {"pt-BR", "en", "fuente.ttf", 0},
      {"", "en", "fuente.ttf", 0},
  };
  for (const Case& c : cases) {
    const LanguageFont font = fontForLanguage(c.code);
    EXPECT_EQ(font.table, c.table) << c.code;
    EXPECT_EQ(font.font_file, c.font) << c.code;
    EXPECT_EQ(font.font_size_offset, c.offset) << c.code;
  }
}

}  // namespace
}  // namespace tobbelkin
