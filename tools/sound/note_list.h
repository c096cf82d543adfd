// Music written as text and rendered with General MIDI: menu tunes, jingles, loops.
//
//   tempo 104                 # beats per minute (default 120)
//   program 0 10              # channel 0 plays GM program 10 (music box)
//   channel 0                 # the notes below go to channel 0, from beat 0
//   velocity 90               # 1..127 (default 100)
//   C4:1 E4:1/2 G4:1/2 r:1 C4+E4+G4:2
//   channel 9                 # the drum kit: MIDI key numbers
//   36:1 42:1/2 42:1/2
//   at 8                      # move this channel's cursor to beat 8
//
// A token is a note name ("F#3", "Bb2"), a MIDI key number, "r" (rest) or a chord joined
// by "+", then ":" and its length in beats (a number or a fraction). A note is held for
// `legato` (default 0.9) of its length.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/sound/fluid.h"

namespace tools::sound {

struct NoteList {
  double tempo = 120;
  std::map<int, int> programs;  // channel -> GM program
  std::vector<MidiNote> notes;
  double beats = 0;  // the end of the last note or rest, in beats

  double seconds() const { return beats * 60.0 / tempo; }

  // Stops the build with the file, line and token when the text is not understood.
  static NoteList parse(const std::string& text, const std::string& origin = "note list");
  static NoteList load(const std::filesystem::path& file);
};

// Renders the list from silence, `tailSeconds` longer than its last beat (for the release).
Signal render(GeneralMidi& gm, const NoteList& list, double tailSeconds = 1.0);

// For a loop of `loopSeconds`: adds what sounds past the loop end onto its start (the
// release of the last notes rings over the first ones, as when the loop repeats), then cuts
// the signal to the loop. Played over and over, it joins without a gap or a click.
void wrapLoop(Signal& s, double loopSeconds);

}  // namespace tools::sound
