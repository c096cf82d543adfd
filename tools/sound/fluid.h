// General MIDI rendering with libfluidsynth and the FluidR3 soundfont of Debian's
// fluid-soundfont-gm: a list of notes in, a mono signal out, offline and much faster than
// real time. Reverb and chorus are off so every render is dry and deterministic.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/sound/signal.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace tools::sound {

inline const std::filesystem::path kGeneralMidiSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct MidiNote {
  double start = 0;     // seconds
  double duration = 0;  // seconds the key is held
  int key = 60;         // MIDI key, 60 = C4
  int velocity = 100;   // 1..127
  int channel = 0;      // 0..15; channel 9 is the drum kit
};

class GeneralMidi {
 public:
  // Loads the soundfont once (about a second); stops the build when it is missing.
  explicit GeneralMidi(const std::filesystem::path& soundfont = kGeneralMidiSoundfont);
  ~GeneralMidi();
  GeneralMidi(const GeneralMidi&) = delete;
  GeneralMidi& operator=(const GeneralMidi&) = delete;

  // Sets the General MIDI program (0 = acoustic grand piano ... 127) of a channel.
  void program(int channel, int program);

  // Renders the notes from silence for `seconds`; left and right are mixed to mono.
  // Everything still sounding at the end is cut, so the synth is silent for the next call.
  Signal render(const std::vector<MidiNote>& notes, double seconds);

 private:
  _fluid_hashtable_t* settings_;
  _fluid_synth_t* synth_;
};

}  // namespace tools::sound
