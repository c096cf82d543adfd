// The menu tune as the app decodes it (libmpg123, gapless): it lasts its 16 bars and its
// end flows into its start, with no silence and no jump at the join.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/music/sample_audio.h"

namespace tobbelkin::test {
namespace {

std::filesystem::path resource(const std::string& path) {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return std::filesystem::path(dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR) / path;
}

TEST(MenuTune, LoopsWithoutAGapOrAClick) {
  auto tune = decodeMp3(resource("assets/audio/fx/menu.mp3"));
  ASSERT_TRUE(tune) << "menu.mp3 missing or undecodable";
  ASSERT_EQ(tune->rate, 44100);
  // 16 bars of 4/4 at 100 beats a minute, to within one MP3 frame.
  EXPECT_NEAR(tune->seconds(), 38.4, 0.03);
  // Notes still ring at the very end (no padding of silence before the loop starts again).
  EXPECT_GT(tailLevel(*tune, 20), 0.02);
  // The step across the join is no bigger than the steps inside the tune.
  const auto& s = tune->samples;
  double largest = 0;
  for (size_t i = 1; i < s.size(); ++i)
    largest = std::max(largest, double(std::fabs(s[i] - s[i - 1])));
  EXPECT_LE(std::fabs(s.front() - s.back()), largest);
  EXPECT_LE(peakOf(*tune), 0.9);  // gentle, and clear of clipping
}

}  // namespace
}  // namespace tobbelkin::test
