/*
 * Folds a MIDI key by octaves into C2..B4, decides whether the octaves shown must move, and
 * numbers the key from the lowest one shown.
 */
#include "scenes/piano/midi_keys.h"

namespace tobbelkin::piano {
namespace {

constexpr int kLowestBankKey = 36;  // C2
constexpr int kShownKeys = 24;

int foldInto(int key, int lowest, int count) {
  while (key < lowest) key += 12;
  while (key >= lowest + count) key -= 12;
  return key;
}

int lowestShown(bool modoAgudo) {
  return kLowestBankKey + (modoAgudo ? 12 : 0);
}

}  // namespace

MidiKeyTarget midiKeyTarget(int midiKey, bool modoAgudo, bool octaveCanMove) {
  const int key = foldInto(midiKey, kLowestBankKey, kShownKeys + 12);
  bool agudo = modoAgudo;
  const bool shown = key >= lowestShown(agudo) && key < lowestShown(agudo) + kShownKeys;
  if (!shown && octaveCanMove) agudo = key >= kLowestBankKey + kShownKeys;
  // With 36..59 shown, key 65 moves the octave and gives 65 - 48 + 1 = 18; if it cannot move, 65
  // folds to 53, again 18.
  return {foldInto(key, lowestShown(agudo), kShownKeys) - lowestShown(agudo) + 1, agudo};
}

}  // namespace tobbelkin::piano
