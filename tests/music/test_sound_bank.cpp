// The two banks: file names, lookup by name, and what sonar plays through the audio
// service.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/testing/recording_audio.h"
#include "music/bank_files.h"
#include "music/sound_bank.h"

namespace tobbelkin {
namespace {

using engine::testing::RecordingAudio;

TEST(BankFiles, ThirtySixFilesNamedBySemitoneAndLabel) {
  // Naturals by name, black keys by both names with one octave digit, except the four
  // files that carry the sharp alone (C#2, F#2, F#3, F#4).
  const std::vector<std::string> files{
      "01-C2.mp3",     "02-C#2.mp3", "03-D2.mp3",     "04-D#-Eb2.mp3", "05-E2.mp3",
      "06-F2.mp3",     "07-F#2.mp3", "08-G2.mp3",     "09-G#-Ab2.mp3", "10-A2.mp3",
      "11-A#-Bb2.mp3", "12-B2.mp3",  "13-C3.mp3",     "14-C#-Db3.mp3", "15-D3.mp3",
      "16-D#-Eb3.mp3", "17-E3.mp3",  "18-F3.mp3",     "19-F#3.mp3",    "20-G3.mp3",
      "21-G#-Ab3.mp3", "22-A3.mp3",  "23-A#-Bb3.mp3", "24-B3.mp3",     "25-C4.mp3",
      "26-C#-Db4.mp3", "27-D4.mp3",  "28-D#-Eb4.mp3", "29-E4.mp3",     "30-F4.mp3",
      "31-F#4.mp3",    "32-G4.mp3",  "33-G#-Ab4.mp3", "34-A4.mp3",     "35-A#-Bb4.mp3",
      "36-B4.mp3"};
  // Keeps the loop from reading past the end of the list. Semitones count from 1 and the list from
  // 0, so semitone 14 is checked against files[13], "14-C#-Db3.mp3".
  ASSERT_EQ(files.size(), std::size_t(kBankSemitones));
  for (int s = 1; s <= kBankSemitones; ++s)
    EXPECT_EQ(bankFileName(s), files[static_cast<std::size_t>(s - 1)]);
}

// Each of the three octaves has 7 naturals, 5 sharps and 5 flats, 17 names for 12 semitones: 51
// names over 36.
TEST(BankFiles, FiftyOneNamesOverThirtySixSemitones) {
  const auto names = bankNoteNames();
  EXPECT_EQ(names.size(), 51u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 51u);  // no repeats
  std::set<int> semitones;
  for (const auto& n : names) {
    // Must hold before the value is read on the next line.
    ASSERT_TRUE(bankSemitone(n)) << n;
    semitones.insert(*bankSemitone(n));
  }
  EXPECT_EQ(semitones.size(), 36u);
  EXPECT_EQ(bankSemitone("Db3"), bankSemitone("C#3"));
  // Refused are names with no octave or one outside 2 to 4, a flat or sharp that is really a
  // natural (Cb, E#, Fb, B#), a double sharp, a small letter, the empty name and a whole key name.
  for (const char* none :
       {"D#", "C", "C1", "C5", "Cb3", "E#3", "Fb2", "B#4", "C##3", "c3", "", "C#3-Db3"}) {
    EXPECT_FALSE(bankSemitone(none)) << none;
  }
}

// Keeps the options of every play, to see how a note is started.
struct OptionsAudio : RecordingAudio {
  std::vector<engine::PlayOptions> options;
  engine::PlaybackId play(engine::SoundId sound, engine::PlayOptions o = {}) override {
    // Copied before the move below, which may leave `o` emptied.
    options.push_back(o);
    return RecordingAudio::play(sound, std::move(o));
  }
};

struct SoundBanks : ::testing::Test {
  // Declared before the banks, which are built with a reference to it: members are built in this
  // order and destroyed in reverse.
  OptionsAudio audio;
  PurrboxBank cats{audio};
  PianoBank piano{audio};
};

struct SonarCase {
  const char* name;
  const char* plays;  // nullptr: nothing
};

class Sonar : public SoundBanks, public ::testing::WithParamInterface<SonarCase> {};

TEST_P(Sonar, PlaysTheFileOfTheFirstThreeCharacters) {
  // True in every case, even when nothing sounds, so the result doesn't tell whether a note was
  // found.
  EXPECT_TRUE(cats.sonar(GetParam().name));
  const auto started = audio.started();
  if (GetParam().plays) {
    // Guards started[0], which would be out of range if nothing had played.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::string("assets/audio/purrbox/") + GetParam().plays);
  } else {
    EXPECT_TRUE(started.empty());
  }
}

// "C#2-Db2" is cut to "C#2" and "A#3-Bb3" to "A#3", while "C3" is short enough to stay whole.
// "Gb4" finds its file though that file's name carries only the sharp.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sonar,
    ::testing::Values(SonarCase{"Db3", "14-C#-Db3.mp3"}, SonarCase{"C#3", "14-C#-Db3.mp3"},
                      SonarCase{"C#2-Db2", "02-C#2.mp3"}, SonarCase{"A#3-Bb3", "23-A#-Bb3.mp3"},
                      SonarCase{"Gb4", "31-F#4.mp3"}, SonarCase{"C3", "13-C3.mp3"},
                      SonarCase{"B4", "36-B4.mp3"}, SonarCase{"D#", nullptr},
                      SonarCase{"C5", nullptr}, SonarCase{"", nullptr}));

TEST_F(SoundBanks, TwoQuickCallsSoundTwiceOverlapping) {
  cats.sonar("C3");
  cats.sonar("C3");
  // No time passes between the calls, so both must still be playing: the second neither stops nor
  // replaces the first.
  EXPECT_EQ(audio.playingPaths().size(), 2u);
  EXPECT_EQ(audio.started(), (std::vector<std::string>{"assets/audio/purrbox/13-C3.mp3",
                                                       "assets/audio/purrbox/13-C3.mp3"}));
  ASSERT_EQ(audio.options.size(), 2u);
  for (const engine::PlayOptions& o : audio.options) {  // the whole sample, once, at full volume
    EXPECT_EQ(o.loops, 0);
    EXPECT_EQ(o.volume, 1.0f);
  }
}

TEST_F(SoundBanks, LoadsAllThirtySixOnceAtFirstUse) {
  // Building the banks loads nothing; the first note asked for brings in its whole bank, and later
  // calls add no more. Each bank loads its own 36, hence 72 at the end.
  EXPECT_EQ(audio.loadedCount(), 0);
  cats.sonar("E3");
  EXPECT_EQ(audio.loadedCount(), 36);
  cats.sonar("F3");
  cats.load();
  EXPECT_TRUE(cats.sample("G3"));
  EXPECT_EQ(audio.loadedCount(), 36);
  piano.load();
  EXPECT_EQ(audio.loadedCount(), 72);
  EXPECT_TRUE(audio.isLoaded("assets/audio/piano/01-C2.mp3"));
  EXPECT_TRUE(audio.isLoaded("assets/audio/purrbox/36-B4.mp3"));
}

TEST_F(SoundBanks, DirectLookupUsesTheExactName) {
  // No load() is needed first, as the lookup itself loads the bank. Unlike sonar, sample() doesn't
  // cut the name to three characters.
  EXPECT_EQ(audio.pathOf(piano.sample("Eb3")), "assets/audio/piano/16-D#-Eb3.mp3");
  EXPECT_EQ(piano.sample("Eb3"), piano.sample("D#3"));
  EXPECT_FALSE(piano.sample("D#"));
  EXPECT_FALSE(piano.sample("C#3-Db3"));  // a key name is not a bank name
  audio.play(piano.sample("D#"));         // an invalid id plays nothing
  EXPECT_TRUE(audio.started().empty());
}

TEST_F(SoundBanks, AMissingFilePlaysNothingAndTheOthersStillPlay) {
  // Set before the first sonar, since that call loads all the files of the bank.
  audio.setMissing("assets/audio/purrbox/13-C3.mp3");
  EXPECT_TRUE(cats.sonar("C3"));
  EXPECT_TRUE(cats.sonar("D3"));
  EXPECT_EQ(audio.started(), std::vector<std::string>{"assets/audio/purrbox/15-D3.mp3"});
}

}  // namespace
}  // namespace tobbelkin
