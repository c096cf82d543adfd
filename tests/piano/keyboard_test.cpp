// Free play on the keyboard: slides, fingers, black keys, the octave button, the voices.
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

class FreePlay : public PianoFixture {
 protected:
  void SetUp() override { enter("pentagrama"); }

  // Slides one finger along the lower half of the keys in small steps.
  void slide(int finger, double fromX, double toX) {
    // Low enough to pass beneath the black keys, yet still on the white ones, which end 5 above
    // the bottom of the area.
    const double y = area.bottom - 30;
    app->touch(engine::Phase::began, finger, fromX, y);
    // Steps of 5 are far narrower than a white key, so no key is jumped over, but wide enough to
    // cross the gap of 2 between them.
    const double step = fromX < toX ? 5 : -5;
    for (double x = fromX + step; (step > 0 ? x <= toX : x >= toX); x += step)
      app->touch(engine::Phase::moved, finger, x, y);
    app->touch(engine::Phase::ended, finger, toX, y);
  }
  // The expected files in playing order; reversed gives the order for a slide from right to left.
  std::vector<std::string> whiteFiles(bool reversed = false) const {
    std::vector<std::string> files;
    for (const KeySpec& key : keys)
      if (!key.negra) files.push_back(file(key.nota));
    if (reversed) std::reverse(files.begin(), files.end());
    return files;
  }
};

TEST_F(FreePlay, ASlideAcrossTheWhiteKeysPlaysEachOnceAndBackAgain) {
  slide(1, area.left + 25, area.right - 25);
  EXPECT_EQ(notesStarted(), whiteFiles());
  app->platform.audio.clearLog();
  slide(1, area.right - 25, area.left + 25);
  EXPECT_EQ(notesStarted(), whiteFiles(true));
}

TEST_F(FreePlay, MovingInsideOneKeyPlaysItOnce) {
  // The finger drifts by up to 5 in both directions and stays on C2, so moves without a change of
  // key must not start the note again.
  const engine::Point p = on(1);
  app->touch(engine::Phase::began, 3, p.x, p.y);
  for (int i = 1; i <= 5; ++i) app->touch(engine::Phase::moved, 3, p.x + i, p.y - i);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"01-C2.mp3"}));
}

TEST_F(FreePlay, TwoFingersSlideIndependently) {
  const double y = area.bottom - 30;
  // Indexes count from 0 and include the black keys: 12 is C3, key number 13.
  const KeySpec &c2 = keys[0], &d2 = keys[2], &c3 = keys[12], &d3 = keys[14];
  app->touch(engine::Phase::began, 1, c2.x, y);
  app->touch(engine::Phase::began, 2, c3.x, y);
  app->touch(engine::Phase::moved, 1, d2.x, y);
  app->touch(engine::Phase::moved, 2, c3.x + 3, y);  // still on C3: nothing new
  app->touch(engine::Phase::moved, 2, d3.x, y);
  app->touch(engine::Phase::moved, 1, d2.x + 3, y);
  EXPECT_EQ(notesStarted(),
            (std::vector<std::string>{"01-C2.mp3", "13-C3.mp3", "03-D2.mp3", "15-D3.mp3"}));
  // One entry for each finger that is down. A cancelled touch must clear its entry just as an
  // ended one does.
  EXPECT_EQ(scene().keyboard().toques().size(), 2u);
  app->touch(engine::Phase::ended, 1, d2.x, y);
  app->touch(engine::Phase::cancelled, 2, d3.x, y);
  EXPECT_TRUE(scene().keyboard().toques().empty());
}

TEST_F(FreePlay, AFingerFromTheStageSlidesOntoTheFirstKeyItReaches) {
  // A touch that begins off the keys still counts as a slide. It stays silent above them and plays
  // once it reaches C2.
  app->touch(engine::Phase::began, 1, keys[0].x, 150);  // on the staff
  app->touch(engine::Phase::moved, 1, keys[0].x, 300);  // above the keys
  EXPECT_TRUE(notesStarted().empty());
  app->touch(engine::Phase::moved, 1, keys[0].x, area.bottom - 30);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"01-C2.mp3"}));
}

TEST_F(FreePlay, AFingerLiftedOffTheKeyboardDoesNotMuteItsLastKey) {
  const engine::Point c2 = on(1);
  app->touch(engine::Phase::began, 0, c2.x, c2.y);
  app->touch(engine::Phase::moved, 0, c2.x, 150);  // onto the staff
  app->touch(engine::Phase::ended, 0, c2.x, 150);
  // The same finger number comes back and returns to the same key. If the key last played were
  // still remembered from the earlier touch, this second C2 would be taken for a move inside one
  // key and stay silent.
  app->touch(engine::Phase::began, 0, c2.x, 150);
  app->touch(engine::Phase::moved, 0, c2.x, c2.y);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"01-C2.mp3", "01-C2.mp3"}));
}

TEST_F(FreePlay, ABlackKeyNeverPlaysTheWhiteKeyBeneath) {
  for (const KeySpec& key : keys) {
    if (!key.negra) continue;
    app->platform.audio.clearLog();
    // Near the lower edge of the black key, where a white key lies underneath as well. The log is
    // cleared for each key, so exactly one file may have started.
    app->touch(engine::Phase::began, 1, key.x, key.bottom() - 3);
    app->touch(engine::Phase::ended, 1, key.x, key.bottom() - 3);
    EXPECT_EQ(notesStarted(), (std::vector<std::string>{file(key.nota)})) << key.nota;
    EXPECT_EQ(scene().keyboard().face(key.numero)->fill().color, (engine::Color{0.5f, 0, 0.5f, 1}));
  }
}

TEST_F(FreePlay, APressedKeyFlashesAndANoteIsNeverCutShort) {
  press(1);
  press(1);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"01-C2.mp3", "01-C2.mp3"}));
  // Both presses are still sounding: the second has its own playback and does not restart the
  // first.
  EXPECT_EQ(app->platform.audio.playingPaths().size(), 2u);  // lifting stops nothing
  EXPECT_DOUBLE_EQ(scene().keyboard().face(1)->alpha, 0.4);
  app->advance(800);
  // The key drops to 0.4 when pressed and fades back to 1. Halfway, at about 800 ms, it is near
  // 0.4 + 0.3 = 0.7, and by 1700 ms it is fully back.
  EXPECT_NEAR(scene().keyboard().face(1)->alpha, 0.7, 0.05);
  app->advance(900);
  EXPECT_DOUBLE_EQ(scene().keyboard().face(1)->alpha, 1);
}

TEST_F(FreePlay, TheRaisedOctaveSoundsC3ToB4WithHeadsWhereTheUnraisedNotesStand) {
  press(1);
  press(24);
  const auto& heads = scene().staff().heads();
  // Gives the heads time to settle, so the heights kept here are resting places and can be
  // compared exactly with those of the raised notes.
  app->advance(700);
  const double lowY = heads[0]->face->y, highY = heads[1]->face->y;
  app->tap(area.left + 112, scene().stage().wallY() - 105);
  EXPECT_TRUE(app->logged("modo agudo ON"));
  app->platform.audio.clearLog();
  press(1);
  press(24);
  // Raising adds twelve to the file number: key 1 sounds 13 and key 24 sounds 36. The heads must
  // not move with the sound, so the third stands level with the first and the fourth with the
  // second.
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"13-C3.mp3", "36-B4.mp3"}));
  app->advance(700);
  EXPECT_DOUBLE_EQ(heads[2]->face->y, lowY);
  EXPECT_DOUBLE_EQ(heads[3]->face->y, highY);
  EXPECT_EQ(app->findByImage("assets/img/piano/cat_face1-.png").size(), 2u);  // low C twice
}

TEST_F(FreePlay, TheSoundButtonSwitchesBothWaysToTheOtherBank) {
  const double x = 45 + 6, y = scene().stage().wallY() - 105;
  app->tap(x, y);
  press(13);
  // Both banks use the same file names, so the folder is what tells the voices apart. It also
  // keeps this note out of the second check, although the log is not cleared in between.
  EXPECT_EQ(notesStarted("assets/audio/piano/"), (std::vector<std::string>{"13-C3.mp3"}));
  app->tap(x, y);
  press(13);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{"13-C3.mp3"}));
}

TEST_F(FreePlay, KeysDoNothingWhileTheExitDialogIsOpen) {
  // The flag stands in for the open dialog, and it must hold back the octave button as well as the
  // keys.
  app->ctx().game.pause = true;
  press(5);
  app->tap(area.left + 112, scene().stage().wallY() - 105);
  EXPECT_TRUE(notesStarted().empty());
  EXPECT_FALSE(app->logged("modo agudo ON"));
}

TEST_F(FreePlay, LeavingStopsTheNotesAndDropsTheSceneLayersAndComingBackResumesSound) {
  // A long duration keeps the note sounding when the scene is left. A short one could end by
  // itself and hide a missing stop.
  app->platform.audio.setDuration("assets/audio/purrbox/01-C2.mp3", 5000);
  press(1);
  // Keeps a reference across the scene change so the layer can be looked at afterwards; either an
  // empty reference or a removed group counts as dropped.
  engine::Ref<engine::Group> penta = scene().shared().penta_group;
  app->engine().scenes.gotoScene("cat-menu");
  app->advance(100);
  EXPECT_EQ(app->scene(), "cat-menu");
  for (const std::string& path : app->platform.audio.playingPaths())
    EXPECT_NE(path.rfind("assets/audio/purrbox/", 0), 0u) << path;  // the note was stopped
  EXPECT_TRUE(penta.get() == nullptr || penta->removed());
  // Click listening is on outside the piano and off inside it, so coming back has to switch it off
  // again.
  EXPECT_TRUE(app->ctx().common.isClickListening());

  app->platform.audio.clearLog();
  app->ctx().game.modo = "pentagrama";
  app->engine().scenes.gotoScene("piano");
  app->advance(100);
  EXPECT_FALSE(app->ctx().common.isClickListening());
  bool resumed = false;
  for (const auto& call : app->platform.audio.calls()) resumed |= call.op == "resumeAll";
  EXPECT_TRUE(resumed);
}

// The keyboard follows the visible area on wide and tall screens alike.
class ScreenShapes : public PianoFixture, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(ScreenShapes, EveryWhiteKeyPlaysOnItsOwnPlace) {
  enter("pentagrama", GetParam());
  // A press at the centre of each of the 14 white keys, left to right. A touch area that did not
  // follow the drawn keys would give a wrong or missing file.
  for (int i = 1; i <= 14; ++i) press(whiteKey(i));
  std::vector<std::string> expected;
  for (const KeySpec& key : keys)
    if (!key.negra) expected.push_back(file(key.nota));
  EXPECT_EQ(notesStarted(), expected);
}

// 720 by 540 is taller than the 3:2 content and 1056 by 480 is wider, so the area grows once in
// each direction.
INSTANTIATE_TEST_SUITE_P(FourThirdsToWide, ScreenShapes,
                         ::testing::Values(engine::Size{720, 540}, engine::Size{1056, 480}));

}  // namespace
}  // namespace tobbelkin::piano
