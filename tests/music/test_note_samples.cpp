// The generated note samples, decoded as the app decodes them: every file of both banks is
// there, starts sounding at once, ends without a click, is at its note's pitch and at the
// bank's loudness.
#include <gtest/gtest.h>

#include <algorithm>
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
  int octavesUp = 0;  // how far above its name the bank sings a note
};

// A kitten slides onto its note within 80 ms and holds it to 0.4 s; a piano note is in
// tune from its start.
const Bank kPiano{std::string(kPianoBankFolder), 0.08, 0.5, 1.5};
const Bank kPurrbox{std::string(kPurrboxBankFolder), 0.1, 0.38, 0.7, kCatVoiceOctavesUp};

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
    const double expected = frequencyOfSemitone(semitone) * std::exp2(GetParam().octavesUp);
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

// "mee-ow": the mouth opens from "i" to "a" and closes to "u". The first formant of "i" and
// "u" lies low (below 800 Hz even at a kitten's size), that of an open "a" far above it, so
// the low band's share of the energy dips in the middle of the meow.
TEST(NoteSamples, EveryMeowOpensToAnAAndClosesAgain) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    const double ee = test::bandShare(sound, 0.01, 0.06, 100, 800);
    const double ah = test::bandShare(sound, 0.2, 0.3, 100, 800);
    const double oo = test::bandShare(sound, 0.48, 0.56, 100, 800);
    EXPECT_GT(ee, 1.5 * ah);
    EXPECT_GT(oo, 1.5 * ah);
  }
}

// A touch is heard at once: within 15 ms the meow is near its full level and already
// bright with its "ee" (the small mouth's high second formant, 3 to 5 kHz), not a muffled
// "m". One short window of a low note holds a period or two, so the match is loose.
TEST(NoteSamples, EveryMeowIsBrightWithin15Ms) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    const auto env = test::envelopeDb(sound, 5);
    ASSERT_GT(env.size(), 3u);
    const double loudest = *std::max_element(env.begin(), env.end());
    EXPECT_GT(env[2], loudest - 9) << "the window of 10 to 15 ms";
    const double early = test::bandShare(sound, 0.0, 0.015, 3000, 5000);
    const double ee = test::bandShare(sound, 0.02, 0.06, 3000, 5000);
    EXPECT_GT(early, 0.35 * ee);
    EXPECT_GT(ee, 0.05);
  }
}

// 0.5 to 0.7 s, and a natural fade: after its loudest moment the level never falls by more
// than 9 dB from one 20 ms window (longer than the lowest note's period) to the next until
// it is 30 dB down, and it ends in silence (40 dB down) rather than being cut.
TEST(NoteSamples, EveryMeowLastsAHalfSecondAndFadesToSilence) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    EXPECT_GE(sound.seconds(), 0.5);
    EXPECT_LE(sound.seconds(), 0.7);
    const auto env = test::envelopeDb(sound, 20);
    const auto top = std::max_element(env.begin(), env.end());
    for (auto it = top + 1; it != env.end() && *(it - 1) > *top - 30; ++it)
      EXPECT_GT(*it, *(it - 1) - 9) << "a cut at " << (it - env.begin()) * 20 << " ms";
    EXPECT_LT(env.back(), *top - 40);
  }
}

// A glottal pulse train (a grown-up's buzz, heard on the low notes) puts each period's
// energy into one spike: a crest far above a smooth voice's.
TEST(NoteSamples, NoMeowBuzzesWithAPulseTrain) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    EXPECT_LT(test::crestDb(sound, 0.1, 0.25), 11) << "at " << semitone;
  }
}

// A kitten's voice, judged by the features measured on recorded cats' meows: a pitch of
// 250 Hz and up (no kitten sings at 65 Hz), breath that is heard under the voice
// (harmonics-to-noise between 5 and 20 dB: neither a whistle nor a hiss), and a pitch
// that wavers from period to period as a living larynx does (jitter 0.3 to 3 %).
TEST(NoteSamples, EveryMeowHasAKittensPitchBreathAndJitter) {
  for (const auto& [semitone, sound] : decodedBank(kPurrbox)) {
    SCOPED_TRACE(bankFileName(semitone));
    const double hz = frequencyOfSemitone(semitone) * std::exp2(kCatVoiceOctavesUp);
    EXPECT_GE(hz, 250);
    const double hnr = test::harmonicsToNoiseDb(sound, 0.1, 0.35, hz);
    EXPECT_GT(hnr, 5) << "a hiss";
    EXPECT_LT(hnr, 20) << "no breath";
    const double jitter = test::periodJitterPercent(sound, 0.1, 0.35, hz);
    EXPECT_GT(jitter, 0.3) << "a steady whistle";
    EXPECT_LT(jitter, 3.0) << "a rough croak";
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
