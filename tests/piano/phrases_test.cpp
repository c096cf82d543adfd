#include "scenes/piano/phrases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "music/notation.h"
#include "music/song_book.h"

namespace tobbelkin::piano {
namespace {

TEST(Phrases, APhraseEndsAtTheNextRestAtMostEightNotesOnAndInsideTheSong) {
  const std::vector<int> rests{3, 20};
  const struct {
    int from, count, end;
  } cases[] = {
      {1, 30, 3},   // up to the rest
      {3, 30, 3},   // a phrase that starts on its rest is that one note
      {4, 30, 11},  // eight notes, the rest is further on
      {12, 30, 19},
      {21, 25, 25},  // no rest left: the song's end
      {0, 30, 0},   {31, 30, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(phraseEnd(rests, c.from, c.count), c.end) << c.from << " of " << c.count;
}

// A miscounted table would cut phrases in the wrong places or past the end.
TEST(Phrases, EverySongsRestsRiseAndTheLastIsItsEnd) {
  for (const Song& song : pianosongs()) {
    const std::vector<int>& rests = restingNotes(song.name);
    if (rests.empty()) continue;
    SCOPED_TRACE(song.name);
    EXPECT_TRUE(std::is_sorted(rests.begin(), rests.end()));
    EXPECT_EQ(rests.back(), int(arrayNotas(song.notes).size()));
  }
}

}  // namespace
}  // namespace tobbelkin::piano
