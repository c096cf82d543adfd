// The room's effects and television tunes decoded as the app decodes them: each sounds at
// once, ends without a click, peaks at or below -1 dBFS and is within 3 dB of the cat
// bank's loudness; the tunes loop without a gap or a click; and a few say what they are
// (a mouse squeaks high, the clock ticks many times, the telephone rings twice, the trap
// snaps as the night mouse arrives).
#include "scenes/purrbox/room_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "tests/music/bank_level.h"

namespace tobbelkin::purrbox {
namespace {

const test::DecodedSound& decoded(const std::string& path) {
  static const test::DecodedSound none;
  const test::DecodedSound* s = test::decodedResource(path);
  return s ? *s : none;
}

double peakDb(const test::DecodedSound& s) {
  return 20 * std::log10(test::peakOf(s));
}

TEST(RoomSounds, EachSoundsAtOnceEndsSoftlyAndIsAsLoudAsTheCatBank) {
  const double bank = test::catBankLoudnessDb();
  ASSERT_GT(bank, -60) << "the cat bank is missing (were the assets built?)";
  for (const Effect& effect : kEffects) {
    SCOPED_TRACE(effect.path);
    const test::DecodedSound& s = decoded(effect.path);
    ASSERT_FALSE(s.samples.empty()) << "missing or undecodable";
    EXPECT_EQ(s.rate, 44100);
    EXPECT_LE(peakDb(s), -1.0);
    EXPECT_NEAR(test::loudnessDb(s), bank, 3.0);
    if (effect.stream) continue;  // a loop: its ends meet instead (below)
    EXPECT_LE(test::onsetSeconds(s), 0.005);
    EXPECT_LT(std::fabs(s.samples.front()), 0.05 * test::peakOf(s));
    EXPECT_LT(test::tailLevel(s, 1), 0.02);
  }
}

TEST(RoomSounds, TheTelevisionTunesLoopWithoutAGapOrAClick) {
  // 8 bars of 4/4 at 140 and 116 beats a minute, 8 bars of 3/4 at 150.
  const double lengths[] = {32 * 60.0 / 140, 32 * 60.0 / 116, 24 * 60.0 / 150};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const test::DecodedSound& s =
        decoded("assets/audio/fx/fx_tvmusic" + std::to_string(n) + ".mp3");
    ASSERT_FALSE(s.samples.empty());
    EXPECT_NEAR(s.seconds(), lengths[n - 1], 0.001);  // gapless: exactly the loop
    double largestStep = 0;
    for (size_t i = 1; i < s.samples.size(); ++i)
      largestStep = std::max(largestStep, double(std::fabs(s.samples[i] - s.samples[i - 1])));
    EXPECT_LT(std::fabs(s.samples.front() - s.samples.back()), 0.5 * largestStep);
  }
}

// Where a sound is loud: the windows of 50 ms above `belowPeakDb` of the loudest one.
std::vector<double> loudTimes(const test::DecodedSound& s, double belowPeakDb) {
  const std::vector<double> env = test::envelopeDb(s, 50);
  double top = -200;
  for (double e : env) top = std::max(top, e);
  std::vector<double> times;
  for (size_t i = 0; i < env.size(); ++i)
    if (env[i] > top - belowPeakDb) times.push_back(i * 0.05);
  return times;
}

TEST(RoomSounds, TheyKeepTimeWithWhatTheRoomShows) {
  // The telephone rings as it shakes: at once and 2.8 s later, quiet between.
  const auto ring = test::envelopeDb(decoded("assets/audio/fx/fx_phone.mp3"), 100);
  ASSERT_GT(ring.size(), 40u);
  EXPECT_GT(ring[5], ring[22] + 20);   // 0.5 s: ringing; 2.2 s: silent
  EXPECT_GT(ring[33], ring[22] + 20);  // 3.3 s: the second ring
  // The night mouse's trap snaps as the mouse arrives, 2.6 s after the tap: the loudest part.
  const auto snap = loudTimes(decoded("assets/audio/fx/fx_raton_queso_noche.mp3"), 3);
  ASSERT_FALSE(snap.empty());
  EXPECT_NEAR(snap.front(), 2.6, 0.1);
  // The clock ticks on wood blocks over its 3.2 s spin: many separate peaks.
  const auto ticks = test::envelopeDb(decoded("assets/audio/fx/fx_reloj.mp3"), 20);
  int peaks = 0;
  for (size_t i = 1; i + 1 < ticks.size() && i * 0.02 < 2.9; ++i)
    peaks += ticks[i] > ticks[i - 1] && ticks[i] >= ticks[i + 1] && ticks[i] > -40;
  EXPECT_GE(peaks, 15);
}

// The share of a sound's energy above `hz`, from the power spectra of Hann windows of
// 4096 samples, half overlapping, over the whole file.
double shareAbove(const test::DecodedSound& s, double hz) {
  constexpr size_t n = 4096;
  double above = 0, total = 0;
  std::vector<std::complex<double>> x(n);
  for (size_t from = 0; from + n <= s.samples.size(); from += n / 2) {
    for (size_t i = 0; i < n; ++i)
      x[i] = s.samples[from + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n - 1)));
    // Radix-2 FFT in place: bit reversal, then butterflies.
    for (size_t i = 1, j = 0; i < n; ++i) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
      for (size_t i = 0; i < n; i += len) {
        std::complex<double> wk = 1;
        for (size_t k = 0; k < len / 2; ++k, wk *= w) {
          const auto u = x[i + k], v = x[i + k + len / 2] * wk;
          x[i + k] = u + v;
          x[i + k + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 1; k < n / 2; ++k) {
      const double power = std::norm(x[k]);
      total += power;
      if (double(k) * s.rate / double(n) > hz) above += power;
    }
  }
  return total > 0 ? above / total : 0;
}

// A parent hears the telephone ring often: a soft, dark bell. White noise, whose share
// above 6 kHz is known, keeps the measure honest.
TEST(RoomSounds, TheTelephoneIsDarkAndTheShareAboveSixKilohertzIsMeasured) {
  const test::DecodedSound& phone = decoded("assets/audio/fx/fx_phone.mp3");
  ASSERT_FALSE(phone.samples.empty());
  EXPECT_LE(shareAbove(phone, 6000), 0.3);
  EXPECT_LE(phone.seconds(), 4.5);
  test::DecodedSound hiss;  // a known spectrum: white noise, its upper 73 % above 6 kHz
  hiss.rate = 44100;
  uint32_t seed = 1;
  for (int i = 0; i < 44100; ++i) {
    seed = seed * 1664525u + 1013904223u;
    hiss.samples.push_back(float(int32_t(seed) / 2147483648.0 * 0.5));
  }
  EXPECT_NEAR(shareAbove(hiss, 6000), 1 - 6000 / 22050.0, 0.02);
}

TEST(RoomSounds, TheMiceSqueakHigh) {
  for (const char* file : {"fx_raton_queso_dia.mp3", "fx_jarron_raton.mp3"}) {
    SCOPED_TRACE(file);
    const test::DecodedSound& s = decoded(std::string("assets/audio/fx/") + file);
    ASSERT_FALSE(s.samples.empty());
    EXPECT_GT(test::bandShare(s, 0, 0.4, 2000, 6000), 0.5);
  }
}

}  // namespace
}  // namespace tobbelkin::purrbox
