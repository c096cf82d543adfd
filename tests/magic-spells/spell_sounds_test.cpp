// The sounds of the observatory flag, the wizard towers and their spells, decoded as the
// app decodes them: each starts at once, ends without a click, peaks at or below -1 dBFS
// and is as loud as the cat bank; and each says what it is (thunder that rumbles low, a
// wizard's voice at a grandfather's pitch, the giant cat's meow).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/music/bank_level.h"
#include "tests/music/sample_audio.h"

namespace tobbelkin {
namespace {

const std::vector<std::string> kSounds = {
    "assets/audio/magic/rayos1_fx.mp3",
    "assets/audio/magic/rayos2_fx.mp3",
    "assets/audio/magic/drama.mp3",
    "assets/audio/magic/mago_talk.mp3",
    "assets/audio/magic/mago_nube.mp3",
    "assets/audio/magic/mago_gatozila.mp3",
    "assets/audio/magic/bandera_observatorio1.mp3",
    "assets/audio/magic/bandera_observatorio2.mp3",
    "assets/audio/magic/edificio.mp3",
    "assets/audio/magic/paso_gigante1.mp3",
    "assets/audio/magic/paso_gigante2.mp3",
    "assets/audio/magic/gatozilla_mrrp.mp3",
    "assets/audio/magic/gatozilla_bostezo.mp3",
    "assets/audio/magic/derrumbe.mp3",
};

const test::DecodedSound& decoded(const std::string& path) {
  static const test::DecodedSound none;
  const test::DecodedSound* s = test::decodedResource(path);
  return s ? *s : none;
}

double cents(double measured, double expected) {
  return 1200 * std::log2(measured / expected);
}

TEST(SpellSounds, EachSoundsAtOnceEndsSoftlyAndMatchesTheCatBank) {
  const double bank = test::catBankLoudnessDb();
  ASSERT_GT(bank, -60) << "the cat bank is missing (were the assets built?)";
  for (const std::string& path : kSounds) {
    SCOPED_TRACE(path);
    const test::DecodedSound& s = decoded(path);
    test::expectCleanEffect(s, bank, 1.5);
    EXPECT_LT(s.seconds(), 3.5);
  }
}

// The sweep's thunder rolls low once its crackle has passed: no bang, no hiss.
TEST(SpellSounds, TheThunderRumblesLow) {
  const test::DecodedSound& s = decoded("assets/audio/magic/rayos2_fx.mp3");
  ASSERT_FALSE(s.samples.empty());
  EXPECT_GT(test::bandShare(s, 1.5, 2.6, 100, 450), 0.6);
}

// The wizards speak and the giant cat meows at the pitches of a kind grandfather and a
// big cat.
TEST(SpellSounds, VoicesSitAtTheirPitches) {
  struct Case {
    const char* path;
    double from, to, hz, toleranceCents;
  } cases[] = {
      {"assets/audio/magic/mago_talk.mp3", 0.2, 1.6, 165, 250},
      {"assets/audio/magic/mago_gatozila.mp3", 1.25, 1.8, 233.08, 60},
      // The building's first bell (G5), and the giant cat's "mrrp" rising onto A#3.
      {"assets/audio/magic/edificio.mp3", 0.02, 0.1, 783.99, 40},
      {"assets/audio/magic/gatozilla_mrrp.mp3", 0.3, 0.42, 233.08, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const test::DecodedSound& s = decoded(c.path);
    ASSERT_FALSE(s.samples.empty());
    const double hz = test::fundamentalHz(s, c.from, c.to, c.hz);
    EXPECT_NEAR(cents(hz, c.hz), 0.0, c.toleranceCents) << hz << " Hz";
  }
}

// The giant cat's steps are padded thumps and the collapse a warm whoosh: their energy
// lies low, with nothing sharp for a parent to hear sixteen times over.
TEST(SpellSounds, TheGiantCatsStepsAndTheCollapseAreLowAndWarm) {
  struct Case {
    const char* path;
    double from, to, lowHz, highHz, share;
  } cases[] = {
      {"assets/audio/magic/paso_gigante1.mp3", 0, 0.4, 30, 300, 0.8},
      {"assets/audio/magic/paso_gigante2.mp3", 0, 0.4, 30, 300, 0.8},
      {"assets/audio/magic/derrumbe.mp3", 0.2, 2.2, 40, 1500, 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const test::DecodedSound& s = decoded(c.path);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_GT(test::bandShare(s, c.from, c.to, c.lowHz, c.highHz), c.share);
    EXPECT_LT(s.seconds(), c.to + 0.5);
  }
}

// Before the town goes, the giant cat yawns: the voice slides down from D4 to about F3.
TEST(SpellSounds, TheYawnSlidesDown) {
  const test::DecodedSound& s = decoded("assets/audio/magic/gatozilla_bostezo.mp3");
  ASSERT_FALSE(s.samples.empty());
  const double start = test::fundamentalHz(s, 0.25, 0.4, 293.66);
  const double end = test::fundamentalHz(s, 1.05, 1.2, 185);
  EXPECT_NEAR(cents(start, 293.66), 0, 100) << start << " Hz";
  EXPECT_LT(cents(end, start), -500) << start << " -> " << end << " Hz";
}

}  // namespace
}  // namespace tobbelkin
