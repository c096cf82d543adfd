// A sound bank turns a note name into sound: 36 samples from C2 to B4 under 51 names
// (both names of every black key). The bank is loaded whole at its first use and kept for
// the run, outside the scene registry `sonidos`, so no clean-up releases it.
//
//   auto& gato = ctx.perRun<PurrboxBank>();   // the Kitty Room bank, the piano's default
//   gato.sonar("C#3-Db3");                    // a key name: plays "C#3"
//   audio.play(gato.sample("Eb3"));           // a song's name, looked up exactly
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/audio.h"
#include "music/bank_files.h"

namespace tobbelkin {

class SoundBank {
 public:
  SoundBank(engine::Audio& audio, std::string_view folder);

  // Loads the 36 samples; later calls do nothing. sonar and sample load on demand too;
  // a scene that needs its first note at once calls this while it is being built.
  void load();
  bool isLoaded() const { return loaded_; }

  // Plays the sample stored under the first three characters of the name ("C3" whole,
  // "C#3-Db3" as "C#3"): a new playback at full volume each call, so quick repeats
  // overlap (at `volume`, a MIDI key's loudness). A name without a sample sounds nothing.
  // Always true.
  bool sonar(std::string_view name, float volume = 1);

  // The sample of exactly this name; an invalid id (which plays nothing) for any other.
  engine::SoundId sample(std::string_view name);

  const std::string& folder() const { return folder_; }

 private:
  engine::Audio& audio_;
  std::string folder_;
  bool loaded_ = false;
  std::array<engine::SoundId, kBankSemitones> samples_{};  // by semitone - 1
};

// The two banks as per-run libraries of the app context (ctx.perRun<PianoBank>()): any
// context whose engine holds the audio service can make them.
template <class Context>
concept HoldsAudio = requires(Context& c) {
  { c.engine.services.audio } -> std::convertible_to<engine::Audio&>;
};

struct PianoBank : SoundBank {
  explicit PianoBank(engine::Audio& audio);
  template <HoldsAudio Context>
  explicit PianoBank(Context& ctx) : PianoBank(ctx.engine.services.audio) {}
};

// The Kitty Room bank: cats meowing each note.
struct PurrboxBank : SoundBank {
  explicit PurrboxBank(engine::Audio& audio);
  template <HoldsAudio Context>
  explicit PurrboxBank(Context& ctx) : PurrboxBank(ctx.engine.services.audio) {}
};

}  // namespace tobbelkin
