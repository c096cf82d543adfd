// A melody from a Standard MIDI File, for the song lists: the highest note of each onset
// of the file's busiest melodic voice (a track, or one channel of a one-track file; the
// drum channel never counts), each folded into the piano's two octaves, written as a note
// string. Only pitches are kept, as in every song. Anything that is not a sound file of
// sensible shape is refused with a reason, never half read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tobbelkin {

inline constexpr size_t kMaxMidiFileBytes = 1024 * 1024;
// A melody longer than this keeps its first notes (the book's longest holds 196).
inline constexpr size_t kMaxMidiMelodyNotes = 600;

struct MidiMelody {
  bool ok = false;
  std::string notes;      // "C3*D3*E3", when ok
  std::string trackName;  // the chosen voice's track name, if it has one
  std::string error;      // why the file was refused, when not ok
};

MidiMelody readMidiMelody(std::string_view bytes);

// The name of the key a MIDI key plays on the two octaves C2..B3, in sharps ("C#3"): a
// key above or below sounds the key of its name in the nearest octave.
std::string foldedNoteName(int midiKey);

}  // namespace tobbelkin
