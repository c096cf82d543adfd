// A MIDI keyboard on the piano: each key plays the key of its pitch (the octave button
// following, or folded onto the keys shown), velocity sets loudness, a key stays down
// until its note-off, chords, and guided learning moving on as on a touch.
#include <cmath>

#include "engine/core/midi.h"
#include "scenes/piano/guided_lesson.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

constexpr const char* kCats = "assets/audio/purrbox/";

class MidiPiano : public PianoFixture {
 protected:
  double faceAlpha(int numero) { return scene().keyboard().face(numero)->alpha; }
  float volumeOf(const std::string& name) {
    return app->platform.audio.lastVolume(kCats + file(name));
  }
};

TEST_F(MidiPiano, InFreePlayEachKeySoundsItsPitchAndTheOctaveButtonFollows) {
  enter("pentagrama");
  const struct {
    int key;
    const char* sounds;
    bool raised;  // the octave shown afterwards
  } steps[] = {
      {36, "C2", false},  {59, "B3", false},  {61, "C#4", true},  // above: the octave goes up
      {50, "D3", true},                                            // shown either way: it stays
      {71, "B4", true},   {40, "E2", false},                       // below: down again
      {21, "A2", false},                                           // the lowest piano key
      {108, "C4", true},  {127, "G4", true},                       // the highest ones
  };
  for (const auto& step : steps) {
    app->platform.audio.clearLog();
    app->midiOn(step.key);
    app->midiOff(step.key);
    EXPECT_EQ(notesStarted(), std::vector<std::string>{file(step.sounds)}) << "MIDI key " << step.key;
    EXPECT_EQ(scene().shared().modoAgudo, step.raised) << "MIDI key " << step.key;
  }
  EXPECT_EQ(app->trace("midi").size(), 2 * std::size(steps));
}

TEST_F(MidiPiano, VelocitySetsTheLoudnessAndTheHardestPressMatchesATouch) {
  enter("pentagrama");
  press(13);  // C3 by a finger
  const float touched = volumeOf("C3");
  ASSERT_GT(touched, 0);
  float previous = 0;
  for (int velocity : {1, 32, 64, 100, 127}) {
    app->midiOn(48, velocity);
    app->midiOff(48);
    const float v = volumeOf("C3");
    EXPECT_GT(v, previous) << velocity;
    EXPECT_NEAR(v / touched, engine::velocityVolume(velocity), 1e-6) << velocity;
    previous = v;
  }
  EXPECT_FLOAT_EQ(previous, touched);
  // The softest press is soft but not lost: 24 dB below the hardest.
  EXPECT_NEAR(20 * std::log10(engine::velocityVolume(1)), -24, 0.3);
}

TEST_F(MidiPiano, AChordHoldsItsKeysDownUntilEachNoteOff) {
  enter("pentagrama");
  const int c = 13, e = 17, g = 20;  // C3, E3, G3 on screen
  for (int key : {48, 52, 55}) app->midiOn(key, 90);
  EXPECT_EQ(notesStarted(), (std::vector<std::string>{file("C3"), file("E3"), file("G3")}));
  EXPECT_EQ(scene().staff().heads().size(), 3u);
  app->advance(3000);  // longer than a touched key's flash
  for (int key : {c, e, g}) EXPECT_DOUBLE_EQ(faceAlpha(key), 0.4) << key;
  app->midiOff(52);
  app->advance(1700);
  EXPECT_DOUBLE_EQ(faceAlpha(e), 1.0);
  EXPECT_DOUBLE_EQ(faceAlpha(c), 0.4);
  app->midiOff(48);
  app->midiOff(55);
  app->midiOff(55);  // a second note-off, or one for a key never pressed, does nothing
  app->midiOff(70);
  app->advance(1700);
  for (int key : {c, e, g}) EXPECT_DOUBLE_EQ(faceAlpha(key), 1.0) << key;
  EXPECT_EQ(notesStarted().size(), 3u);
}

TEST_F(MidiPiano, ANoteOffAfterTheOctaveMovedReleasesTheKeyItPressed) {
  enter("pentagrama");
  app->midiOn(40);  // E2: key 5 in the low octave
  app->midiOn(64);  // E4: the octave goes up, E4 is key 17
  app->midiOff(40);
  app->advance(1700);
  EXPECT_DOUBLE_EQ(faceAlpha(5), 1.0);
  EXPECT_DOUBLE_EQ(faceAlpha(17), 0.4);
}

TEST_F(MidiPiano, GuidedLearningMovesOnForTheRightNoteInAnyOctaveOnly) {
  enter("guiado");
  Guided& guided = *scene().guided();
  const auto keyOf = [&](const std::string& name) {
    // The MIDI key of the expected note's key on screen.
    return 35 + matchingKeys(keys, name).back();
  };
  const std::string first = guided.lesson().expected();
  const int right = keyOf(first);
  app->midiOn(right + 2);  // a wrong key
  app->advance(50);
  EXPECT_EQ(guided.lesson().notaActual(), 1);
  app->midiOn(right + 24);  // the right name, beyond the keyboard: folded onto it
  app->advance(50);
  EXPECT_EQ(guided.lesson().notaActual(), 2);
  EXPECT_FALSE(scene().shared().modoAgudo);  // guided learning has no octave button
  for (int i = 0; i < 3; ++i) {
    app->midiOn(keyOf(guided.lesson().expected()));
    app->advance(50);
  }
  EXPECT_EQ(guided.lesson().notaActual(), 5);
}

TEST_F(MidiPiano, NotesDoNothingWhileTheGameIsPausedButStillLetKeysUp) {
  enter("pentagrama");
  app->midiOn(48);
  app->ctx().game.pause = true;
  app->midiOn(52);
  app->midiOff(48);
  app->advance(1700);
  EXPECT_EQ(notesStarted(), std::vector<std::string>{file("C3")});
  EXPECT_DOUBLE_EQ(faceAlpha(13), 1.0);
}

TEST_F(MidiPiano, NotesAfterThePianoIsLeftReachNoKey) {
  enter("pentagrama");
  app->engine().scenes.gotoScene("cat-menu");
  app->advance(2000);
  app->platform.audio.clearLog();
  app->midiOn(48);
  EXPECT_TRUE(notesStarted().empty());
}

}  // namespace
}  // namespace tobbelkin::piano
