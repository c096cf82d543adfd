// Touch to sound: from an SDL mouse event entering the queue to the mixer callback that
// first outputs the note, through the same path as the app (event translation, hit test,
// a touch listener that plays a sound, SDL_mixer with its 256-frame buffer at 44100 Hz).
// MIDI note to sound: from a port's thread queueing a note-on (where RtMidi hands it over)
// through the loop's wake-up, pumpMidi and a MIDI listener that plays the sound, to the
// same mixer callback. Both run on SDL's dummy audio driver, which calls the mixer at the
// pace of a real device.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/midi.h"
#include "engine/sdl/midi/midi_queue.h"
#include "engine/sdl/platform/event_translator.h"
#include "engine/sdl/audio/sdl_audio.h"
#include "engine/testing/fake_metrics.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "tests/sdl/tone.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

std::string writeBeep() {
  std::string path = std::filesystem::temp_directory_path() / "bench_sdl_beep.wav";
  sdl::testing::writeTone(path, 440, 200, 0.25, true);
  return path;
}

// Set by the mixer thread when a buffer with sound in it has been mixed.
std::atomic<bool> armed{false};
std::atomic<int64_t> heardAt{0};

void postMix(void*, Uint8* stream, int len) {
  if (!armed.load()) return;
  const auto* s = reinterpret_cast<const int16_t*>(stream);
  for (int i = 0; i < len / 2; ++i)
    if (s[i] != 0) {
      heardAt = Clock::now().time_since_epoch().count();
      armed = false;
      return;
    }
}

struct DummyDriver {
  DummyDriver() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_Init(SDL_INIT_EVENTS);
  }
};

// The app's audio on SDL's dummy driver with a beep loaded and the mixer's output watched,
// behind an engine on fakes.
struct Rig : DummyDriver {
  sdl::SdlAudio audio{"/", [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); }};
  testing::MemoryFiles files;
  testing::FixedDevice device;
  testing::FakeMetrics metrics;
  Engine engine{Services{audio, files, device, metrics}};
  SoundId sound;

  Rig() {
    if (!audio.isOpen()) return;
    audio.mixer().setPostMix(&postMix, nullptr);
    sound = audio.loadSound(writeBeep());
  }
  void arm() {
    heardAt = 0;
    armed = true;
  }
  // Waits for the buffer that holds the note struck at `start` and counts the time to it.
  bool timeHeard(benchmark::State& state, int64_t start) {
    auto giveUp = Clock::now() + std::chrono::seconds(1);
    while (heardAt.load() == 0 && Clock::now() < giveUp) std::this_thread::yield();
    if (heardAt.load() == 0) {
      state.SkipWithError("the note was never heard");
      return false;
    }
    state.SetIterationTime(double(heardAt.load() - start) * 1e-9);
    return true;
  }
  // Lets the mixer run dry, and starts the next note at a random point of its period.
  void rest(benchmark::State& state) {
    engine.services.audio.stopAll();
    engine.services.audio.deliverNotices();
    std::this_thread::sleep_for(
        std::chrono::microseconds(15000 + (state.iterations() * 3571) % 11000));
  }
};

void touchToSound(benchmark::State& state) {
  Rig rig;
  if (!rig.audio.isOpen()) return state.SkipWithError("no audio");
  Engine& engine = rig.engine;
  auto pad = engine.display.newRect(engine.stage(), 360, 240, 720, 480);
  pad->addTouchListener([&](const TouchEvent& e) {
    if (e.phase == Phase::began) engine.services.audio.play(rig.sound);
    return true;
  });
  sdl::EventTranslator translator;
  auto deliver = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 300;
    e.button.y = 200;
    SDL_PushEvent(&e);
  };
  auto handle = [&](const SDL_Event& e) {
    if (auto a = translator.translate(e, SDL_Point{720, 480}, SDL_Point{720, 480}))
      if (auto* t = std::get_if<sdl::input::Touch>(&*a))
        engine.input.touch(t->phase, t->id, t->px, t->py);
  };
  auto pump = [&] {
    // The loop's own wait: woken by the event, everything queued handled at once.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
  };
  for (auto _ : state) {
    rig.arm();
    int64_t start = Clock::now().time_since_epoch().count();
    deliver(SDL_MOUSEBUTTONDOWN);
    pump();
    if (!rig.timeHeard(state, start)) break;
    deliver(SDL_MOUSEBUTTONUP);
    pump();
    rig.rest(state);
  }
}
BENCHMARK(touchToSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

class QueuedMidi : public MidiInput {
 public:
  explicit QueuedMidi(sdl::MidiQueue& queue) : queue_(queue) {}
  void takeNotes(std::vector<MidiNote>& notes) override { queue_.take(notes); }

 private:
  sdl::MidiQueue& queue_;
};

void midiToSound(benchmark::State& state) {
  Rig rig;
  if (!rig.audio.isOpen()) return state.SkipWithError("no audio");
  Engine& engine = rig.engine;
  engine.input.addMidiListener([&](const MidiNote& note) {
    PlayOptions options;
    options.volume = velocityVolume(note.velocity);
    if (note.on) engine.services.audio.play(rig.sound, std::move(options));
    return true;
  });
  const Uint32 arrived = SDL_RegisterEvents(1);
  sdl::MidiQueue queue([arrived] {
    SDL_Event e{};
    e.type = arrived;
    SDL_PushEvent(&e);
  });
  QueuedMidi source(queue);
  // The loop's own wait, until the wake-up of the note has come (other events, such as
  // the audio device's, may come first).
  auto pump = [&] {
    SDL_Event e;
    for (int tries = 0; tries < 10; ++tries)
      if (SDL_WaitEventTimeout(&e, 100) && e.type == arrived && pumpMidi(engine, source) > 0) return;
  };
  for (auto _ : state) {
    rig.arm();
    std::atomic<int64_t> start{0};
    std::thread port([&] {  // as RtMidi's thread does
      start = Clock::now().time_since_epoch().count();
      queue.push({true, 60, 100});
    });
    pump();
    port.join();
    if (!rig.timeHeard(state, start.load())) break;
    queue.push({false, 60, 0});
    pump();
    rig.rest(state);
  }
}
BENCHMARK(midiToSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
