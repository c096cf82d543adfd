// The real text shaper on the resource folder's fonts: right-to-left runs, line breaking,
// fitting, outlines and font fallback.
#include "engine/sdl/assets/text_shaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/assets/resource_dir.h"

namespace engine::sdl {
namespace {

std::string localised(const std::string& code, const std::string& key) {
  std::ifstream in(tobbelkin::assets::resourceDir() / "locale" / ("strings_" + code + ".json"));
  return nlohmann::json::parse(in).at(key).get<std::string>();
}

struct Shaper : ::testing::Test {
  std::vector<std::string> log;
  TextShaper shaper{tobbelkin::assets::resourceDir().string(),
                    [this](const std::string& m) { log.push_back(m); }};

  static TextStyle style(std::string text, const char* font, double size, double width = 0) {
    TextStyle s;
    s.text = std::move(text);
    s.font = font;
    s.fontSize = size;
    s.width = width;
    s.align = TextAlign::center;
    return s;
  }
};

// The Latin name inside an Arabic sentence reads left to right, as one run, and the
// sentence around it right to left.
TEST_F(Shaper, ALatinNameInsideArabicRunsLeftToRight) {
  for (const char* key : {"RATE_TEXT", "ExitConfirm"}) {
    const TextStyle s = style(localised("ar", key), "fuente_ar.ttf", 40);
    const size_t name = s.text.find("Tobbelkin");
    ASSERT_NE(name, std::string::npos) << key;
    for (size_t i = 0; i + 1 < std::string("Tobbelkin").size(); ++i) {
      EXPECT_LT(shaper.characterBox(s, name + i).xMin, shaper.characterBox(s, name + i + 1).xMin)
          << key << ": letter " << i;
    }
    // The sentence's first letter (Arabic) lies right of the name.
    EXPECT_GT(shaper.characterBox(s, 0).xMin, shaper.characterBox(s, name + 8).xMax) << key;
  }
}

// Japanese breaks between characters, and never puts closing punctuation at a line's
// start, at any width.
TEST_F(Shaper, JapaneseWrapsBetweenCharactersButNeverBeforeClosingPunctuation) {
  const std::string question = localised("ja", "RATE_TEXT");
  for (double width = 120; width <= 560; width += 8) {
    const TextStyle s = style(question, "fuente_ja.ttf", 38, width);
    const auto lines = shaper.lines(s);
    ASSERT_FALSE(lines.empty());
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_NE(lines[i].rfind("？", 0), 0u) << width << ": " << lines[i];
      EXPECT_NE(lines[i].rfind("。", 0), 0u) << width << ": " << lines[i];
      EXPECT_NE(lines[i].rfind("！", 0), 0u) << width << ": " << lines[i];
    }
    const TextLayout laid = shaper.layout(s);
    EXPECT_LE(laid.ink.xMax - laid.ink.xMin, width + 0.01) << width;
    // Wider than its one Latin word, the text wraps at its size.
    if (width >= 240) {
      EXPECT_EQ(laid.fontSize, 38) << width << ": it shrank to wrap";
    }
  }
}

// Chinese, Japanese and Korean lines break between words: at every width from narrow to
// wide, each of these words lies whole on one line (or the text shrinks to keep it so).
TEST_F(Shaper, CjkLinesBreakBetweenWordsOnly) {
  const struct {
    const char* language;
    const char* font;
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"ja", "fuente_ja.ttf", "おとなのかたへ：はち かける なな は いくつ？", {"はち", "かける", "なな"}},
      {"ja", "fuente_ja.ttf", "おとなのかたへ：きゅう たす さん は いくつ？", {"たす", "いくつ", "おとなのかたへ"}},
      {"ja", "fuente_ja.ttf", localised("ja", "DONT_ASK"), {"今後", "表示", "しない"}},
      {"ja", "fuente_ja.ttf", localised("ja", "Learn"), {"れんしゅう"}},
      {"zh", "fuente_zh.ttf", localised("zh", "RATE_TEXT"), {"我们", "喜欢"}},
      {"ko", "fuente_ko.ttf", localised("ko", "RATE_TEXT"), {"드세요?", "마음에"}},
      {"ko", "fuente_ko.ttf", localised("ko", "ExitMenu"), {"돌아갈까요?"}},
  };
  for (const auto& c : cases) {
    for (double width = 60; width <= 520; width += 10) {
      const TextStyle s = style(c.text, c.font, 38, width);
      const auto lines = shaper.lines(s);
      for (const std::string& word : c.words) {
        const bool whole = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
          return l.find(word) != std::string::npos;
        });
        std::string shown;
        for (const auto& l : lines) shown += "[" + l + "]";
        EXPECT_TRUE(whole) << c.language << " at " << width << ": \"" << word << "\" broken in "
                           << shown;
      }
    }
  }
}

// A box with a height makes the text as large as fits, up to the size asked for.
TEST_F(Shaper, AJapaneseQuestionInABoxFillsItOnSeveralLines) {
  TextStyle s = style(localised("ja", "RATE_TEXT"), "fuente_ja.ttf", 56 - 18, 550);
  s.height = 120;
  s.maxFontSize = 56;
  const TextLayout laid = shaper.layout(s);
  EXPECT_GE(laid.fontSize, 0.6 * 56) << "left at the offset size";
  EXPECT_GE(laid.lines, 2);
  EXPECT_LE(laid.size.height, 120.01);
}

TEST_F(Shaper, AWordWiderThanItsBoxShrinksInsteadOfBreaking) {
  TextStyle s = style("LANGUAGE", "fuente.ttf", 54, 150);
  const TextLayout laid = shaper.layout(s);
  EXPECT_LT(laid.fontSize, 54);
  EXPECT_EQ(laid.lines, 1);
  EXPECT_LE(laid.ink.xMax - laid.ink.xMin, 150.01);
  EXPECT_EQ(shaper.lines(s), std::vector<std::string>{"LANGUAGE"});
}

TEST_F(Shaper, JoinsArabicAndFallsBackToTheDefaultFontOnce) {
  const double one = shaper.layout(style("ب", "fuente_ar.ttf", 40)).size.width;
  const double four = shaper.layout(style("بببب", "fuente_ar.ttf", 40)).size.width;
  EXPECT_LT(four, 3 * one) << "behs did not join";
  EXPECT_EQ(shaper.layout(style("Hola", "fuente_xx.ttf", 40)),
            shaper.layout(style("Hola", "fuente.ttf", 40)));
  shaper.layout(style("Adiós", "fuente_xx.ttf", 40));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("fuente_xx.ttf"), std::string::npos);
}

// A character the text's font lacks comes from another font of the resource folder: the
// Latin font has no Han, yet the text is as wide as in the Chinese font.
TEST_F(Shaper, ACharacterMissingFromTheFontFallsBackToAnotherOfTheResourceFolder) {
  const double fallback = shaper.layout(style("你好", "fuente.ttf", 40)).size.width;
  const double own = shaper.layout(style("你好", "fuente_zh.ttf", 40)).size.width;
  EXPECT_GT(fallback, 60);
  EXPECT_NEAR(fallback, own, 10);
}

uint32_t pixelAt(const SDL_Surface& s, int x, int y) {
  return static_cast<const uint32_t*>(s.pixels)[y * (s.pitch / 4) + x];
}

// The outline is the glyphs' path stroked under the fill: across an "I" the fill lies
// in the middle, the outline colour at its edges, nothing outside.
TEST_F(Shaper, AnOutlineRingsTheFill) {
  TextStyle s = style("I", "fuente.ttf", 80);
  s.strokeWidth = 4;
  SurfacePtr surface = shaper.render(s, Color{1, 1, 1, 1}, Color{0, 0, 1, 1}, 1.0);
  ASSERT_TRUE(surface);
  const TextLayout laid = shaper.layout(s);
  const int y = int((laid.ink.yMin + laid.ink.yMax) / 2);
  const int mid = int((laid.ink.xMin + laid.ink.xMax) / 2);
  EXPECT_EQ(pixelAt(*surface, mid, y), 0xFFFFFFFFu);
  EXPECT_EQ(pixelAt(*surface, int(laid.ink.xMin) + 2, y), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(*surface, int(laid.ink.xMax) - 2, y), 0xFF0000FFu);
  EXPECT_EQ(pixelAt(*surface, 0, 0) >> 24, 0u);
  // At twice the scale the picture is twice as large: the lines do not change.
  SurfacePtr twice = shaper.render(s, Color{1, 1, 1, 1}, Color{0, 0, 1, 1}, 2.0);
  EXPECT_NEAR(twice->w, 2 * surface->w, 1);
  EXPECT_NEAR(twice->h, 2 * surface->h, 1);
}

}  // namespace
}  // namespace engine::sdl
