// Arbitrary bytes as a grown-up's song file: the reader never crashes, hangs or reads past
// the input, and what it gives is a melody every mode can play: between 1 and the most
// notes a song keeps, each a key of the keyboard's two octaves; a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "music/bank_files.h"
#include "music/midi_melody.h"
#include "music/notation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobbelkin;
  const MidiMelody melody = readMidiMelody(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!melody.ok) {
    if (melody.error.empty() || !melody.notes.empty()) std::abort();
    return 0;
  }
  const auto notes = arrayNotas(melody.notes);
  if (notes.empty() || notes.size() > kMaxMidiMelodyNotes) std::abort();
  for (const std::string& note : notes) {
    const auto semitone = bankSemitone(note);
    if (!semitone || *semitone > 24) std::abort();  // C2..B3
  }
  return 0;
}
