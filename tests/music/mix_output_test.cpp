// What a listener hears when a child plays many notes: the bank files played through the
// app's audio service and mixed by the audio thread's own code (on SDL's dummy driver,
// mixed by hand buffer by buffer), so the figures are those of the real output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/audio/sdl_audio.h"
#include "music/bank_files.h"

namespace tobbelkin {
namespace {

constexpr int kRate = 44100;
constexpr int kBuffer = 256;  // the device's buffer
const int16_t kMinus1Dbfs = int16_t(32767 * std::pow(10.0, -1.0 / 20));

std::string resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

struct Strike {
  int atMs;
  int semitone;  // 13 = C3 ... 36 = B4, the keyboard's range
  float volume = 1;
};

class MixOutput : public ::testing::TestWithParam<std::string_view> {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    engine::sdl::MixerConfig config;
    config.silent = true;
    audio_ = new engine::sdl::SdlAudio(resourceDir(), [](const std::string&) {}, config);
  }
  static void TearDownTestSuite() {
    delete audio_;
    audio_ = nullptr;
  }

  engine::SoundId note(int semitone) {
    static std::map<std::string, engine::SoundId> loaded;
    const std::string path = std::string(GetParam()) + bankFileName(semitone);
    auto [it, fresh] = loaded.emplace(path, engine::SoundId{});
    if (fresh) it->second = audio_->loadSound(path);
    return it->second;
  }

  // The stereo output of the strikes, for `ms`, from a quiet mixer.
  std::vector<int16_t> render(std::vector<Strike> strikes, int ms) {
    audio_->stopAll();
    audio_->deliverNotices();
    // Flush what the limiter still holds from an earlier render.
    std::vector<int16_t> out(size_t(kRate) * 2, 0);
    audio_->mixer().renderPaused(out.data(), kRate);
    out.assign(size_t(kRate) * ms / 1000 * 2, 0);
    std::sort(strikes.begin(), strikes.end(),
              [](const Strike& a, const Strike& b) { return a.atMs < b.atMs; });
    size_t next = 0;
    const int frames = int(out.size() / 2);
    for (int at = 0; at < frames; at += kBuffer) {
      for (; next < strikes.size() && strikes[next].atMs * kRate / 1000 <= at; ++next) {
        engine::PlayOptions options;
        options.volume = strikes[next].volume;
        EXPECT_TRUE(audio_->play(note(strikes[next].semitone), options));
      }
      audio_->mixer().renderPaused(out.data() + 2 * at, std::min(kBuffer, frames - at));
    }
    return out;
  }

  static engine::sdl::SdlAudio* audio_;
};
engine::sdl::SdlAudio* MixOutput::audio_ = nullptr;

int peakOf(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

double rmsOf(const std::vector<int16_t>& pcm, int fromMs, int ms) {
  const size_t from = size_t(kRate) * fromMs / 1000 * 2;
  const size_t to = std::min(pcm.size(), from + size_t(kRate) * ms / 1000 * 2);
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(pcm[i]) * pcm[i];
  return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
}

std::vector<Strike> chord(std::vector<int> semitones) {
  std::vector<Strike> strikes;
  for (int s : semitones) strikes.push_back({0, s});
  return strikes;
}

// The white keys of both octaves, C3 to B4, one every 100 ms.
std::vector<Strike> scaleAtTenNotesASecond() {
  std::vector<Strike> strikes;
  int at = 0;
  for (int s = 13; s <= 36; ++s) {
    const int inOctave = (s - 1) % 12;
    if (inOctave == 1 || inOctave == 3 || inOctave == 6 || inOctave == 8 || inOctave == 10)
      continue;
    strikes.push_back({at, s});
    at += 100;
  }
  return strikes;
}

TEST_P(MixOutput, NoPlayingGoesOverMinusOneDbfs) {
  const struct {
    const char* what;
    std::vector<Strike> strikes;
  } cases[] = {
      {"a five-finger palm", chord({13, 15, 17, 18, 20})},
      {"ten fingers", chord({13, 15, 17, 18, 20, 25, 27, 29, 30, 32})},
      {"a scale at ten notes a second", scaleAtTenNotesASecond()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LE(peakOf(render(c.strikes, 2500)), kMinus1Dbfs);
  }
}

// The scale is played twice: whole, and with one note struck silently (so the tails are
// eased as they would be). The difference is that note alone; over its first 100 ms it
// stands at least 3 dB above the tails still sounding.
TEST_P(MixOutput, EachNewNoteOfAFastScaleLeadsTheTails) {
  const std::vector<Strike> scale = scaleAtTenNotesASecond();
  const std::vector<int16_t> whole = render(scale, 2000);
  for (size_t k = 1; k < scale.size(); ++k) {
    SCOPED_TRACE("note " + std::to_string(k + 1) + " of the scale");
    std::vector<Strike> withoutIt = scale;
    withoutIt[k].volume = 0;
    const std::vector<int16_t> tails = render(withoutIt, 2000);
    std::vector<int16_t> alone(whole.size());
    for (size_t i = 0; i < whole.size(); ++i) alone[i] = int16_t(whole[i] - tails[i]);
    const double leadDb = 20 * std::log10(rmsOf(alone, scale[k].atMs, 100) /
                                          std::max(1.0, rmsOf(tails, scale[k].atMs, 100)));
    EXPECT_GE(leadDb, 3.0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothBanks, MixOutput,
                         ::testing::Values(kPurrboxBankFolder, kPianoBankFolder),
                         [](const auto& info) {
                           return info.param == kPianoBankFolder ? "piano" : "cat";
                         });

}  // namespace
}  // namespace tobbelkin
