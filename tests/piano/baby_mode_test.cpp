// Baby mode as a toddler meets it: whatever key is banged, the chosen song's next note
// sounds; the song ends in balloons and starts again; the sound button and the exit are
// gone, and only a grown-up at the gate gets out.
#include "common/parent_area.h"
#include "common/parental_gate.h"
#include "music/song_book.h"
#include "scenes/piano/guided_lesson.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

class BabyMode : public PianoFixture {
 protected:
  // A grown-up turned baby mode on in an earlier launch.
  void SetUp() override {
    enter("guiado");
    ParentSettings settings = parentSettings(app->ctx());
    settings.babyMode = true;
    applyParentSettings(app->ctx(), settings);
    documents = app->documents();
    enter("guiado");
  }
  Guided& guided() { return *scene().guided(); }
};

TEST_F(BabyMode, AnyKeyPlaysTheNextNoteAndTheSongStartsAgainAfterTheBalloons) {
  const std::vector<std::string> song = guided().lesson().notasCancion();
  std::vector<std::string> expected;
  for (const std::string& name : song) expected.push_back(file(name));
  expected.push_back(file(song.front()));
  // A toddler's keys: low, high, black, the same one twice...
  int key = 24;
  for (size_t i = 0; i <= song.size(); ++i) {
    press(key);
    app->advance(120);
    key = (key * 7 + 5) % 24 + 1;
  }
  EXPECT_EQ(notesStarted(), expected);
  EXPECT_TRUE(app->logged("Se terminó de tocar la canción")) << "the balloons";
  EXPECT_EQ(guided().lesson().notaActual(), 2) << "started again";
  app->advance(4000);
  EXPECT_TRUE(app->findByImage("assets/img/tooltip.png").empty()) << "no tip to read";
}

TEST_F(BabyMode, NoSoundButtonNoExitAndLeavingNeedsTheGate) {
  for (const char* button : {"assets/img/piano/cat_btn.png", "assets/img/piano/piano_btn.png",
                             "assets/img/exit.png"})
    EXPECT_TRUE(app->findByImage(button).empty()) << button;

  app->key("back");
  ASSERT_TRUE(parentalGateOpen(app->ctx()));
  app->key("back");  // steps back from the gate: the toddler stays
  app->advance(500);
  EXPECT_FALSE(parentalGateOpen(app->ctx()));
  EXPECT_EQ(app->scene(), "piano");
  app->key("back");
  EXPECT_TRUE(app->answerParentalGate(0)) << "a wrong answer";
  app->advance(500);
  EXPECT_EQ(app->scene(), "piano");
  EXPECT_TRUE(app->answerParentalGate());
  app->advance(1500);
  EXPECT_EQ(app->scene(), "cat-menu");
}

// Outside baby mode the keys are the child's own, and the exit is there.
TEST_F(PianoFixture, WithoutBabyModeAKeyPlaysItself) {
  enter("guiado");
  press(1);
  EXPECT_EQ(notesStarted(), std::vector<std::string>{file(keys[0].nota)});
  EXPECT_FALSE(app->findByImage("assets/img/exit.png").empty());
}

TEST_F(BabyMode, AnyMidiKeyPlaysTheNextNoteAndLetsItsKeyUp) {
  const std::vector<std::string> song = guided().lesson().notasCancion();
  for (size_t i = 0; i < 3; ++i) {
    app->midiOn(int(40 + 7 * i));
    app->midiOff(int(40 + 7 * i));
    app->advance(120);
  }
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{file(song[0]), file(song[1]), file(song[2])}));
  app->advance(1700);
  for (int key = 1; key <= 24; ++key) EXPECT_DOUBLE_EQ(scene().keyboard().face(key)->alpha, 1.0) << key;
}

}  // namespace
}  // namespace tobbelkin::piano
