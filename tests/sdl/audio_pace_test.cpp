// The audio thread's figures, fed made-up buffer times: what counts as an underrun, and
// the ring that hands values to the loop without a lock.
#include "engine/sdl/audio/audio_pace.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/audio/spsc_ring.h"

namespace engine::sdl {
namespace {

constexpr double kBufferMs = 5.8;

AudioPace::Figures paceOf(const std::vector<double>& gapsMs) {
  AudioPace pace(kBufferMs);
  double t = 100;
  pace.bufferDone(t);
  pace.bufferDone(t += 1.5);  // the device starting, a second and a half: never counted
  for (double gap : gapsMs) pace.bufferDone(t += gap / 1000);
  return pace.figures();
}

TEST(AudioPace, AGapOverTwoBuffersIsAnUnderrun) {
  struct Case {
    const char* what;
    std::vector<double> gapsMs;
    int64_t underruns;
    double longestMs;
  };
  const Case cases[] = {
      {"steady", std::vector<double>(200, 5.8), 0, 5.8},
      {"late, within the second buffer", {5.8, 11.5, 0.1, 5.8}, 0, 11.5},
      {"late past both buffers, twice", {5.8, 11.7, 0.1, 40, 5.8}, 2, 40},
  };
  for (const Case& c : cases) {
    AudioPace::Figures f = paceOf(c.gapsMs);
    EXPECT_EQ(f.buffers, int64_t(c.gapsMs.size()) + 2) << c.what;
    EXPECT_EQ(f.underruns, c.underruns) << c.what;
    EXPECT_NEAR(f.longestGapMs, c.longestMs, 1e-6) << c.what;
  }
}

TEST(AudioPace, TheSpreadOfTheGapsIsReadInQuarterMilliseconds) {
  std::vector<double> gaps(98, 5.1);
  gaps.push_back(9.0);
  gaps.push_back(70.0);
  AudioPace::Figures f = paceOf(gaps);
  EXPECT_DOUBLE_EQ(f.p50GapMs, 5.25);
  EXPECT_DOUBLE_EQ(f.p99GapMs, 9.25);
  EXPECT_NEAR(f.longestGapMs, 70.0, 1e-6);
  EXPECT_NEAR(f.longestGapAtSeconds, (98 * 5.1 + 9 + 70) / 1000, 1e-6);
  // A gap longer than the steps reach still counts and is the longest.
  EXPECT_NEAR(paceOf({500}).longestGapMs, 500, 1e-6);
  EXPECT_DOUBLE_EQ(paceOf({500}).p99GapMs, 500);
}

TEST(AudioPace, TheWaitForAReopenedDeviceIsNoGap) {
  AudioPace pace(kBufferMs);
  double t = 100;
  for (int i = 0; i < 4; ++i) pace.bufferDone(t += 0.0058);
  pace.reopened();  // the device let go: no buffers for a minute
  pace.bufferDone(t += 60);
  pace.bufferDone(t += 0.8);  // the stream starting again
  for (int i = 0; i < 4; ++i) pace.bufferDone(t += 0.0058);
  AudioPace::Figures f = pace.figures();
  EXPECT_EQ(f.buffers, 10);
  EXPECT_EQ(f.underruns, 0);
  EXPECT_NEAR(f.longestGapMs, 5.8, 1e-6);
  EXPECT_NEAR(f.p99GapMs, 5.8, 1e-6);
}

TEST(SpscRing, KeepsOrderAcrossTheWrapAndRefusesWhenFull) {
  SpscRing<int, 4> ring;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ring.push(round * 10 + i));
    EXPECT_FALSE(ring.push(99)) << "full";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ring.pop(), round * 10 + i);
    EXPECT_FALSE(ring.pop()) << "empty";
  }
}

}  // namespace
}  // namespace engine::sdl
