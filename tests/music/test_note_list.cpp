// Music as text for the generators: timing, chords, channels, and loops that join.
#include <gtest/gtest.h>

#include "tools/sound/note_list.h"

namespace tools::sound {
namespace {

TEST(NoteList, BeatsBecomeSecondsAtTheTempo) {
  const NoteList list = NoteList::parse(
      "tempo 120  # two beats a second\n"
      "program 0 10\n"
      "C4:1 r:1/2 E4+G4:1/2\n"
      "channel 9\n"
      "36:2\n"
      "at 6 42:1\n");
  EXPECT_DOUBLE_EQ(list.beats, 7);
  EXPECT_DOUBLE_EQ(list.seconds(), 3.5);
  EXPECT_EQ(list.programs.at(0), 10);
  ASSERT_EQ(list.notes.size(), 5u);
  const auto& c4 = list.notes[0];
  EXPECT_EQ(c4.key, 60);
  EXPECT_DOUBLE_EQ(c4.start, 0);
  EXPECT_DOUBLE_EQ(c4.duration, 0.45);          // held for 0.9 of its beat
  EXPECT_DOUBLE_EQ(list.notes[1].start, 0.75);  // after the rest
  EXPECT_EQ(list.notes[2].key, 67);
  EXPECT_DOUBLE_EQ(list.notes[2].start, 0.75);  // a chord starts together
  EXPECT_EQ(list.notes[3].channel, 9);
  EXPECT_DOUBLE_EQ(list.notes[3].start, 0);  // a channel starts from the top
  EXPECT_DOUBLE_EQ(list.notes[4].start, 3);
}

TEST(NoteList, AnUnreadableTokenStopsTheBuildNamingItsLine) {
  EXPECT_EXIT(NoteList::parse("C4:1\nH4:1\n", "tune.txt"), ::testing::ExitedWithCode(1),
              "tune.txt:2: not a note: H4");
  EXPECT_EXIT(NoteList::parse("C4\n", "tune.txt"), ::testing::ExitedWithCode(1), "length");
}

TEST(WrapLoop, TheTailRingsOverTheStartAndTheLoopKeepsItsLength) {
  Signal s(1.0);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.1f;
  wrapLoop(s, 0.75);
  ASSERT_EQ(s.size(), sampleAt(0.75));
  EXPECT_FLOAT_EQ(s[0], 0.2f);  // the tail was added here
  EXPECT_FLOAT_EQ(s[sampleAt(0.25) - 1], 0.2f);
  EXPECT_FLOAT_EQ(s[sampleAt(0.25)], 0.1f);  // past the tail: unchanged
}

}  // namespace
}  // namespace tools::sound
