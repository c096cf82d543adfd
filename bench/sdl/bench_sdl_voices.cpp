// Ten voices at once on the real mixer (SDL's dummy driver, which asks for a buffer every
// 11.6 ms like a device): how long each buffer takes to mix, and the longest gap between
// two buffers. A gap beyond two periods is counted as an underrun. The run lasts
// $TOBBELKIN_VOICES_SECONDS (default 5; the check in the notes used 600).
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

#include "engine/sdl/sdl_audio.h"
#include "tests/sdl/tone.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string writeTone(int hz) {
  std::string path = std::filesystem::temp_directory_path() / ("bench_sdl_tone" + std::to_string(hz) + ".wav");
  engine::sdl::testing::writeTone(path, hz, 1000, 0.06, false);  // one second, looped
  return path;
}

std::atomic<int64_t> lastBuffer{0}, longestGap{0}, buffers{0};

void postMix(void*, Uint8*, int) {
  int64_t now = Clock::now().time_since_epoch().count();
  int64_t last = lastBuffer.exchange(now);
  if (last) longestGap = std::max<int64_t>(longestGap.load(), now - last);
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
  const char* env = std::getenv("TOBBELKIN_VOICES_SECONDS");
  int seconds = env ? std::atoi(env) : 5;
  const double period = 512.0 / 44100;
  for (auto _ : state) {
    lastBuffer = 0, longestGap = 0, buffers = 0;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
  }
  double gap = longestGap.load() * 1e-9;
  state.counters["buffers"] = double(buffers.load());
  state.counters["longest_gap_ms"] = gap * 1000;
  state.counters["underruns"] = gap > 2 * period ? 1 : 0;
  audio.stopAll();
}
BENCHMARK(tenVoices)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
