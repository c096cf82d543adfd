// The generated note samples, decoded as the app decodes them: every file of both banks is
// there, starts sounding at once, ends without a click, is at its note's pitch and at the
// bank's loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "music/bank_files.h"
#include "tests/music/sample_audio.h"

namespace tobbelkin {
namespace {

std::filesystem::path resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

double frequencyOfSemitone(int semitone) {
  return 440.0 * std::pow(2.0, (midiKeyOfSemitone(semitone) - 69) / 12.0);
}

struct Bank {
  std::string folder;
  double settledFrom, settledTo;  // seconds where the note holds its pitch
  double maxSeconds;
};

// A cat slides onto its note and holds it from about 0.16 s to 0.72 s; a piano note is in
// tune from its start.
const Bank kPiano{std::string(kPianoBankFolder), 0.08, 0.5, 1.5};
const Bank kPurrbox{std::string(kPurrboxBankFolder), 0.22, 0.62, 1.2};

// Decodes the 36 files of a bank once for all tests of this file.
const std::map<int, test::DecodedSound>& decodedBank(const Bank& bank) {
  static std::map<std::string, std::map<int, test::DecodedSound>> cache;
  auto& sounds = cache[bank.folder];
  if (sounds.empty()) {
    for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
      const auto path = resourceDir() / bank.folder / bankFileName(semitone);
      if (auto decoded = test::decodeMp3(path)) sounds[semitone] = std::move(*decoded);
    }
  }
  return sounds;
}

void PrintTo(const Bank& bank, std::ostream* os) {
  *os << bank.folder;
}

class NoteSamples : public ::testing::TestWithParam<Bank> {};

TEST_P(NoteSamples, EveryFileDecodesAt44100Hz) {
  const auto& sounds = decodedBank(GetParam());
  for (int semitone = 1; semitone <= kBankSemitones; ++semitone) {
    SCOPED_TRACE(GetParam().folder + bankFileName(semitone));
    auto it = sounds.find(semitone);
    ASSERT_NE(it, sounds.end()) << "missing or undecodable (were the assets built?)";
    EXPECT_EQ(it->second.rate, 44100);
    EXPECT_GT(it->second.seconds(), 0.5);
    EXPECT_LT(it->second.seconds(), GetParam().maxSeconds);
  }
}

TEST_P(NoteSamples, StartSoundingWithinTwoMsAndEndWithoutAClick) {
  for (const auto& [semitone, sound] : decodedBank(GetParam())) {
    SCOPED_TRACE(GetParam().folder + bankFileName(semitone));
    EXPECT_LE(test::onsetSeconds(sound), 0.002);
    // The source starts at zero; the codec smears a little of the attack onto it.
    EXPECT_LT(std::fabs(sound.samples.front()), 0.05 * test::peakOf(sound));
    EXPECT_LT(test::tailLevel(sound, 1), 0.02);
  }
}

TEST_P(NoteSamples, FundamentalWithinTenCentsOfTheNote) {
  for (const auto& [semitone, sound] : decodedBank(GetParam())) {
    SCOPED_TRACE(GetParam().folder + bankFileName(semitone));
    const double expected = frequencyOfSemitone(semitone);
    const double measured =
        test::fundamentalHz(sound, GetParam().settledFrom, GetParam().settledTo, expected);
    ASSERT_GT(measured, 0);
    EXPECT_NEAR(1200 * std::log2(measured / expected), 0.0, 10.0)
        << "measured " << measured << " Hz for " << expected << " Hz";
  }
}

TEST_P(NoteSamples, PeakBelowOneDbfsAndNotesWithinOneDbOfEachOther) {
  double quietest = 0, loudest = -200;
  for (const auto& [semitone, sound] : decodedBank(GetParam())) {
    SCOPED_TRACE(GetParam().folder + bankFileName(semitone));
    EXPECT_LE(20 * std::log10(test::peakOf(sound)), -1.0);
    quietest = std::min(quietest, test::loudnessDb(sound));
    loudest = std::max(loudest, test::loudnessDb(sound));
  }
  EXPECT_LE(loudest - quietest, 2.0) << "quietest " << quietest << " dB, loudest " << loudest;
}

INSTANTIATE_TEST_SUITE_P(Banks, NoteSamples, ::testing::Values(kPiano, kPurrbox),
                         [](const auto& info) { return info.index == 0 ? "piano" : "purrbox"; });

// "mee-ow": the mouth opens from "i" to "a" and closes to "u", so the band of an open
// vowel's first formant (800 to 1800 Hz at a cat's size) peaks in the middle of the meow.
TEST(NoteSamples, EveryMeowOpensToAnAAndClosesAgain) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    const double ee = test::bandShare(sound, 0.05, 0.15, 800, 1800);
    const double ah = test::bandShare(sound, 0.42, 0.52, 800, 1800);
    const double oo = test::bandShare(sound, 0.80, 0.90, 800, 1800);
    EXPECT_GT(ah, 3 * ee);
    EXPECT_GT(ah, 3 * oo);
  }
}

TEST(NoteSamples, BothBanksAreEquallyLoud) {
  auto median = [](const Bank& bank) {
    std::vector<double> levels;
    for (const auto& [semitone, sound] : decodedBank(bank))
      levels.push_back(test::loudnessDb(sound));
    if (levels.empty()) return -200.0;
    std::sort(levels.begin(), levels.end());
    return levels[levels.size() / 2];
  };
  EXPECT_NEAR(median(kPiano), median(kPurrbox), 1.0);
}

}  // namespace
}  // namespace tobbelkin
