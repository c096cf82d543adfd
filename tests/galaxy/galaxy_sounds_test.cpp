// The Galaxy's sounds and the star chimes it shares with Magic Town, decoded as the app
// decodes them: each starts sounding at once, ends without a click, peaks at or below
// -1 dBFS and is as loud as the cat bank it plays beside; the five chimes are the five
// notes of one pentatonic scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "music/bank_files.h"
#include "tests/assets/resource_dir.h"
#include "tests/music/bank_level.h"
#include "tests/music/sample_audio.h"

namespace tobbelkin {
namespace {

const std::vector<std::string> kSounds = {
    "assets/audio/magic/star_1.mp3",    "assets/audio/magic/star_2.mp3",
    "assets/audio/magic/star_3.mp3",    "assets/audio/magic/star_4.mp3",
    "assets/audio/magic/star_5.mp3",    "assets/audio/magic/grande.mp3",
    "assets/audio/galaxy/speed.mp3",    "assets/audio/galaxy/stop.mp3",
    "assets/audio/galaxy/play.mp3",     "assets/audio/galaxy/crecer.mp3",
    "assets/audio/galaxy/decrecer.mp3", "assets/audio/galaxy/meteoritos.mp3",
};

TEST(GalaxySounds, EachSoundsAtOnceEndsSoftlyAndMatchesTheCatBank) {
  const double bank = test::catBankLoudnessDb();
  ASSERT_GT(bank, -60) << "the cat bank is missing (were the assets built?)";
  for (const std::string& path : kSounds) {
    SCOPED_TRACE(path);
    const test::DecodedSound* s = test::decodedResource(path);
    ASSERT_NE(s, nullptr) << "missing or undecodable";
    test::expectCleanEffect(*s, bank, 3.0);
    EXPECT_LT(s->seconds(), 3.0);
  }
}

TEST(GalaxySounds, TheFiveChimesAreOnePentatonicScale) {
  // G5 A5 C6 D6 E6: no two a semitone apart, so any order of stars is a tune.
  const double expected[] = {783.99, 880.00, 1046.50, 1174.66, 1318.51};
  for (int i = 0; i < 5; ++i) {
    const std::string path = "assets/audio/magic/star_" + std::to_string(i + 1) + ".mp3";
    SCOPED_TRACE(path);
    const test::DecodedSound* s = test::decodedResource(path);
    ASSERT_NE(s, nullptr);
    const double measured = test::fundamentalHz(*s, 0.05, 0.4, expected[i]);
    EXPECT_NEAR(1200 * std::log2(measured / expected[i]), 0.0, 10.0) << measured << " Hz";
  }
}

}  // namespace
}  // namespace tobbelkin
