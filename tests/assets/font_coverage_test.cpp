// Every text of every interface language can be drawn with that language's font: a
// missing glyph shows as an empty box (the Latin app name inside an Arabic sentence, say).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/i18n.h"
#include "tests/assets/resource_dir.h"

namespace fs = std::filesystem;

namespace tobbelkin::assets {
namespace {

std::optional<std::string> readResource(const std::string& path) {
  std::ifstream in(resourceDir() / path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code points of a UTF-8 text (the tables are valid UTF-8: the JSON reader checks).
std::set<char32_t> codePoints(const std::string& text) {
  std::set<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    }
    points.insert(point);
    i += length;
  }
  return points;
}

// The control and joining characters that a shaper consumes without a glyph of their own.
bool needsGlyph(char32_t point) {
  const bool isolate = point >= 0x2066 && point <= 0x2069;  // a left-to-right name in Arabic
  return point > 0x20 && point != 0x200c && point != 0x200d && point != 0x200e && point != 0x200f &&
         point != 0x061c && !isolate;
}

class FontCoverage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library_), 0); }
  void TearDown() override { FT_Done_FreeType(library_); }
  FT_Library library_ = nullptr;
};

TEST_F(FontCoverage, EveryLanguageFontHasEveryCharacterOfItsTexts) {
  std::vector<std::string> codes = {"en"};
  for (const auto& entry : fs::directory_iterator(resourceDir() / "locale")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("strings_") && name.ends_with(".json")) {
      codes.push_back(name.substr(8, name.size() - 13));
    }
  }
  ASSERT_GT(codes.size(), 1u) << "no string tables in " << resourceDir() / "locale";
  for (const std::string& code : codes) {
    const StringTableBuild build = buildStringTable(code, "en", readResource, [](auto&) {});
    ASSERT_TRUE(build.table) << "no string table for " << code;
    const std::string font = fontForLanguage(code).font_file;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library_, (resourceDir() / font).c_str(), 0, &face), 0) << font;
    std::string text;
    for (const auto& [key, value] : build.table->strings) text += value;
    std::ostringstream missing;
    for (char32_t point : codePoints(text)) {
      if (needsGlyph(point) && FT_Get_Char_Index(face, point) == 0) {
        missing << " U+" << std::hex << std::uppercase << static_cast<uint32_t>(point);
      }
    }
    FT_Done_Face(face);
    EXPECT_EQ(missing.str(), "") << font << " lacks characters of the " << code << " texts";
  }
}

}  // namespace
}  // namespace tobbelkin::assets
