// The song book: its shape, and that every song for every mode can be played on the
// two-octave keyboard (a note is found on a key whose name contains it).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "music/bank_files.h"
#include "music/notation.h"
#include "music/song_book.h"

namespace tobbelkin {
namespace {

// The 24 key names of the keyboard, C2 to B3: a black key joins both names of its pitch.
std::vector<std::string> keyboardNames() {
  std::vector<std::string> keys;
  for (int octave = 2; octave <= 3; ++octave) {
    for (const char* pitch :
         {"C", "C#-Db", "D", "D#-Eb", "E", "F", "F#-Gb", "G", "G#-Ab", "A", "A#-Bb", "B"}) {
      std::string key = pitch;
      const auto dash = key.find('-');
      const std::string o = std::to_string(octave);
      // A natural takes its octave at the end, so "C" gives "C2". A black key is cut at the dash
      // and each half takes the octave: "C#-Db" becomes "C#2-Db2".
      keys.push_back(dash == std::string::npos
                         ? key + o
                         : key.substr(0, dash) + o + "-" + key.substr(dash + 1) + o);
    }
  }
  return keys;
}

// Matches by substring, so "Db3" is found inside "C#3-Db3". A sharp without its octave passes too,
// as "D#" is part of "D#2-Eb2". An empty name would match every key.
bool onTheKeyboard(const std::string& note) {
  const auto keys = keyboardNames();
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& key) { return key.find(note) != std::string::npos; });
}

TEST(SongBook, FifteenSongsThirteenForEveryModeAndEntryOneAmongThem) {
  const auto& book = pianosongs();
  // An ASSERT, because front() below needs a book that isn't empty.
  ASSERT_EQ(book.size(), 15u);
  EXPECT_EQ(std::count_if(book.begin(), book.end(), [](const Song& s) { return !s.onlypurrbox; }),
            13);
  EXPECT_FALSE(book.front().onlypurrbox);
  EXPECT_EQ(book.front().name, "Twinkle, Twinkle, Little Star");
  for (const Song& song : book) {
    SCOPED_TRACE(song.name);
    EXPECT_EQ(song.level, "easy");
    const auto notes = arrayNotas(song.notes);
    EXPECT_GE(notes.size(), 25u);
    EXPECT_LE(notes.size(), 196u);
  }
}

TEST(SongBook, EveryNoteOfASongForEveryModeIsOnTheKeyboard) {
  ASSERT_EQ(keyboardNames().size(), 24u);
  for (const Song& song : pianosongs()) {
    // These songs reach octave four, above the top key B3, so this check would fail on them.
    if (song.onlypurrbox) continue;
    for (const std::string& note : arrayNotas(song.notes)) {
      EXPECT_TRUE(onTheKeyboard(note)) << song.name << ": " << note;
    }
  }
}

TEST(SongBook, KittyRoomOnlySongsReachOctaveFourAndOneRepeatsATuneAnOctaveUp) {
  int higherCopies = 0;
  for (const Song& song : pianosongs()) {
    if (!song.onlypurrbox) continue;
    SCOPED_TRACE(song.name);
    const auto notes = arrayNotas(song.notes);
    // The octave is a name's last character, so a single "C4" is enough to take the song off the
    // keyboard.
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(),
                            [](const std::string& n) { return n.back() == '4'; }));
    for (const std::string& n : notes) EXPECT_TRUE(bankSemitone(n)) << n;  // all in the bank
    for (const Song& other : pianosongs()) {
      if (other.onlypurrbox || other.name != song.name) continue;
      auto lower = arrayNotas(other.notes);
      // Raises the note an octave by adding one to its last character: "G3" becomes "G4". It
      // relies on names that end in their octave digit.
      for (auto& n : lower) n.back() = static_cast<char>(n.back() + 1);
      // Counts only if both lists have the same length and agree note by note.
      if (lower == notes) ++higherCopies;
    }
  }
  EXPECT_EQ(higherCopies, 1);
}

TEST(SongBook, SpellingsTheModesMustHandle) {
  int songsWithFlats = 0, songsWithBothNames = 0, namesWithoutOctave = 0;
  for (const Song& song : pianosongs()) {
    // New for each song, and filled with semitone numbers rather than spellings: "Db3" and "C#3"
    // are both 14, so a pitch written both ways lands in both sets.
    std::set<int> sharpPitches, flatPitches;
    for (const std::string& n : arrayNotas(song.notes)) {
      const auto semitone = bankSemitone(n);
      if (!semitone) {
        // Only a sharp without its octave, in a song for every mode.
        EXPECT_FALSE(song.onlypurrbox) << song.name;
        EXPECT_TRUE(n.size() == 2 && n[1] == '#') << song.name << ": " << n;
        // Counts every occurrence in the book, while the other two counters go up at most once a
        // song.
        ++namesWithoutOctave;
      } else if (n[1] == 'b') {
        flatPitches.insert(*semitone);
      } else if (n[1] == '#') {
        sharpPitches.insert(*semitone);
      }
    }
    if (!flatPitches.empty()) ++songsWithFlats;
    if (std::any_of(flatPitches.begin(), flatPitches.end(),
                    [&](int p) { return sharpPitches.count(p) > 0; })) {
      ++songsWithBothNames;
    }
  }
  EXPECT_GE(songsWithFlats, 2);
  EXPECT_EQ(songsWithBothNames, 1);
  EXPECT_EQ(namesWithoutOctave, 3);
}

}  // namespace
}  // namespace tobbelkin
