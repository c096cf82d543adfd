// The cat choir: the melody belongs to the room, the arrows, the renewal by chance and the
// cats' own sequences.
#include "common/my_songs_store.h"
#include "music/bank_files.h"
#include "music/notation.h"
#include "common/song_list.h"
#include "music/recording.h"
#include "music/song_book.h"
#include "tests/purrbox/purrbox_fixture.h"
#include "tests/support/midi_builder.h"

namespace tobbelkin::purrbox {
namespace {

using Choir_ = RoomFixture;

// Returns the resource path of the sample a note sounds. A note the bank has no semitone for gives
// an empty string, which the MIDI test below uses to leave such notes out of what it expects.
std::string sampleOf(const std::string& note) {
  const auto semitone = bankSemitone(note);
  return semitone ? "assets/audio/purrbox/" + bankFileName(*semitone) : "";
}

int songCount() {
  return int(pianosongs().size());
}

TEST_F(Choir_, WhicheverCatIsTouchedSingsTheRoomsNextNote) {
  const std::vector<std::string> notes = choir().melody().notes();
  ASSERT_GE(notes.size(), 8u);
  // Cat 3 comes twice in a row, so a repeated cat must move the melody on too. The samples are
  // compared in order, which needs the first eight notes of the opening melody all to be in the
  // bank.
  for (int number : {5, 1, 8, 3, 3, 2, 7, 6}) touchCat(number);
  std::vector<std::string> expected;
  for (size_t i = 0; i < 8; ++i) expected.push_back(sampleOf(notes[i]));
  EXPECT_EQ(notesSung(), expected);
  EXPECT_TRUE(debugLogged("Gato cantando: " + notes[0]));
  EXPECT_EQ(cat(3).sequence(), "beg");
}

TEST_F(Choir_, ASingingCatSendsUpANote) {
  touchCat(4);
  auto notes = app->findByImage("assets/img/nota.png");
  ASSERT_EQ(notes.size(), 2u);  // the television's, hidden, and the cat's
  // The order of the two pictures is not assumed: the one that is shown is the cat's.
  engine::DisplayObject* note = engine::testing::isShown(*notes[0]) ? notes[0] : notes[1];
  const engine::Bounds catShown = cat(4).contentBounds();
  EXPECT_GT(note->x, catShown.xMin);
  EXPECT_LT(note->x, catShown.xMax);
  const double y = note->y;
  app->advance(kNoteMs / 2);
  // Up is towards smaller y. More than half the rise is done in half the time, so the note climbs
  // faster at first, and it has hardly faded by then.
  EXPECT_LT(note->y, y - kNoteRise / 2);
  EXPECT_GT(note->alpha, 0.9);
  // The few milliseconds past kNoteMs leave room for a frame tick after the end to remove the
  // note.
  app->advance(kNoteMs / 2 + 34);
  EXPECT_EQ(app->findByImage("assets/img/nota.png").size(), 1u) << "gone when it has risen";
}

TEST_F(Choir_, ASingingCatGoesBackToItsOwnSequence) {
  for (int number = 1; number <= 8; ++number) touchCat(number);
  // "beg" ends on the first frame tick after its 2050 ms; 200 ms later the cat switches.
  app->advance(2050 + 199);
  // At 2249 ms no cat can have switched yet, because even a "beg" ending at exactly 2050 ms holds
  // until 2250.
  EXPECT_EQ(cat(4).sequence(), "beg");
  app->advance(34);
  // Indexed by cat number less one: cat 4 goes back to own[3], "sleep".
  const char* own[] = {"sit",   "back-infinite",  "sit", "sleep",
                       "sleep", "clean-infinite", "sit", "sleep"};
  for (int number = 1; number <= 8; ++number) {
    EXPECT_EQ(cat(number).sequence(), own[number - 1]) << number;
    EXPECT_TRUE(cat(number).isPlaying()) << number;
  }
}

TEST_F(Choir_, AFinishedMelodyIsReplacedByChance1840msLater) {
  const size_t length = choir().melody().notes().size();
  // Numbers run 1 to 8 and round again: i = 7 touches cat 8, i = 8 touches cat 1.
  for (size_t i = 0; i < length; ++i) touchCat(1 + int(i % 8));
  ASSERT_TRUE(choir().melody().finished());
  app->platform.audio.clearLog();
  // This touch and the one at 1839 ms fall within the wait. They must neither sing nor start the
  // wait again, since the new melody is still due at 1840 ms.
  touchCat(2);
  app->advance(1839);
  touchCat(4);
  EXPECT_TRUE(notesSung().empty());
  EXPECT_TRUE(choir().melody().finished());
  app->advance(1);
  EXPECT_FALSE(choir().melody().finished());
  // Melody numbers start at 1 and the book's indexes at 0. The lookup also relies on the draw
  // coming from the book, as no other songs are set up here.
  const Song& song = pianosongs()[size_t(choir().melody().number() - 1)];
  EXPECT_EQ(choir().title().text(), song.name);
  touchCat(4);
  EXPECT_EQ(notesSung(), std::vector<std::string>{sampleOf(arrayNotas(song.notes)[0])});
}

TEST_F(Choir_, NoMelodyIsDrawnWhileTheGameIsPausedUntilAnArrowIsTapped) {
  const size_t length = choir().melody().notes().size();
  for (size_t i = 0; i < length; ++i) touchCat(1);
  app->ctx().game.pause = true;  // as while the exit dialog is open
  // Well beyond the 1840 ms after which an unpaused room would have drawn a new melody.
  app->advance(3000);
  EXPECT_TRUE(choir().melody().finished());
  app->ctx().game.pause = false;
  tapOn(*choir().arrow(+1));
  EXPECT_FALSE(choir().melody().finished());
}

TEST_F(Choir_, AnArrowDuringTheRenewalSetsItsSongAndTheDrawReplacesIt) {
  const size_t length = choir().melody().notes().size();
  for (size_t i = 0; i < length; ++i) touchCat(1);
  const int before = choir().melody().number();
  tapOn(*choir().arrow(+1));
  // The remainder wraps the last song to the first: with 40 songs, 40 % 40 + 1 is 1, while 7 gives
  // 8.
  EXPECT_EQ(choir().melody().number(), before % songCount() + 1);
  touchCat(2);  // the chosen song sings at once
  // The position counts from 1 and names the next note to sing, so one sung note leaves it at 2.
  EXPECT_EQ(choir().melody().position(), 2u);
  app->advance(1840);
  // The position is checked and not the number, because chance may draw the very song the arrow
  // had set.
  EXPECT_EQ(choir().melody().position(), 1u);  // drawn anew
}

TEST_F(Choir_, TheArrowsWalkTheWholeBookAndWrapAtBothEnds) {
  // As many taps as there are songs bring the walk back to where it began, so the second direction
  // starts from the same song as the first.
  for (int direction : {+1, -1}) {
    std::vector<int> seen;
    for (int i = 0; i < songCount(); ++i) {
      tapOn(*choir().arrow(direction));
      seen.push_back(choir().melody().number());
    }
    for (size_t i = 1; i < seen.size(); ++i) {
      // Adding the count keeps the left side of % from going negative. Going back from song 1 of
      // 40: (0 - 1 + 40) % 40 + 1 = 40.
      const int expected = (seen[i - 1] - 1 + direction + songCount()) % songCount() + 1;
      EXPECT_EQ(seen[i], expected) << "step " << i;
    }
    std::vector<int> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, equal numbers lie side by side, so the length unique leaves is the number of
    // different songs visited. Any repeat would make it smaller than the book.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()) - sorted.begin(), songCount());
  }
  EXPECT_EQ(choir().arrow(-1)->name, "ant");
  EXPECT_EQ(choir().arrow(+1)->name, "sig");
}

TEST_F(Choir_, ASlideFromOneCatOntoAnotherDoesNotSing) {
  const engine::Point a = drawnCentre(cat(5)), b = drawnCentre(cat(7));
  app->touch(engine::Phase::began, 1, a.x, a.y);
  app->touch(engine::Phase::moved, 1, (a.x + b.x) / 2, (a.y + b.y) / 2);
  app->touch(engine::Phase::moved, 1, b.x, b.y);
  app->touch(engine::Phase::ended, 1, b.x, b.y);
  // The single note belongs to cat 5, where the finger went down. Cat 7 still shows "sit", its own
  // sequence, so the slide did not reach it.
  EXPECT_EQ(notesSung().size(), 1u);
  EXPECT_EQ(cat(7).sequence(), "sit");
}

TEST_F(Choir_, ANoteWithoutASampleSoundsNothingButCounts) {
  // The song book holds a few sharps written without their octave.
  int song = 0;
  // The index of the first such note, from 0, while song is a number from 1 whose 0 means none
  // found yet. Setting song ends both loops.
  size_t bare = 0;
  for (size_t s = 0; s < pianosongs().size() && !song; ++s) {
    const auto notes = arrayNotas(pianosongs()[s].notes);
    for (size_t i = 0; i < notes.size() && !song; ++i)
      if (!bankSemitone(notes[i])) song = int(s) + 1, bare = i;
  }
  ASSERT_NE(song, 0);
  while (choir().melody().number() != song) tapOn(*choir().arrow(+1));
  // Sings every note before the bare one, so that the next touch falls on it. The log is cleared
  // afterwards to keep those samples out of the check.
  for (size_t i = 0; i < bare; ++i) touchCat(2);
  app->platform.audio.clearLog();
  const std::string name = choir().melody().notes()[bare];
  touchCat(2);
  EXPECT_TRUE(notesSung().empty());
  EXPECT_TRUE(debugLogged("Gato cantando: " + name));
  // With bare = 5, five touches leave the position at 6, and the silent sixth note still moves it
  // to 7.
  EXPECT_EQ(choir().melody().position(), bare + 2);
  EXPECT_EQ(cat(2).sequence(), "beg");
}

TEST_F(Choir_, TheFrameAroundACatPassesTouchesOn) {
  // Cat 1's frame reaches over the light switch; touching the switch does not make it sing.
  engine::DisplayObject& spot = byName("switch");
  app->touch(engine::Phase::began, 1, spot.x, spot.y);
  app->touch(engine::Phase::ended, 1, spot.x, spot.y);
  EXPECT_TRUE(notesSung().empty());
  // Needed beside the check above: silence alone would also hold if the cat's frame had swallowed
  // the touch.
  EXPECT_EQ(started(fx("fx_switch.mp3")), 1);
}

// The child's songs follow the book on the bar, titled by their cat faces, and any cat
// sings their next note as of a book song.
TEST_F(Choir_, TheChildsSongsFollowTheBookAndTheCatsSingThem) {
  MySongs mine;
  // The middle note was recorded on the piano, yet the cats are expected to sing it with their own
  // sample like the others.
  keepSong(mine, {"2026-03-01", {{0, "E3", "gato"}, {300, "C#4", "piano"}, {500, "G2", "gato"}}});
  keepSong(mine, {"2026-03-02", {{0, "B4", "piano"}}});
  testing::TestAppOptions options;
  // The songs must be among the documents before the room is entered, so the room is entered anew
  // with these options.
  options.documents[kMySongsFileName] = encodeMySongs(mine);
  enter(options);

  while (choir().melody().number() != songCount()) tapOn(*choir().arrow(+1));
  EXPECT_EQ(choir().pictureTitle(), nullptr);
  tapOn(*choir().arrow(+1));
  // The child's songs are numbered on from the book in the order they were kept: the first is
  // songCount() + 1, the second songCount() + 2.
  EXPECT_EQ(choir().melody().number(), songCount() + 1);
  ASSERT_NE(choir().pictureTitle(), nullptr);
  EXPECT_FALSE(choir().title());
  // The faces sit on the bar, between its arrows.
  const engine::Bounds faces = choir().pictureTitle()->contentBounds();
  const engine::Bounds left = choir().arrow(-1)->contentBounds(),
                       right = choir().arrow(+1)->contentBounds();
  EXPECT_GT(faces.xMin, left.xMax);
  EXPECT_LT(faces.xMax, right.xMin);
  // The faces may stand up to 8 units above or below the arrow's own bounds.
  EXPECT_GT(faces.yMin, left.yMin - 8);
  EXPECT_LT(faces.yMax, left.yMax + 8);
  app->platform.audio.clearLog();
  for (int number : {4, 1, 6}) touchCat(number);
  EXPECT_EQ(notesSung(),
            (std::vector<std::string>{sampleOf("E3"), sampleOf("C#4"), sampleOf("G2")}));

  // All three notes have been sung by now, so this arrow leaves a finished melody before any time
  // passes for a draw.
  tapOn(*choir().arrow(+1));
  EXPECT_EQ(choir().melody().number(), songCount() + 2);
  tapOn(*choir().arrow(+1));  // round to the book's first, titled in words again
  EXPECT_EQ(choir().melody().number(), 1);
  EXPECT_EQ(choir().pictureTitle(), nullptr);
  EXPECT_TRUE(choir().title());
}

TEST_F(Choir_, TheCatsSingASongFromAMidiFileAfterTheBooksLastSong) {
  testing::TestAppOptions options;
  // Keys 67, 64 and 60 are expected as G3, E3 and C3, so middle C is written C3 here. The file
  // name gives the title, with its underscore as a space.
  options.documents["songs/Cat_Song.mid"] = testing::midiFile(0, {testing::tune({67, 64, 60}).bytes()});
  enter(options);
  tapOn(*choir().arrow(+1));
  while (choir().melody().number() != 1) tapOn(*choir().arrow(-1));
  // Back from the first song wraps to the end of the list, which is the file's song and no longer
  // the book's last.
  tapOn(*choir().arrow(-1));
  EXPECT_EQ(choir().melody().number(), songCount() + 1);
  EXPECT_EQ(choir().title().text(), "Cat Song");
  app->platform.audio.clearLog();
  for (int cat = 1; cat <= 3; ++cat) touchCat(cat);
  EXPECT_EQ(notesSung(), (std::vector<std::string>{sampleOf("G3"), sampleOf("E3"), sampleOf("C3")}));
}

TEST_F(Choir_, EachMidiNoteMakesTheNextCatSingTheMelodysNextNote) {
  const std::vector<std::string> notes = arrayNotas(songList(app->ctx())[size_t(choir().melody().number() - 1)].notes);
  // Nine notes for eight cats, so the ninth comes round to cat 1.
  for (int cat = 1; cat <= 9; ++cat) {
    // The second note is struck softly, to show that a low velocity makes a cat sing as well.
    app->midiOn(30 + cat, cat == 2 ? 20 : 100);  // which key does not matter
    app->midiOff(30 + cat);
    // The loop variable hides the fixture's cat(), hence this->.
    EXPECT_EQ(this->cat(cat > 8 ? 1 : cat).sequence(), "beg") << "cat " << cat;
  }
  std::vector<std::string> expected;
  for (size_t i = 0; i < 9; ++i)
    if (!sampleOf(notes[i]).empty()) expected.push_back(sampleOf(notes[i]));
  EXPECT_EQ(notesSung(), expected);
  // All nine notes count from position 1, including those left out of the expected samples for
  // having none.
  EXPECT_EQ(choir().melody().position(), 10u);
}

TEST_F(Choir_, MidiNotesSingNothingWhileTheGameIsPaused) {
  app->ctx().game.pause = true;
  app->midiOn(60);
  EXPECT_EQ(choir().melody().position(), 1u);
}

}  // namespace
}  // namespace tobbelkin::purrbox
