// The mixer-backed audio on SDL's dummy driver: what happens at once when the loop
// stops, releases or fails to load sounds (no waiting for sounds to end).
#include "engine/sdl/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/sdl/tone.h"

namespace engine::sdl {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    dir_ =
        std::filesystem::temp_directory_path() / ("engine_sdl_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    testing::writeTone(dir_ / "long.wav", 440, 2000, 0.1, true);
    audio_ = std::make_unique<SdlAudio>(dir_.string(),
                                        [this](const std::string& m) { log_.push_back(m); });
    ASSERT_TRUE(audio_->isOpen());
  }
  void TearDown() override {
    audio_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  std::vector<std::string> log_;
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, StoppingReportsNotCompletedOnTheLoopOnly) {
  SoundId sound = audio_->loadSound("long.wav");
  ASSERT_TRUE(sound);
  EXPECT_EQ(audio_->pathOf(sound), "long.wav");
  std::vector<bool> notices;
  PlayOptions options;
  options.onComplete = [&](bool completed) { notices.push_back(completed); };
  PlaybackId a = audio_->play(sound, options);
  PlaybackId b = audio_->play(sound, options);  // overlaps on its own channel
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(audio_->isPlaying(a));
  audio_->stop(a);
  EXPECT_TRUE(notices.empty()) << "notices wait for the loop";
  audio_->deliverNotices();
  EXPECT_EQ(notices, std::vector<bool>{false});
  EXPECT_FALSE(audio_->isPlaying(a));
  EXPECT_TRUE(audio_->isPlaying(b));
  // A stale id answers nothing, even when its slot plays something else.
  PlaybackId c = audio_->play(sound, options);
  EXPECT_FALSE(audio_->isPlaying(a));
  audio_->stop(a);
  EXPECT_TRUE(audio_->isPlaying(c));
  audio_->release(sound);
  audio_->deliverNotices();
  EXPECT_EQ(notices, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(audio_->play(sound)) << "a released sound plays nothing";
  EXPECT_EQ(audio_->pathOf(sound), "");
}

TEST_F(SdlAudioTest, AMissingOrBrokenFileLogsOnceAndPlaysNothing) {
  std::ofstream(dir_ / "broken.mp3") << "not a sound";
  EXPECT_FALSE(audio_->loadSound("missing.mp3"));
  EXPECT_FALSE(audio_->loadStream("broken.mp3"));
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[0].find("missing.mp3"), std::string::npos);
  EXPECT_FALSE(audio_->play(SoundId{}));
  audio_->stopAll();
  audio_->deliverNotices();
}

TEST_F(SdlAudioTest, ASecondStreamEndsTheFirst) {
  SoundId one = audio_->loadStream("long.wav");
  SoundId two = audio_->loadStream("long.wav");
  std::vector<int> ended;
  PlayOptions first, second;
  first.onComplete = [&](bool) { ended.push_back(1); };
  second.onComplete = [&](bool) { ended.push_back(2); };
  PlaybackId a = audio_->play(one, first);
  PlaybackId b = audio_->play(two, second);
  audio_->deliverNotices();
  EXPECT_EQ(ended, std::vector<int>{1});
  EXPECT_FALSE(audio_->isPlaying(a));
  EXPECT_TRUE(audio_->isPlaying(b));
  audio_->pauseAll();
  audio_->resumeAll();
  audio_->stopAll();
  audio_->deliverNotices();
  EXPECT_EQ(ended, (std::vector<int>{1, 2}));
}

// SDL's audio driver chosen by a hint stands in for the system: a driver that is not there
// is a sound server not yet started, the dummy driver the one that came up.
TEST(SdlAudioDevice, ASoundServerThatComesLaterIsFoundAndTheSoundsLoadedMeanwhilePlay) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("audio_late_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  testing::writeTone(dir / "tone.wav", 440, 2000, 0.1, true);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-server-yet");
  std::vector<std::string> log;
  {
    SdlAudio audio(dir.string(), [&](const std::string& m) { log.push_back(m); });
    ASSERT_FALSE(audio.isOpen());
    EXPECT_EQ(log.size(), 1u) << "one line says there is no sound";
    const SoundId tone = audio.loadSound("tone.wav");
    ASSERT_TRUE(tone) << "a sound loaded with no device is kept for later";
    EXPECT_FALSE(audio.play(tone)) << "and plays nothing yet";
    audio.poll(100.0);  // a try, and the next one kRetrySeconds later
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio.poll(100.0 + SdlAudio::kRetrySeconds / 2);
    EXPECT_FALSE(audio.isOpen()) << "tried again only every few seconds";
    audio.poll(100.0 + SdlAudio::kRetrySeconds);
    ASSERT_TRUE(audio.isOpen());
    EXPECT_EQ(log.size(), 1u) << "the tries in between are quiet";
    const PlaybackId playing = audio.play(tone);
    EXPECT_TRUE(playing && audio.isPlaying(playing));

    // The device goes away: the default output is opened in its place, the sounds stay.
    audio.deviceRemoved(audio.mixer().device() + 1000);
    EXPECT_TRUE(audio.isPlaying(playing)) << "another device's going is not ours";
    audio.deviceRemoved(audio.mixer().device());
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.isPlaying(playing)) << "the sound goes on on the new device";
    EXPECT_TRUE(audio.play(tone));
    // The menu's tune (a looping stream) goes on on the new device too, paused if it was.
    const SoundId tune = audio.loadStream("tone.wav");
    std::vector<bool> tuneEnded;
    PlayOptions forever;
    forever.loops = -1;
    forever.onComplete = [&](bool completed) { tuneEnded.push_back(completed); };
    const PlaybackId music = audio.play(tune, forever);
    ASSERT_TRUE(audio.isPlaying(music));
    audio.deviceRemoved(audio.mixer().device());
    audio.deliverNotices();
    EXPECT_TRUE(audio.isPlaying(music)) << "the tune plays on after the change";
    EXPECT_TRUE(tuneEnded.empty());
    // No output at all now: silent until one comes back, the tune waiting for it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-server-yet");
    audio.deviceRemoved(audio.mixer().device());
    EXPECT_FALSE(audio.isOpen());
    audio.pause(music);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio.poll(200.0);
    EXPECT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.play(tone));
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_TRUE(Mix_PausedMusic()) << "paused while there was no device, so paused still";
    audio.deliverNotices();
    EXPECT_TRUE(tuneEnded.empty());
    // Stopped while it waits for a device: ended once, not started again.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-server-yet");
    audio.deviceRemoved(audio.mixer().device());
    audio.stop(music);
    audio.deliverNotices();
    EXPECT_EQ(tuneEnded, std::vector<bool>{false});
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio.poll(300.0);
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_FALSE(Mix_PlayingMusic());
  }
  fs::remove_all(dir);
}

// The cap on the mix: each buffer the device is given is scaled by it (full-scale samples
// included, never past zero or wrapping), and 1 leaves the mix untouched.
TEST_F(SdlAudioTest, TheMasterVolumeScalesTheMixedOutput) {
  std::vector<int16_t> mix(2 * 441);
  for (size_t i = 0; i < mix.size(); ++i)
    mix[i] = static_cast<int16_t>(std::lround(32767 * std::sin(2 * M_PI * double(i / 2) / 441)));
  mix[0] = -32768;
  const auto peak = [](const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
  };
  const struct {
    float cap;
    int peak;
  } cases[] = {{1, 32768}, {0.5f, 16384}, {0.2f, 6554}, {0, 0}};
  for (const auto& c : cases) {
    audio_->setMasterVolume(c.cap);
    EXPECT_FLOAT_EQ(audio_->mixer().masterVolume(), c.cap);
    std::vector<int16_t> out = mix;
    Mixer::applyMasterVolume(out.data(), out.size(), audio_->mixer().masterVolume());
    EXPECT_NEAR(peak(out), c.peak, 1) << c.cap;
    for (size_t i = 0; i < out.size(); ++i)
      ASSERT_LE(std::abs(int(out[i])), std::abs(int(mix[i]))) << c.cap << " at " << i;
  }
  audio_->setMasterVolume(3);
  EXPECT_FLOAT_EQ(audio_->mixer().masterVolume(), 1);
  audio_->setMasterVolume(-1);
  EXPECT_FLOAT_EQ(audio_->mixer().masterVolume(), 0);
}

// The device is let go once nothing has sounded for a while, and the next sound (or a
// sound resumed) opens it again; the loop's times are given by the test.
TEST_F(SdlAudioTest, AQuietDeviceRestsAndTheNextSoundWakesIt) {
  audio_.reset();  // one mixer at a time
  MixerConfig config;
  config.restAfterSeconds = 8;
  SdlAudio audio(dir_.string(), [this](const std::string& m) { log_.push_back(m); }, config);
  ASSERT_TRUE(audio.isOpen());
  const SoundId tone = audio.loadSound("long.wav");
  const SoundId stream = audio.loadStream("long.wav");
  PlayOptions forever;
  forever.loops = -1;
  const PlaybackId bed = audio.play(tone, forever);

  audio.poll(100);
  audio.poll(200);
  EXPECT_FALSE(audio.resting()) << "a sound that plays keeps the device open";

  audio.pause(bed);  // a paused sound is silence: the device may rest beneath it
  audio.poll(200);
  audio.poll(207.9);
  EXPECT_FALSE(audio.resting()) << "not before it has been quiet long enough";
  audio.poll(208);
  ASSERT_TRUE(audio.resting());
  EXPECT_FALSE(audio.isOpen());
  audio.poll(300);
  EXPECT_TRUE(audio.resting()) << "a resting device is not tried again on its own";
  const SoundId later = audio.loadSound("long.wav");  // kept by its path meanwhile

  const PlaybackId note = audio.play(later);
  EXPECT_TRUE(note) << "a sound loaded during the rest plays at once";
  EXPECT_FALSE(audio.resting());
  EXPECT_TRUE(audio.isPlaying(note));
  EXPECT_TRUE(audio.isPlaying(bed)) << "the paused sound waited through the rest";
  EXPECT_TRUE(audio.isPlaying(audio.play(stream))) << "and so did the stream loaded before";

  // Resumed, a sound paused through a rest sounds again.
  audio.stopAll();
  const PlaybackId paused = audio.play(tone, forever);
  audio.pause(paused);
  audio.poll(400);
  audio.poll(408);
  ASSERT_TRUE(audio.resting());
  audio.resumeAll();
  EXPECT_FALSE(audio.resting());
  EXPECT_TRUE(audio.isPlaying(paused));
  EXPECT_FALSE(audio.mixer().quiet());
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// A music bed on an output of its own. Kept paused here (SDL's dummy driver), it is mixed
// by hand, buffer by buffer, as its output would take it.
class BedPlayerTest : public SdlAudioTest {
 protected:
  void SetUp() override {
    SdlAudioTest::SetUp();
    audio_.reset();  // the dummy driver gives one output: the bed's
    // 4410 frames, 44 whole periods: a sample steps by 1030 at most, the loop's join too.
    testing::writeTone(dir_ / "bed.wav", 440, 100, 0.5, false);
  }
  // The next `frames` of the bed, left channel.
  std::vector<int> next(int frames) {
    std::vector<int16_t> stereo(size_t(frames) * 2);
    bed_.renderPaused(stereo.data(), frames);
    std::vector<int> left;
    for (int f = 0; f < frames; ++f) left.push_back(stereo[size_t(f) * 2]);
    return left;
  }
  // The largest jump between two samples from `from` on (from silence, at 0).
  static int largestStep(const std::vector<int>& samples, size_t from = 0) {
    int step = from == 0 ? std::abs(samples.front()) : 0;
    for (size_t i = std::max<size_t>(from, 1); i < samples.size(); ++i)
      step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
  }
  static int loudest(const std::vector<int>& samples) {
    int peak = 0;
    for (int v : samples) peak = std::max(peak, std::abs(v));
    return peak;
  }
  std::string bedPath() const { return (dir_ / "bed.wav").string(); }

  BedPlayer bed_{[this](const std::string& m) { log_.push_back(m); }, 1024, true};
};

TEST_F(BedPlayerTest, EveryChangeOfLoudnessIsARampAndAPauseKeepsItsPlace) {
  ASSERT_EQ(bed_.play(bedPath(), -1, 1), BedPlayer::Start::played);
  EXPECT_TRUE(bed_.outputOpen());
  // It starts from silence and ramps up over its first buffer: no click at the start.
  EXPECT_LE(largestStep(next(1024)), 1100);
  EXPECT_GT(loudest(next(1024)), 16000) << "then it plays at its own level";

  // Paused, it fades out over one buffer, then is silent.
  bed_.pause();
  EXPECT_TRUE(bed_.playing());
  const std::vector<int> fading = next(1024);
  EXPECT_LE(largestStep(fading, 1), 1100);
  EXPECT_EQ(fading.back(), 0);
  EXPECT_EQ(loudest(next(1024)), 0);
  // Resumed, it fades in where it stopped (frame 3072 of the tone), not further on.
  bed_.resume();
  const std::vector<int> back = next(1024);
  EXPECT_LE(std::abs(back.front()), 40) << "it fades in again";
  EXPECT_NEAR(back.back(), std::sin(2 * M_PI * 440 * 4095 / 44100.0) * 0.5 * 32767, 2);
  EXPECT_GT(loudest(next(1024)), 16000) << "and loops for ever past the file's end";

  // A grown-up's cap of everything heard reaches the bed too, as a ramp.
  bed_.setMasterVolume(0.25f);
  EXPECT_LE(largestStep(next(1024), 1), 1100);
  EXPECT_LE(loudest(next(1024)), 16384 / 4 + 2);

  // Stopped, it is no longer playing at once and reports no end of its own.
  bed_.stop();
  EXPECT_FALSE(bed_.playing());
  EXPECT_FALSE(bed_.takeRanOut());
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(BedPlayerTest, ItPlaysItsPassesThenSaysItRanOutOnce) {
  ASSERT_EQ(bed_.play(bedPath(), 1, 1), BedPlayer::Start::played);
  std::vector<int> heard;
  for (int b = 0; b < 12; ++b)
    for (int v : next(1024)) heard.push_back(v);
  // Two passes of 4410 frames.
  size_t last = heard.size();
  while (last > 0 && heard[last - 1] == 0) --last;
  EXPECT_NEAR(double(last), 2 * 4410, 30);
  EXPECT_LE(largestStep(heard, 1024), 1100) << "no step at the loop's join";
  EXPECT_FALSE(bed_.playing());
  EXPECT_TRUE(bed_.takeRanOut());
  EXPECT_FALSE(bed_.takeRanOut());
}

TEST_F(BedPlayerTest, AFileThatCannotBeReadIsSaid) {
  std::ofstream(dir_ / "broken.mp3") << "not a sound";
  EXPECT_EQ(bed_.play((dir_ / "broken.mp3").string(), -1, 1), BedPlayer::Start::unreadable);
  EXPECT_EQ(bed_.play((dir_ / "missing.mp3").string(), -1, 1), BedPlayer::Start::unreadable);
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_FALSE(bed_.playing());
  EXPECT_FALSE(bed_.outputOpen());
}

// Where the driver gives one output only (SDL's dummy driver), the touch output keeps it and
// a bed plays through the mixer as any stream, with the same ends.
TEST_F(SdlAudioTest, ABedOnADriverOfOneOutputPlaysThroughTheMixer) {
  const SoundId music = audio_->loadStream("long.wav");
  std::vector<bool> ended;
  PlayOptions bed;
  bed.loops = -1;
  bed.bed = true;
  bed.onComplete = [&](bool completed) { ended.push_back(completed); };
  const PlaybackId playing = audio_->play(music, bed);
  ASSERT_TRUE(playing);
  EXPECT_FALSE(audio_->bed().outputOpen());
  EXPECT_TRUE(audio_->isPlaying(playing));
  EXPECT_FALSE(audio_->mixer().quiet());
  audio_->stop(playing);
  audio_->deliverNotices();
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// A launch opens the device once its first frame is up; the music asked for meanwhile waits
// for it, as it was left (paused here), and a short sound opens it at once.
TEST_F(SdlAudioTest, ADeviceOpenedAfterTheFirstFrameKeepsWhatWasAskedMeanwhile) {
  audio_.reset();  // one mixer at a time
  SdlAudio later(dir_.string(), [this](const std::string& m) { log_.push_back(m); }, {}, true);
  EXPECT_FALSE(later.isOpen());
  const SoundId music = later.loadStream("long.wav");
  const SoundId tone = later.loadSound("long.wav");
  PlayOptions bed;
  bed.loops = -1;
  bed.bed = true;
  const PlaybackId playing = later.play(music, bed);
  ASSERT_TRUE(playing);
  later.pause(playing);
  later.poll(100);
  EXPECT_FALSE(later.isOpen()) << "the loop's rounds leave it to the launch";
  EXPECT_TRUE(later.isPlaying(playing));
  later.openDeferred();
  ASSERT_TRUE(later.isOpen());
  EXPECT_TRUE(later.isPlaying(playing)) << "the bed plays (through the mixer on one output)";
  EXPECT_TRUE(later.mixer().quiet()) << "paused, as it was left";
  later.resume(playing);
  EXPECT_FALSE(later.mixer().quiet());
  EXPECT_TRUE(later.isPlaying(later.play(tone)));
  EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SdlAudioTest, AShortSoundBeforeTheFirstFrameOpensTheDeviceAtOnce) {
  audio_.reset();
  SdlAudio later(dir_.string(), [this](const std::string& m) { log_.push_back(m); }, {}, true);
  const SoundId tone = later.loadSound("long.wav");
  EXPECT_TRUE(later.isPlaying(later.play(tone)));
  EXPECT_TRUE(later.isOpen());
  later.openDeferred();  // nothing more to do
  EXPECT_TRUE(later.isOpen());
}

}  // namespace
}  // namespace engine::sdl
