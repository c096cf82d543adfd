// The town's effects decoded as the app decodes them: each sounds at once, ends without a
// click, peaks at or below -1 dBFS and is as loud as the cat bank; each says what it is
// (a whistle and a kitten that fall in pitch, creaks in the wood's middle band, a fire
// that rumbles low); and the fire's loop joins without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/music/bank_level.h"

namespace tobbelkin {
namespace {

std::string magic(const std::string& name) {
  return "assets/audio/magic/" + name + ".mp3";
}

const test::DecodedSound& decoded(const std::string& path) {
  static const test::DecodedSound none;
  const test::DecodedSound* s = test::decodedResource(path);
  return s ? *s : none;
}

TEST(TownSounds, EachSoundsAtOnceEndsSoftlyAndMatchesTheCatBank) {
  const double bank = test::catBankLoudnessDb();
  ASSERT_GT(bank, -60) << "the cat bank is missing (were the assets built?)";
  std::vector<std::string> names = {"close_window", "falling_pocima1", "falling_pocima2", "hoya_fx",
                                    "falling_cat1", "falling_cat2",    "mariposa",        "chupon1",
                                    "chupon2",      "chupon_suelo1",   "chupon_suelo2"};
  for (int n = 1; n <= 5; ++n) names.push_back("open_window" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) names.push_back("open_door" + std::to_string(n));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const test::DecodedSound& s = decoded(magic(name));
    test::expectCleanEffect(s, bank, 1.5);
    EXPECT_LT(s.seconds(), 1.7);
  }
}

TEST(TownSounds, TheFireLoopsWithoutAClickAndRumblesLow) {
  const double bank = test::catBankLoudnessDb();
  const test::DecodedSound& s = decoded(magic("chimenea"));
  ASSERT_FALSE(s.samples.empty());
  EXPECT_NEAR(s.seconds(), 4.0, 0.001);  // gapless: exactly the loop
  EXPECT_NEAR(test::loudnessDb(s), bank, 1.5);
  EXPECT_LE(20 * std::log10(test::peakOf(s)), -1.0);
  // The step across the join is no bigger than the steps within the loop.
  double largestStep = 0;
  for (size_t i = 1; i < s.samples.size(); ++i)
    largestStep = std::max(largestStep, double(std::fabs(s.samples[i] - s.samples[i - 1])));
  EXPECT_LT(std::fabs(s.samples.front() - s.samples.back()), 0.5 * largestStep);
  EXPECT_GT(test::bandShare(s, 0, 4, 100, 450), 0.5);
}

// Left alone, the fire dies down: it takes over at the loop's level and fades to nothing.
TEST(TownSounds, TheFireDiesDownFromTheLoopsLevel) {
  const test::DecodedSound& loop = decoded(magic("chimenea"));
  const test::DecodedSound& dying = decoded(magic("chimenea_fin"));
  ASSERT_FALSE(dying.samples.empty());
  const std::vector<double> windows = test::envelopeDb(dying, 250);
  ASSERT_GE(windows.size(), 10u);
  EXPECT_NEAR(windows.front(), test::loudnessDb(loop), 3);
  for (size_t i = 4; i < windows.size(); ++i) EXPECT_LT(windows[i], windows[i - 2]);
  EXPECT_LT(windows.back(), windows.front() - 20);
  EXPECT_LE(20 * std::log10(test::peakOf(dying)), -1.0);
  EXPECT_LT(dying.seconds(), 3.2);
}

// Falling things fall in pitch: the potion's whistle and the kitten's meow.
TEST(TownSounds, FallsSlideDown) {
  struct Case {
    const char* name;
    double earlyFrom, earlyTo, earlyHz, lateFrom, lateTo, lateHz;
  } cases[] = {
      {"falling_pocima1", 0.1, 0.3, 2100, 1.0, 1.2, 950},
      {"falling_pocima2", 0.1, 0.3, 1800, 1.0, 1.2, 780},
      {"falling_cat1", 0.15, 0.25, 760, 0.65, 0.75, 500},
      {"falling_cat2", 0.15, 0.25, 640, 0.65, 0.75, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::DecodedSound& s = decoded(magic(c.name));
    ASSERT_FALSE(s.samples.empty());
    const double early = test::fundamentalHz(s, c.earlyFrom, c.earlyTo, c.earlyHz);
    const double late = test::fundamentalHz(s, c.lateFrom, c.lateTo, c.lateHz);
    EXPECT_GT(early / late, 1.4) << early << " Hz, then " << late << " Hz";
  }
}

// Creaks ring in the wood's middle band, not as a hiss or a boom.
TEST(TownSounds, WindowsAndDoorsCreak) {
  for (const char* name : {"open_window1", "open_window4", "open_door1", "open_door2"}) {
    SCOPED_TRACE(name);
    const test::DecodedSound& s = decoded(magic(name));
    ASSERT_FALSE(s.samples.empty());
    EXPECT_GT(test::bandShare(s, 0.05, 0.3, 400, 3000), 0.6);
  }
}

}  // namespace
}  // namespace tobbelkin
