/*
 * Checks where the 24 keys lie and which of them a touch finds. keyboardLayout() turns a visible
 * area into key rectangles, and the parametrised tests run on each area in kScreens, so the
 * spacing rules must hold from 4:3 to 2.2:1. keyAt() is then asked about points in that same
 * layout. The names and numbers do not depend on the screen, so their test uses a default area.
 */
#include "scenes/piano/keyboard_layout.h"

#include <gtest/gtest.h>

namespace tobbelkin::piano {
namespace {

// Visible areas from a 4:3 screen (taller than the content) to a 2.2:1 one.
const VisibleArea kScreens[] = {
    {0, 720, -30, 510},   // 4:3
    {0, 720, 0, 480},     // 3:2, the content itself
    {-120, 840, 0, 480},  // 2:1
    {-168, 888, 0, 480},  // 2.2:1
};

class KeyboardOnScreen : public ::testing::TestWithParam<VisibleArea> {};

TEST_P(KeyboardOnScreen, WhiteKeysSpanTheVisibleWidth) {
  const VisibleArea area = GetParam();
  const auto keys = keyboardLayout(area);
  ASSERT_EQ(keys.size(), 24u);
  std::vector<KeySpec> white;
  for (const auto& key : keys)
    if (!key.negra) white.push_back(key);
  ASSERT_EQ(white.size(), 14u);
  // On the 720-wide area the white keys run from 22 to 700. The 13 gaps of 2 take 26 of those 678,
  // which leaves about 46.6 for a key.
  EXPECT_NEAR(white.front().left(), area.left + 22, 1e-9);
  EXPECT_NEAR(white.back().right(), area.right - 20, 1e-9);
  for (size_t i = 1; i < white.size(); ++i)
    EXPECT_NEAR(white[i].left() - white[i - 1].right(), 2, 1e-9);
  for (const auto& key : white) {
    EXPECT_DOUBLE_EQ(key.y, area.bottom - 80);
    EXPECT_DOUBLE_EQ(key.height, 150);
  }
}

TEST_P(KeyboardOnScreen, BlackKeysSitOnTheEdgeOfTheWhiteKeyToTheirRight) {
  const auto keys = keyboardLayout(GetParam());
  const KeySpec* previousBlack = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].negra) continue;
    const KeySpec& black = keys[i];
    // Reading i + 1 is within range because the list ends on B3, a white key.
    const KeySpec& whiteRight = keys[i + 1];
    ASSERT_FALSE(whiteRight.negra);
    EXPECT_DOUBLE_EQ(black.x, whiteRight.left());
    EXPECT_DOUBLE_EQ(black.y, GetParam().bottom - 121);
    EXPECT_LT(black.width, whiteRight.width);
    if (previousBlack) {
      EXPECT_LT(previousBlack->right(), black.left());
    }
    previousBlack = &black;
  }
}

TEST_P(KeyboardOnScreen, ATouchOnABlackKeyNeverFindsTheWhiteKeyBeneath) {
  const auto keys = keyboardLayout(GetParam());
  for (const auto& key : keys) {
    if (!key.negra) continue;
    // Both points also lie inside a white key, one to the left of the shared edge and one to the
    // right, so the lookup must prefer the black key over either neighbour.
    EXPECT_EQ(keyAt(keys, key.left() + 1, key.y), key.numero);
    EXPECT_EQ(keyAt(keys, key.right() - 1, key.bottom() - 1), key.numero);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardOnScreen, ::testing::ValuesIn(kScreens));

TEST(Keyboard, NamesRunInSemitoneOrderWithBothNamesOnBlackKeys) {
  const auto keys = keyboardLayout({});
  const std::vector<std::string> expected = {
      "C2",      "C#2-Db2", "D2",      "D#2-Eb2", "E2",      "F2",      "F#2-Gb2", "G2",
      "G#2-Ab2", "A2",      "A#2-Bb2", "B2",      "C3",      "C#3-Db3", "D3",      "D#3-Eb3",
      "E3",      "F3",      "F#3-Gb3", "G3",      "G#3-Ab3", "A3",      "A#3-Bb3", "B3"};
  std::vector<int> blackNumbers;
  for (const auto& key : keys) {
    EXPECT_EQ(key.nota, expected[key.numero - 1]);
    if (key.negra) blackNumbers.push_back(key.numero);
  }
  EXPECT_EQ(blackNumbers, (std::vector<int>{2, 4, 7, 9, 11, 14, 16, 19, 21, 23}));
}

}  // namespace
}  // namespace tobbelkin::piano
