/*
 * Decodes built sounds on demand and holds effects to the median loudness of the cat bank. The
 * bank's files go through the same cache as the effects, so later tests reuse what the first one
 * decoded.
 */
#include "tests/music/bank_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "music/bank_files.h"
#include "tests/assets/resource_dir.h"

namespace tobbelkin::test {

const DecodedSound* decodedResource(const std::filesystem::path& resourcePath) {
  static std::map<std::filesystem::path, std::optional<DecodedSound>> cache;
  auto it = cache.find(resourcePath);
  // A failed decode is stored as an empty optional, so it is not tried again. Map nodes don't
  // move, so returned pointers stay valid as the cache grows.
  if (it == cache.end())
    it = cache.emplace(resourcePath, decodeMp3(assets::resourceDir() / resourcePath)).first;
  return it->second ? &*it->second : nullptr;
}

double catBankLoudnessDb() {
  std::vector<double> levels;
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    const std::string path = std::string(kPurrboxBankFolder) + bankFileName(semitone);
    if (const DecodedSound* s = decodedResource(path)) levels.push_back(loudnessDb(*s));
  }
  if (levels.empty()) return -200;
  std::sort(levels.begin(), levels.end());
  // With an even count this is the upper middle one: index 18 of 36.
  return levels[levels.size() / 2];
}

void expectCleanEffect(const DecodedSound& s, double bankDb, double toleranceDb) {
  ASSERT_FALSE(s.samples.empty()) << "missing or undecodable";
  EXPECT_EQ(s.rate, 44100);
  EXPECT_LE(onsetSeconds(s), 0.005);
  EXPECT_LT(std::fabs(s.samples.front()), 0.05 * peakOf(s));
  EXPECT_LT(tailLevel(s, 1), 0.02);
  EXPECT_LE(20 * std::log10(peakOf(s)), -1.0);
  EXPECT_NEAR(loudnessDb(s), bankDb, toleranceDb);
}

}  // namespace tobbelkin::test
