// A sine tone written as a 16-bit stereo WAV at 44100 Hz: the test and bench sounds are
// made by code, not stored.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine::sdl::testing {

// `fadeOut` ramps the last 45 ms down (a one-shot beep); leave it off for loops.
inline void writeTone(const std::string& path, double hz, int ms, double amplitude, bool fadeOut) {
  const int rate = 44100, frames = rate * ms / 1000;
  std::vector<int16_t> samples;
  samples.reserve(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    double env = fadeOut ? std::min(1.0, (frames - i) / 2000.0) : 1.0;
    auto v = static_cast<int16_t>(std::sin(2 * M_PI * hz * i / rate) * amplitude * 32767 * env);
    samples.push_back(v);
    samples.push_back(v);
  }
  std::ofstream o(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  auto bytes = uint32_t(samples.size() * 2);
  o.write("RIFF", 4);
  u32(36 + bytes);
  o.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(rate), u32(rate * 4), u16(4), u16(16);
  o.write("data", 4);
  u32(bytes);
  o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace engine::sdl::testing
