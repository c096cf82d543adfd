// Ten voices at once on the real mixer (SDL's dummy driver, which asks for a buffer every
// 5.8 ms like a device): the longest time one buffer took to mix (from the first
// channel's effect hook to the post-mix hook) and the longest gap between two buffers.
// A buffer that takes longer to mix than it lasts is an underrun; the gap also shows how
// late the machine woke the audio thread. The run lasts $TOBBELKIN_VOICES_SECONDS
// (default 5; the check in the notes used 600).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/sdl/audio/sdl_audio.h"
#include "tests/sdl/tone.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string writeTone(int hz) {
  std::string path =
      std::filesystem::temp_directory_path() / ("bench_sdl_tone" + std::to_string(hz) + ".wav");
  engine::sdl::testing::writeTone(path, hz, 1000, 0.06, false);  // one second, looped
  return path;
}

std::atomic<int64_t> lastBuffer{0}, longestGap{0}, buffers{0}, mixStart{0}, longestMix{0},
    underruns{0};
const double kPeriodSeconds = double(engine::sdl::MixerConfig{}.bufferFrames) / 44100;

int64_t nowNs() {
  return Clock::now().time_since_epoch().count();
}

void firstChannel(int, void*, int, void*) {
  mixStart = nowNs();
}

void postMix(void*, Uint8*, int) {
  int64_t now = nowNs();
  int64_t last = lastBuffer.exchange(now);
  if (last) longestGap = std::max<int64_t>(longestGap.load(), now - last);
  if (int64_t start = mixStart.exchange(0)) {
    longestMix = std::max<int64_t>(longestMix.load(), now - start);
    if ((now - start) * 1e-9 > kPeriodSeconds) ++underruns;
  }
  ++buffers;
}

void tenVoices(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_Init(0);
  engine::sdl::SdlAudio audio("/", [](const std::string&) {});
  if (!audio.isOpen()) {
    state.SkipWithError("no audio");
    return;
  }
  audio.mixer().setPostMix(&postMix, nullptr);
  for (int v = 0; v < 10; ++v) {
    engine::PlayOptions looped;
    looped.loops = -1;
    looped.volume = 0.5f;
    audio.play(audio.loadSound(writeTone(220 + 55 * v)), looped);
  }
  Mix_RegisterEffect(0, &firstChannel, nullptr, nullptr);
  const char* env = std::getenv("TOBBELKIN_VOICES_SECONDS");
  int seconds = env ? std::atoi(env) : 5;
  for (auto _ : state) {
    lastBuffer = 0, longestGap = 0, buffers = 0, longestMix = 0, underruns = 0;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
  }
  state.counters["buffers"] = double(buffers.load());
  state.counters["longest_mix_ms"] = longestMix.load() * 1e-6;
  state.counters["longest_gap_ms"] = longestGap.load() * 1e-6;
  state.counters["underruns"] = double(underruns.load());
  audio.stopAll();
}
BENCHMARK(tenVoices)->Iterations(1)->Unit(benchmark::kSecond);

// The volume cap measured on the recorded output: the peak of every buffer the device was
// given (after the post-mix cap) while a loud tone loops, for the cap given as the
// argument in percent.
std::atomic<int> recordedPeak{0};

void recordPeak(void*, Uint8* stream, int length) {
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  int peak = recordedPeak.load();
  for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
  recordedPeak = peak;
}

void volumeCap(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_Init(0);
  engine::sdl::SdlAudio audio("/", [](const std::string&) {});
  if (!audio.isOpen()) {
    state.SkipWithError("no audio");
    return;
  }
  std::string path = std::filesystem::temp_directory_path() / "bench_sdl_loud.wav";
  engine::sdl::testing::writeTone(path, 440, 1000, 0.9, false);
  audio.setMasterVolume(float(state.range(0)) / 100);
  audio.mixer().setPostMix(&recordPeak, nullptr);
  engine::PlayOptions looped;
  looped.loops = -1;
  audio.play(audio.loadSound(path), looped);
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the tone settles in
    recordedPeak = 0;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  state.counters["peak_dbfs"] = 20 * std::log10(std::max(1, recordedPeak.load()) / 32768.0);
  audio.stopAll();
}
BENCHMARK(volumeCap)->Arg(100)->Arg(60)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
