/*
 * Converts MIDI keys to frequencies and note names to MIDI keys, in octaves of twelve equal
 * semitones.
 */
#include "tools/sound/notes.h"

#include <cmath>
#include <string>

namespace tools::sound {

double frequencyOfKey(int midiKey) {
  return 440.0 * std::pow(2.0, (midiKey - 69) / 12.0);
}

std::optional<int> keyOfName(std::string_view name) {
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kLetterSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  // Octave -1 starts at key 0, hence the + 1: Db3 gives (3 + 1) * 12 + 1 = 49.
  return (name[i] - '0' + 1) * 12 + semitone;
}

}  // namespace tools::sound
