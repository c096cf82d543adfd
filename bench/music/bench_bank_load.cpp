// Loading a whole sound bank: its 36 files decoded to PCM the way the app's mixer decodes
// them (SDL_mixer's Mix_LoadWAV, device open at 44100 Hz stereo, SDL's dummy driver so no
// sound card is needed). The piano must never keep a child's first touch waiting.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "music/bank_files.h"

namespace {

std::filesystem::path resourceDir() {
  const char* dir = std::getenv("TOBBELKIN_RESOURCE_DIR");
  return dir ? dir : TOBBELKIN_DEFAULT_RESOURCE_DIR;
}

bool openMixer() {
  static const bool open = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    return Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 512, nullptr, 0) == 0;
  }();
  return open;
}

void loadBank(benchmark::State& state, std::string_view folder) {
  if (!openMixer()) {
    state.SkipWithError("no SDL audio");
    return;
  }
  std::vector<std::string> paths;
  for (int semitone = 1; semitone <= tobbelkin::kBankSemitones; ++semitone) {
    paths.push_back((resourceDir() / folder / tobbelkin::bankFileName(semitone)).string());
  }
  std::vector<Mix_Chunk*> chunks;
  for (auto _ : state) {
    for (const auto& path : paths) {
      Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
      if (!chunk) {
        state.SkipWithError(("cannot decode " + path).c_str());
        return;
      }
      chunks.push_back(chunk);
    }
    state.PauseTiming();
    for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
    chunks.clear();
    state.ResumeTiming();
  }
}

void BM_LoadPianoBank(benchmark::State& state) {
  loadBank(state, tobbelkin::kPianoBankFolder);
}
void BM_LoadPurrboxBank(benchmark::State& state) {
  loadBank(state, tobbelkin::kPurrboxBankFolder);
}

BENCHMARK(BM_LoadPianoBank)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_LoadPurrboxBank)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
