// The audio thread's mix on its own: what it leaves untouched, what it eases and limits,
// and when it reports a voice's end.
#include "engine/sdl/audio/voice_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kDelay = VoiceMix::kLookAhead - 1;

// A stereo sine of `frames` at `level` of full scale.
std::vector<int16_t> sine(int frames, double level, double hz = 440) {
  std::vector<int16_t> pcm(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i)
    pcm[2 * size_t(i)] = pcm[2 * size_t(i) + 1] =
        int16_t(std::lround(32767 * level * std::sin(2 * M_PI * hz * i / VoiceMix::kRate)));
  return pcm;
}

std::vector<int16_t> mixed(VoiceMix& mix, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2, 0);
  mix.mix(out.data(), frames);
  return out;
}

TEST(VoiceMix, ALoneSoundBelowTheCeilingComesOutUnchangedOnlyLater) {
  const std::vector<int16_t> note = sine(4000, 0.85);
  VoiceMix mix;
  ASSERT_TRUE(mix.start(note.data(), 4000, 0, 1.0f, 1));
  const std::vector<int16_t> out = mixed(mix, 4000 + kDelay);
  for (int i = 0; i < kDelay * 2; ++i) ASSERT_EQ(out[size_t(i)], 0);
  for (size_t i = 0; i < note.size(); ++i) ASSERT_EQ(out[i + 2 * kDelay], note[i]) << i;
}

TEST(VoiceMix, LoudSumsStayUnderTheCeilingAndTheGainComesBack) {
  const std::vector<int16_t> loud = sine(8000, 0.8);
  const std::vector<int16_t> quiet = sine(VoiceMix::kRate, 0.3, 300);
  VoiceMix mix;
  for (uint64_t tag = 1; tag <= 4; ++tag) mix.start(loud.data(), 8000, 0, 1.0f, tag);
  std::vector<int16_t> out = mixed(mix, 8000 + kDelay);
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LE(peak, int(32768 * VoiceMix::kCeiling) + 1);
  EXPECT_GT(peak, int(32768 * VoiceMix::kCeiling) - 300) << "limited, not crushed";
  // Once the loud part has gone, a quiet sound is back to its own level.
  mix.start(quiet.data(), VoiceMix::kRate, 0, 1.0f, 5);
  out = mixed(mix, VoiceMix::kRate);
  const size_t late = size_t(VoiceMix::kRate / 2) * 2;
  EXPECT_EQ(out[late], quiet[late - 2 * kDelay]);
}

TEST(VoiceMix, ANewChordEasesAnEarlierNoteOnceNotOncePerNote) {
  const std::vector<int16_t> tone = sine(VoiceMix::kRate, 0.1);
  VoiceMix mix;
  mix.start(tone.data(), VoiceMix::kRate, -1, 1.0f, 1);  // a bed, never eased
  mix.start(tone.data(), VoiceMix::kRate, 0, 1.0f, 2);   // an earlier note
  mixed(mix, VoiceMix::kChordFrames + 1);
  mix.start(tone.data(), VoiceMix::kRate, 0, 1.0f, 3);  // the new note
  mix.start(tone.data(), VoiceMix::kRate, 0, 1.0f, 4);  // struck with it
  mixed(mix, VoiceMix::kDuckFrames + 1);
  // The earlier note alone, eased once (not once for each note of the chord), sounds as
  // the same note played at kLeadDuck all along.
  mix.halt(1);
  mix.halt(3);
  mix.halt(4);
  const std::vector<int16_t> alone = mixed(mix, 2000);
  VoiceMix reference;
  reference.start(tone.data(), VoiceMix::kRate, 0, VoiceMix::kLeadDuck, 1);
  mixed(reference, VoiceMix::kChordFrames + VoiceMix::kDuckFrames + 2);
  const std::vector<int16_t> expected = mixed(reference, 2000);
  for (size_t i = 2 * VoiceMix::kLookAhead; i < alone.size(); i += 97)
    ASSERT_NEAR(alone[i], expected[i], 1) << i;
}

TEST(VoiceMix, EndsAreReportedOnceWhetherPlayedOutHaltedOrFreed) {
  std::vector<uint64_t> ended;
  VoiceMix mix([](void* arg, uint64_t tag) { static_cast<std::vector<uint64_t>*>(arg)->push_back(tag); },
               &ended);
  const std::vector<int16_t> shortOne = sine(100, 0.1), longOne = sine(5000, 0.1);
  mix.start(shortOne.data(), 100, 1, 1.0f, 1);  // two passes
  mix.start(longOne.data(), 5000, 0, 1.0f, 2);
  mix.start(longOne.data(), 5000, 0, 1.0f, 3);
  mix.setPaused(3, true);
  mixed(mix, 150);
  EXPECT_TRUE(ended.empty());
  mixed(mix, 100);
  EXPECT_EQ(ended, std::vector<uint64_t>{1});
  EXPECT_TRUE(mix.halt(2));
  EXPECT_FALSE(mix.halt(2));
  EXPECT_TRUE(mix.isPlaying(3));
  mix.haltReading(longOne.data(), longOne.data() + longOne.size());
  EXPECT_EQ(ended, (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_FALSE(mix.isPlaying(3));
  for (uint64_t tag = 10; tag < 10 + VoiceMix::kVoices; ++tag)
    EXPECT_TRUE(mix.start(longOne.data(), 5000, 0, 1.0f, tag));
  EXPECT_FALSE(mix.start(longOne.data(), 5000, 0, 1.0f, 99)) << "every voice busy";
}

}  // namespace
}  // namespace engine::sdl
