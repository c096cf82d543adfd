/*
 * Looks up a fixed colour by note letter, in capitals only; a full name is judged by its first
 * character, so accidental and octave never change the colour.
 */
#include "music/note_colours.h"

namespace tobbelkin {

Rgb noteColour(char letter) {
  switch (letter) {
    case 'C':
      return {189, 34, 30};
    case 'D':
      return {255, 94, 0};
    case 'E':
      return {255, 253, 22};
    case 'F':
      return {125, 255, 114};
    case 'G':
      return {62, 212, 255};
    case 'A':
      return {67, 52, 255};
    case 'B':
      return {158, 0, 183};
    default:
      return {255, 255, 255};
  }
}

Rgb noteNameColour(const std::string& name) {
  // An empty name passes 0, which falls to the default, white.
  return noteColour(name.empty() ? 0 : name[0]);
}

}  // namespace tobbelkin
