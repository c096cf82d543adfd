// Guided learning: the song bar, the indicator, wrong and right keys, the end of a song,
// the arrows, help and the naming switch.
#include <cmath>

#include "common/my_songs_store.h"
#include "engine/testing/find.h"
#include "music/notation.h"
#include "music/song_book.h"
#include "scenes/piano/guided_lesson.h"
#include "tests/piano/piano_fixture.h"
#include "tests/support/midi_builder.h"

namespace tobbelkin::piano {
namespace {

class GuidedPlay : public PianoFixture {
 protected:
  void SetUp() override { enter("guiado"); }
  Guided& guided() { return *scene().guided(); }
  // Turns a 1-based song position into its list of notes; song(1) reads pianosongs()[0]. There is
  // no range check, so a position past the book's end must not be passed.
  std::vector<std::string> song(int position) {
    return arrayNotas(pianosongs()[position - 1].notes);
  }
  // A name without an octave matches two keys and back() picks the higher: "D#" gives 4 and 16, so
  // 16 is pressed. An unknown name would give an empty list, on which back() is undefined.
  int keyFor(const std::string& name) { return matchingKeys(keys, name).back(); }
  // Reads the expected note afresh on each call, so calling it n times walks n notes through the
  // song.
  void playExpected() {
    press(keyFor(guided().lesson().expected()));
    app->advance(50);
  }
  void playWrong() {
    const std::string expected = guided().lesson().expected();
    // Key 1 is C2, so when C2 is the expected note the press moves to key 3, D2, to stay wrong.
    press(expected == "C2" ? 3 : 1);
    app->advance(50);
  }
  std::string eyes() { return guided().eyes()->sequence(); }
  double barY() const { return area.top + 26; }
  // The two arrows lie 180 to either side of the title's centre at x = 340, on the same height,
  // barY.
  void tapNext() { app->tap(340 + 180, barY()); }
  void tapPrevious() { app->tap(340 - 180, barY()); }
  void tapHelp() { app->tap(area.left + 90, area.top + 25); }
  // Measured from the wall and not from the screen's top, as the button stands on the stage.
  void tapNaming() { app->tap(area.left + 115, scene().stage().wallY() - 105); }
  std::vector<std::string> labelTexts() {
    std::vector<std::string> texts;
    for (auto* label : guided().labels())
      texts.push_back(static_cast<engine::Text*>(label)->text());
    return texts;
  }
};

// Expectations come from the song book and the key layout, so a change to the first song's name or
// notes needs no change here. The fourteen labels cover the white keys from C2 to B3.
TEST_F(GuidedPlay, EnteringShowsTheFirstSongAndTheIndicatorOverItsFirstNote) {
  const auto notes = song(1);
  app->advance(300);  // the glide onto the first key
  EXPECT_EQ(guided().title().text(), "1. " + pianosongs()[0].name);
  EXPECT_EQ(guided().progress().text(), "0/" + std::to_string(notes.size()));
  const KeySpec& key = keys[keyFor(notes[0]) - 1];
  EXPECT_DOUBLE_EQ(guided().indicator()->x, key.x);
  EXPECT_DOUBLE_EQ(guided().eyes()->x, key.x);
  EXPECT_DOUBLE_EQ(guided().eyes()->y, guided().indicator()->y - 30);
  EXPECT_LT(guided().indicator()->y, key.top());
  EXPECT_EQ(eyes(), "ojos-hombre4");
  EXPECT_EQ(labelTexts(), (std::vector<std::string>{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si", "Do",
                                                    "Re", "Mi", "Fa", "Sol", "La", "Si"}));
}

// The relative luminance of a colour, for contrast ratios.
double luminance(engine::Color c) {
  const auto channel = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
  // black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each label keeps its key's width, and stands out from its key at 4.5:1: the white
// label through its dark outline where the key is light (yellow, green, light blue).
TEST_F(GuidedPlay, KeyLabelsFitTheirKeysAndStandOutFromThemAt4point5To1) {
  const auto labels = guided().labels();
  ASSERT_EQ(labels.size(), 14u);
  for (auto* object : labels) {
    const auto& label = static_cast<const engine::Text&>(*object);
    // A label carries no key number, so its key is found by an exactly equal x among the white
    // keys. The assertion below must stay fatal, since key is dereferenced after it.
    const KeySpec* key = nullptr;
    for (const KeySpec& k : keys)
      if (!k.negra && k.x == label.x) key = &k;
    ASSERT_NE(key, nullptr) << label.text();
    EXPECT_LE(label.inkBounds().xMax - label.inkBounds().xMin, key->width) << label.text();
    EXPECT_EQ(label.layout().lines, 1) << label.text();
    const engine::Color face = scene().keyboard().face(key->numero)->fill().color;
    const engine::Color fill = label.color(), outline = label.strokeColor();
    EXPECT_GE(label.style().strokeWidth, 2.5) << label.text();
    EXPECT_GE(contrast(fill, outline), 4.5) << label.text();
    // Either the fill or the outline may supply the contrast with the key. White on yellow fails
    // by itself, but passes when the dark outline reaches 4.5 against the yellow.
    EXPECT_GE(std::max(contrast(fill, face), contrast(outline, face)), 4.5) << label.text();
  }
}

TEST_F(GuidedPlay, ARightKeyMovesOnAndTheIndicatorGlidesIn300Ms) {
  const auto notes = song(1);  // C3 C3 G3 ...
  playExpected();
  playExpected();
  EXPECT_EQ(guided().progress().text(), "2/" + std::to_string(notes.size()));
  // Taken 50 ms into the glide from C3 to G3, as playExpected() has already advanced the clock.
  // After 150 ms more the indicator is still on its way, and the second 150 ms carry it past the
  // 300 ms mark, where it must stand exactly on the key.
  const double from = guided().indicator()->x;
  const double to = keys[keyFor(notes[2]) - 1].x;
  app->advance(150);
  EXPECT_GT(guided().indicator()->x, from);
  EXPECT_LT(guided().indicator()->x, to);
  app->advance(150);
  EXPECT_DOUBLE_EQ(guided().indicator()->x, to);
}

TEST_F(GuidedPlay, WrongKeysWorryTheEyesThreeTimesAndTheFourthChangesNothing) {
  press(1);  // C2: the right letter an octave too low
  // Read without advancing the clock: the new eyes and the tilt of -12 must be there as soon as
  // the key is pressed.
  EXPECT_EQ(eyes(), "ojos-hombre2");
  EXPECT_DOUBLE_EQ(guided().quaver()->rotation, -12);
  app->advance(800);
  EXPECT_DOUBLE_EQ(guided().quaver()->rotation, 0);
  playWrong();
  EXPECT_EQ(eyes(), "ojos-hombre3");
  playWrong();
  EXPECT_EQ(eyes(), "ojos-hombre1");
  // Lets the third wobble run out first. Otherwise a tilt left over from it could be taken for one
  // caused by the fourth wrong key.
  app->advance(800);
  playWrong();
  EXPECT_EQ(eyes(), "ojos-hombre1");
  EXPECT_DOUBLE_EQ(guided().quaver()->rotation, 0);  // no wobble either
  EXPECT_EQ(guided().lesson().notaActual(), 1);
  // One right key brings the eyes straight back to calm, however worried they were.
  playExpected();
  EXPECT_EQ(eyes(), "ojos-hombre4");
}

TEST_F(GuidedPlay, ARightKeyDuringAWobbleLeavesTheQuaverUpright) {
  playWrong();
  // The wobble is still under way here, as the test above allows it 800 ms. The right key has to
  // end it and put rotation and scale back; the later wait of 1000 ms would show a leftover step
  // tilting the quaver again.
  app->advance(100);
  playExpected();
  EXPECT_DOUBLE_EQ(guided().quaver()->rotation, 0);
  app->advance(1000);
  EXPECT_DOUBLE_EQ(guided().quaver()->rotation, 0);
  EXPECT_DOUBLE_EQ(guided().quaver()->xScale, kQuaverScale);
}

TEST_F(GuidedPlay, TheEndOfASongReleasesBalloonsTheChirpAndLaterTheTip) {
  const auto notes = song(1);
  // The last of these presses finishes the song, and the lesson then starts over by itself, so
  // progress reads 0 and not the full count.
  for (size_t i = 0; i < notes.size(); ++i) playExpected();
  EXPECT_EQ(guided().progress().text(), "0/" + std::to_string(notes.size()));
  EXPECT_EQ(guided().lesson().notaActual(), 1);
  EXPECT_TRUE(app->logged("Se terminó de tocar la canción"));
  auto balloons = engine::testing::findByName(app->engine().stage(), "balloon");
  EXPECT_EQ(balloons.size(), 32u);
  for (auto* b : balloons) EXPECT_NE(b->tint, engine::Color::rgb(62, 212, 255));
  // The waits add up from the last press, which already includes 50 ms: the chirp is due by 670
  // ms, the tip is up at 3070, the balloons are gone by 8070 and the tip by 14070.
  app->advance(620);
  EXPECT_EQ(started("assets/audio/fx/fx_pajaro.mp3"), 1);
  app->advance(2400);
  EXPECT_EQ(app->findByImage("assets/img/tooltip.png").size(), 1u);
  app->advance(5000);
  EXPECT_TRUE(engine::testing::findByName(app->engine().stage(), "balloon").empty());
  app->advance(6000);
  EXPECT_TRUE(app->findByImage("assets/img/tooltip.png").empty());
  // A second song end: 32 new balloons and one more chirp.
  for (size_t i = 0; i < notes.size(); ++i) playExpected();
  // Exactly 32 again shows that the first batch was really removed and not just hidden.
  EXPECT_EQ(engine::testing::findByName(app->engine().stage(), "balloon").size(), 32u);
  app->advance(700);
  EXPECT_EQ(started("assets/audio/fx/fx_pajaro.mp3"), 2);
}

TEST_F(GuidedPlay, NoTipWhenHelpWasSwitchedOffMeanwhile) {
  for (size_t i = 0; i < song(1).size(); ++i) playExpected();
  // Help goes off after the song has ended but before the tip is due. The wait runs to 3150 ms,
  // past the 3070 at which the tip is seen in the test above, so its absence comes from the help
  // switch.
  tapHelp();
  app->advance(3100);
  EXPECT_TRUE(app->findByImage("assets/img/tooltip.png").empty());
}

TEST_F(GuidedPlay, TheArrowsSkipKittyRoomSongsAndWrap) {
  const auto& book = pianosongs();
  // Holds the 1-based positions of the songs the arrows may stop at.
  std::vector<int> forPiano;
  for (size_t i = 0; i < book.size(); ++i)
    if (!book[i].onlypurrbox) forPiano.push_back(static_cast<int>(i) + 1);
  for (size_t step = 1; step <= forPiano.size(); ++step) {
    tapNext();
    // The modulo gives the wrap: with 5 songs, step 5 reads index 0, the first song again. The
    // loop therefore ends where it began, and one tap back must land on the last.
    const int expected = forPiano[step % forPiano.size()];
    EXPECT_EQ(guided().lesson().position(), expected);
    EXPECT_EQ(guided().title().text(), std::to_string(expected) + ". " + book[expected - 1].name);
  }
  tapPrevious();
  EXPECT_EQ(guided().lesson().position(), forPiano.back());
  EXPECT_EQ(guided().progress().text(), "0/" + std::to_string(song(forPiano.back()).size()));
}

// The child's own songs come after the book's, titled by cat faces, their notes as
// played but folded into the keyboard's two octaves.
TEST_F(GuidedPlay, TeachesAChildsSongAfterTheBooksFoldedIntoTheKeys) {
  MySongs mine;
  keepSong(mine, {"2026-03-01", {{0, "E4", "piano"}, {300, "C#2", "gato"}, {450, "G3", "gato"}}});
  // The songs have to be in the documents before enter() is called again, so that the new launch
  // finds them.
  documents[kMySongsFileName] = encodeMySongs(mine);
  enter("guiado");
  EXPECT_EQ(guided().pictureTitle(), nullptr);
  tapPrevious();  // from the first song back round to the last: the child's
  EXPECT_EQ(guided().lesson().position(), int(pianosongs().size()) + 1);
  // A child's song has a picture title in place of words, hence the empty title text. The bar must
  // drop the picture again when a book song returns.
  ASSERT_NE(guided().pictureTitle(), nullptr);
  EXPECT_EQ(guided().title().text(), "");
  EXPECT_EQ(guided().progress().text(), "0/3");
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    // Noted before the key is pressed, as the press moves the lesson on. Of the three notes only
    // E4 lies above the keyboard and comes out as E3.
    expected.push_back(guided().lesson().expected());
    playExpected();
  }
  EXPECT_EQ(expected, (std::vector<std::string>{"E3", "C#2", "G3"}));
  EXPECT_EQ(guided().lesson().position(), int(pianosongs().size()) + 1);  // starts over
  EXPECT_EQ(guided().progress().text(), "0/3");
  tapNext();
  EXPECT_EQ(guided().lesson().position(), 1);
  EXPECT_EQ(guided().pictureTitle(), nullptr);
}

TEST_F(GuidedPlay, EveryTitleStaysOnOneLineBetweenTheArrows) {
  const auto& book = pianosongs();
  // One tap per book entry is enough to meet each piano song; since the arrows skip the kitty
  // room's songs, some titles may be checked twice.
  for (size_t step = 0; step < book.size(); ++step) {
    const engine::Text& text = *guided().title().unstroked();
    // A long title is shrunk and not wrapped, so the width on screen is the text's own width times
    // the scale: 400 wide at 0.75 shows as 300. The scale may not exceed 1, so short titles are
    // not blown up.
    const double shown = text.size().width * guided().title()->xScale;
    EXPECT_LE(shown, 300.0 + 1e-9) << text.text();
    EXPECT_LE(text.size().height, 36 * 1.6) << text.text() << " wrapped";
    EXPECT_LE(guided().title()->xScale, 1.0);
    tapNext();
  }
}

TEST_F(GuidedPlay, HelpOffShowsTheNextNoteInTheBoxAndHidesTheLabels) {
  tapHelp();
  EXPECT_DOUBLE_EQ(guided().indicator()->alpha, 0);
  EXPECT_DOUBLE_EQ(guided().eyes()->alpha, 0);
  EXPECT_DOUBLE_EQ(guided().nextBox()->alpha, 0.8);
  EXPECT_DOUBLE_EQ(guided().nextName()->alpha, 1);
  // The box names the note without its octave and in the Do naming, so "C3" is shown as "Do".
  EXPECT_EQ(guided().nextName()->text(), nombreDo(withoutOctave(song(1)[0])));
  for (auto* label : guided().labels()) EXPECT_DOUBLE_EQ(label->alpha, 0);
  playExpected();  // the check goes on unseen
  EXPECT_EQ(guided().lesson().notaActual(), 2);
  tapHelp();
  EXPECT_DOUBLE_EQ(guided().nextBox()->alpha, 0);
  EXPECT_DOUBLE_EQ(guided().indicator()->alpha, 1);
}

TEST_F(GuidedPlay, TheNamingSwitchConvertsAtOnceAndIsSaved) {
  tapNaming();
  // Index 4 is the fifth white key, G, where Sol turns into G. Checking it as well as the first
  // label shows that the switch reaches beyond one key.
  EXPECT_EQ(labelTexts()[0], "C");
  EXPECT_EQ(labelTexts()[4], "G");
  EXPECT_EQ(app->savedRecord()["nomenclatura"], "C");
  // The next launch on the same documents shows letters again.
  documents = app->documents();
  enter("guiado");
  EXPECT_EQ(labelTexts()[0], "C");
  tapNaming();
  EXPECT_EQ(labelTexts()[0], "Do");
  EXPECT_EQ(app->savedRecord()["nomenclatura"], "Do");
}

TEST_F(GuidedPlay, ArrowsAndHelpDoNothingWhilePaused) {
  app->ctx().game.pause = true;
  tapNext();
  tapHelp();
  // Key 13 is C3, the very note the first song waits for, so a lesson still at note 1 shows that
  // the pause held it back and not a wrong key.
  press(13);
  EXPECT_EQ(guided().lesson().position(), 1);
  EXPECT_DOUBLE_EQ(guided().indicator()->alpha, 1);
  EXPECT_EQ(guided().lesson().notaActual(), 1);
}

// A grown-up's MIDI file comes after the book's songs, its tune folded onto the keys,
// and is learnt as any song is.
TEST_F(GuidedPlay, ASongFromAMidiFileComesAfterTheBookAndIsLearntLikeTheOthers) {
  // The four pitches are C5, E5, G5 and C6. Folding drops them into the upper octave shown, so the
  // last C becomes the same C3 as the first. The title comes from the file's name, with the
  // underscore as a space.
  documents["songs/Little_Tune.mid"] =
      tobbelkin::testing::midiFile(0, {tobbelkin::testing::tune({72, 76, 79, 84}).bytes()});
  enter("guiado");
  tapPrevious();  // from the first song back round to the last
  const int position = int(pianosongs().size()) + 1;
  EXPECT_EQ(guided().lesson().position(), position);
  EXPECT_EQ(guided().title().text(), std::to_string(position) + ". Little Tune");
  for (const char* note : {"C3", "E3", "G3", "C3"}) {
    EXPECT_EQ(guided().lesson().expected(), note);
    playExpected();
  }
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{file("C3"), file("E3"), file("G3"), file("C3")}));
}

}  // namespace
}  // namespace tobbelkin::piano
