// The level that effects are matched to: the median loudness of the cat bank's meows as
// the app decodes them, from the built resource folder.
#pragma once

#include <filesystem>
#include <optional>

#include "tests/music/sample_audio.h"

namespace tobbelkin::test {

// A resource-folder sound decoded once per test program (nullptr when missing or broken).
const DecodedSound* decodedResource(const std::filesystem::path& resourcePath);
// The median loudnessDb of the 36 cat-bank samples; -200 when none is there.
double catBankLoudnessDb();

// What every effect keeps to, as a set of test expectations: 44.1 kHz, sounding within
// 5 ms of its start, starting and ending without a click, peaking at or below -1 dBFS,
// and within toleranceDb of the cat bank's loudness.
void expectCleanEffect(const DecodedSound& sound, double bankDb, double toleranceDb);

}  // namespace tobbelkin::test
