/*
 * Checks how a note's name becomes the picture, eyes and height of a staff head, and how
 * StaffCursor turns key times into head positions and slides. The name tests follow one chain: the
 * sounded name gives the head's name, whose letter, together with the octave flag, picks the
 * height and the ledger picture. The cursor tests pass in their own millisecond times, so no app
 * or clock is needed. A cursor remembers earlier calls to place, so the order and spacing of those
 * calls decide each result.
 */
#include "scenes/piano/staff_layout.h"

#include <gtest/gtest.h>

namespace tobbelkin::piano {
namespace {

TEST(StaffNames, RaisedOctaveSoundsOneOctaveUpAndDrawsWhereTheUnraisedNoteStands) {
  struct Case {
    std::string nota, sounded;
  };
  // The last two names carry both spellings of a black key, and raising must change the octave in
  // each half.
  const Case cases[] = {{"C2", "C3"}, {"B3", "B4"}, {"C#2-Db2", "C#3-Db3"}, {"A#3-Bb3", "A#4-Bb4"}};
  for (const auto& c : cases) {
    EXPECT_EQ(soundedName(c.nota, true), c.sounded);
    EXPECT_EQ(soundedName(c.nota, false), c.nota);
    EXPECT_EQ(isUpperOctave(c.sounded, true), isUpperOctave(c.nota, false)) << c.nota;
    const std::string raised = headName(c.sounded), plain = headName(c.nota);
    // Both sides must agree: C2 raised sounds as C3 but rests at low C's height.
    EXPECT_EQ(restingHeight(noteLetter(raised), isUpperOctave(c.sounded, true)),
              restingHeight(noteLetter(plain), isUpperOctave(c.nota, false)));
  }
}

TEST(StaffNames, ASharpStandsAtItsNaturalWithTheSharpEyes) {
  EXPECT_EQ(headName("C#3-Db3"), "C#3");
  EXPECT_EQ(noteLetter("C#3"), 'C');
  EXPECT_EQ(restingHeight('C', true), 123);
  EXPECT_EQ(eyesImage("C#3"), "assets/img/piano/cat_face3.png");
  EXPECT_EQ(eyesImage("C3"), "assets/img/piano/cat_face2.png");
}

// Low C and high A have a ledger line through them and high B stands above one. High C and low B
// lie inside the staff, so the letter alone cannot choose the picture.
TEST(StaffNames, LedgerLinesOnlyWhereTheNoteLeavesTheStaff) {
  EXPECT_EQ(faceImage('C', false), "assets/img/piano/cat_face1-.png");
  EXPECT_EQ(faceImage('A', true), "assets/img/piano/cat_face1-.png");
  EXPECT_EQ(faceImage('B', true), "assets/img/piano/cat_face1_.png");
  EXPECT_EQ(faceImage('C', true), "assets/img/piano/cat_face1.png");
  EXPECT_EQ(faceImage('B', false), "assets/img/piano/cat_face1.png");
}

TEST(StaffNames, HeadsRestOnLinesAndInSpaces) {
  // On a line: the line's y - 5; in the space above a line: y - 19.
  EXPECT_EQ(restingHeight('E', false), kStaffLineY[0] - 5);
  EXPECT_EQ(restingHeight('F', false), kStaffLineY[0] - 19);
  EXPECT_EQ(restingHeight('F', true), kStaffLineY[4] - 5);
  EXPECT_EQ(restingHeight('A', true), kLedgerAboveY - 5);
  EXPECT_EQ(restingHeight('C', false), kLedgerBelowY - 5);
}

class StaffCursorTest : public ::testing::Test {
 protected:
  VisibleArea area{0, 720, 0, 480};
  StaffCursor cursor{area};
};

TEST_F(StaffCursorTest, KeysWithin26MsFormAChordAndTheNextStepsOn) {
  EXPECT_DOUBLE_EQ(cursor.place(1000).x, cursor.clefX() + 80);
  EXPECT_DOUBLE_EQ(cursor.place(1026).x, cursor.clefX() + 80);
  // The window runs from the chord's first key: 1030 is 4 ms after the last key but 30 after the
  // first, so it steps on.
  EXPECT_DOUBLE_EQ(cursor.place(1030).x, cursor.clefX() + 120);
  EXPECT_DOUBLE_EQ(cursor.place(1040).x, cursor.clefX() + 120);
}

TEST_F(StaffCursorTest, SlidesOnlyOnceTheLatestHeadPassesTheRightMargin) {
  // Heads at 146, 186 ... a head passes R - 60 = 660 after 13 steps.
  int64_t now = 0;
  int slides = 0;
  int firstSlideAt = 0;
  for (int i = 1; i <= 40; ++i) {
    const HeadPlacement p = cursor.place(now += 100);
    if (p.slide) {
      if (!slides) firstSlideAt = i;
      ++slides;
      EXPECT_DOUBLE_EQ(p.slideBy, 0.6 * area.width());
      // With the clef at 66, the slide is 432 and the fade limit 66 + 40 + 432 = 538.
      EXPECT_DOUBLE_EQ(p.fadeBefore, cursor.clefX() + 40 + 0.6 * area.width());
    }
  }
  // The 14th head's predecessor stands at 146 + 12 * 40 = 626; the 15th's at 666 > 660.
  EXPECT_EQ(firstSlideAt, 15);
  EXPECT_GE(slides, 2);
}

TEST_F(StaffCursorTest, AChordPressedDuringASlideDoesNotSlideTwice) {
  int64_t now = 0;
  while (!cursor.place(now += 100).slide) {
  }
  // Ten milliseconds later is inside the 26 ms window, so this key joins the head that caused the
  // slide.
  EXPECT_FALSE(cursor.place(now + 10).slide);
}

TEST(StaffCursor, SlidesOnlyOnceItHoldsThreeHeads) {
  // R - 60 is 40 here, so position alone would ask for a slide from the second head on.
  StaffCursor narrow({0, 100, 0, 480});  // the first head already stands past R - 60
  EXPECT_FALSE(narrow.place(0).slide);
  EXPECT_FALSE(narrow.place(100).slide);
  EXPECT_FALSE(narrow.place(200).slide);
  EXPECT_TRUE(narrow.place(300).slide);
}

}  // namespace
}  // namespace tobbelkin::piano
