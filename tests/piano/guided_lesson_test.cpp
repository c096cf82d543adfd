/*
 * Checks the lesson rules and the balloon draw with no app running. A Lesson is built on a small
 * hand-made book, fed the names of pressed keys, and asked for its verdict, title, progress and
 * position. The free functions beneath it (folding, matching, stepping, the eyes' sequence) are
 * called directly, so a failure here points at a rule and not at the scene that uses it.
 */
#include "scenes/piano/guided_lesson.h"

#include <gtest/gtest.h>

#include "scenes/piano/balloons.h"

namespace tobbelkin::piano {
namespace {

// Positions count from 1. Entries 2 and 4 carry the flag that makes stepping pass them by, so the
// piano can teach 1 and 3.
std::vector<LessonSong> smallBook() {
  return {{false, "Uno", {"C2", "Eb3", "C#3"}},
          {true, "Solo gatos", {"C4"}},
          {false, "Tres", {"D#"}},
          {true, "Otra", {"E4"}}};
}

TEST(GuidedLesson, AChildsNotesFoldIntoTheKeyboardsTwoOctaves) {
  const std::pair<const char*, const char*> cases[] = {
      {"C2", "C2"}, {"B3", "B3"}, {"E4", "E3"}, {"F#4", "F#3"}, {"Bb4", "Bb3"}, {"G#2", "G#2"}};
  for (const auto& [played, taught] : cases) EXPECT_EQ(foldIntoKeyboard(played), taught) << played;
}

TEST(GuidedLesson, RightKeysMoveOnAndTheLastOneStartsOver) {
  const auto book = smallBook();
  Lesson lesson(book);
  EXPECT_EQ(lesson.title(), "1. Uno");
  EXPECT_EQ(lesson.progress(), "0/3");
  EXPECT_EQ(lesson.check("C3"), Verdict::wrong);  // the same letter an octave up is wrong
  EXPECT_EQ(lesson.check("C2"), Verdict::right);
  EXPECT_EQ(lesson.progress(), "1/3");
  EXPECT_EQ(lesson.check("D#3-Eb3"), Verdict::right);  // a flat name is on the black key
  EXPECT_EQ(lesson.check("C#3-Db3"), Verdict::finished);
  EXPECT_EQ(lesson.notaActual(), 1);
  EXPECT_EQ(lesson.progress(), "0/3");
}

TEST(GuidedLesson, SteppingSkipsKittyRoomSongsAndWraps) {
  const auto book = smallBook();
  Lesson lesson(book);
  lesson.next();
  EXPECT_EQ(lesson.position(), 3);  // jumps over entry 2
  EXPECT_EQ(lesson.title(), "3. Tres");
  lesson.next();
  EXPECT_EQ(lesson.position(), 1);  // passes 4 and wraps
  lesson.previous();
  EXPECT_EQ(lesson.position(), 3);
}

TEST(GuidedLesson, ABookWithoutPianoSongsKeepsItsPlace) {
  const std::vector<LessonSong> book = {{true, "a", {"C4"}}, {true, "b", {"D4"}}};
  EXPECT_EQ(stepSong(book, 1, +1), 1);
  EXPECT_EQ(stepSong(book, 2, -1), 2);
}

TEST(GuidedLesson, ANameWithoutOctaveMatchesBothOctavesAndEndsOnTheHigher) {
  const auto keys = keyboardLayout({});
  // Key 4 is D#2 and key 16 the same note twelve semitones up. The ascending order matters: the
  // guided scene's tests take back() to get the higher key.
  EXPECT_EQ(matchingKeys(keys, "D#"), (std::vector<int>{4, 16}));
  EXPECT_EQ(matchingKeys(keys, "Bb2"), (std::vector<int>{11}));
  EXPECT_EQ(matchingKeys(keys, "C3"), (std::vector<int>{13}));
  EXPECT_TRUE(matchingKeys(keys, "").empty());
  EXPECT_EQ(withoutOctave("C#3"), "C#");
  EXPECT_EQ(withoutOctave("D#"), "D#");
}

TEST(GuidedLesson, WrongKeysWorryTheEyesThreeStepsThenNothing) {
  std::string eyes = kEyesCalm;
  std::vector<std::string> seen;
  while (auto next = worriedEyes(eyes)) seen.push_back(eyes = *next);
  EXPECT_EQ(seen, (std::vector<std::string>{"ojos-hombre2", "ojos-hombre3", "ojos-hombre1"}));
}

TEST(Balloons, NeverTheLightBlueOfGAndPurpleTwiceAsOften) {
  int purple = 0, red = 0;
  for (int draw = 1; draw <= 7; ++draw) {
    // The stub answers the draw out of 7 with the loop's number and other draws with a + 1, a miss
    // that leaves the first picture. Draws 1 to 7 thus visit each tint slot once, which gives two
    // purples and one red.
    const BalloonLook look = pickBalloon([&](int a, int b) { return b == 7 ? draw : a + 1; });
    EXPECT_NE(look.tint, noteColour('G'));
    EXPECT_EQ(look.image, "assets/img/globos/globo1.png");
    purple += look.tint == noteColour('B');
    red += look.tint == noteColour('C');
  }
  EXPECT_EQ(purple, 2);
  EXPECT_EQ(red, 1);
  // Every picture draw that hits replaces the one before: the last hit wins.
  EXPECT_EQ(pickBalloon([](int a, int) { return a; }).image, "assets/img/globos/globo2.png");
}

}  // namespace
}  // namespace tobbelkin::piano
