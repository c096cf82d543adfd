// The songs folder read at launch: a song for each good MIDI file after the book's, in
// name order, and one log line for each file that gives none.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/testing/test_app.h"
#include "common/song_list.h"
#include "music/midi_melody.h"
#include "tests/support/midi_builder.h"

namespace tobbelkin {
namespace {

using testing::midiFile;
using testing::tune;

// Matches by plain substring, so the text given must not also occur in another file's line:
// "c.mid" is no part of the four bad files' names.
std::vector<std::string> linesNaming(const testing::TestApp& app, const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : app.logLines())
    if (line.find(text) != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(FileSongs, GoodFilesFollowTheBookAndBadOnesAreNamedOnceInTheLog) {
  testing::TestAppOptions options;
  // The file starting with b is written before the one starting with a, so the order checked below
  // cannot come from this list. drums.mid uses channel index 9, the percussion channel. cut.midi
  // keeps 8 bytes of track data after the 14-byte header and the 8-byte track header. huge.mid is
  // one byte over the limit. The last three must give no song: another extension, a subfolder, a
  // file outside the folder.
  options.documents = {
      {"songs/b_second_song.MID", midiFile(1, {tune({60, 62}).bytes()})},
      {"songs/a first.mid", midiFile(0, {tune({64}).bytes()})},
      {"songs/drums.mid", midiFile(0, {tune({36, 38}, 9).bytes()})},
      {"songs/picture.mid", "\x89PNG\r\n\x1a\n"},
      {"songs/cut.midi", midiFile(0, {tune({60, 62}).bytes()}).substr(0, 30)},
      {"songs/huge.mid", std::string(kMaxMidiFileBytes + 1, 'M')},
      {"songs/notes.txt", "C3*D3"},
      {"songs/deeper/c.mid", midiFile(0, {tune({60}).bytes()})},
      {"d.mid", midiFile(0, {tune({60}).bytes()})},
  };
  testing::TestApp app(options);
  const std::vector<Song>& songs = songList(app.ctx());
  const std::vector<Song>& book = pianosongs();
  // Stops the test on a wrong count, since the checks below index as far as book.size() + 1.
  ASSERT_EQ(songs.size(), book.size() + 2);
  EXPECT_TRUE(std::equal(book.begin(), book.end(), songs.begin(),
                         [](const Song& a, const Song& b) { return a.name == b.name && a.notes == b.notes; }));
  // The title is the file name without its extension, with underscores turned into spaces; an
  // upper-case .MID counts too.
  EXPECT_EQ(songs[book.size()].name, "a first");
  EXPECT_EQ(songs[book.size()].notes, "E3");
  EXPECT_EQ(songs[book.size() + 1].name, "b second song");
  EXPECT_EQ(songs[book.size() + 1].notes, "C3*D3");
  EXPECT_FALSE(songs[book.size() + 1].onlypurrbox);
  for (const char* bad : {"songs/drums.mid", "songs/picture.mid", "songs/cut.midi", "songs/huge.mid"})
    EXPECT_EQ(linesNaming(app, bad).size(), 1u) << bad;
  EXPECT_TRUE(linesNaming(app, "notes.txt").empty());
  EXPECT_TRUE(linesNaming(app, "c.mid").empty());
}

TEST(FileSongs, NoSongsFolderLeavesTheBookAsItIs) {
  testing::TestApp app;
  EXPECT_EQ(songList(app.ctx()).size(), pianosongs().size());
  EXPECT_TRUE(linesNaming(app, "song file").empty());
}

}  // namespace
}  // namespace tobbelkin
