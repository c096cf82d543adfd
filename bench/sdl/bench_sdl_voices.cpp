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

namespace {

using Clock = std::chrono::steady_clock;

std::string writeTone(int hz) {
  std::string path = std::filesystem::temp_directory_path() / ("bench_sdl_tone" + std::to_string(hz) + ".wav");
  const int rate = 44100, frames = rate;  // one second, looped
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(std::sin(2 * M_PI * hz * i / rate) * 2000);
    samples.push_back(v);
    samples.push_back(v);
  }
  std::ofstream o(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = uint32_t(samples.size() * 2);
  o.write("RIFF", 4);
  u32(36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(rate), u32(rate * 4), u16(4), u16(16);
  o.write("data", 4);
  u32(bytes);
  o.write(reinterpret_cast<const char*>(samples.data()), bytes);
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
