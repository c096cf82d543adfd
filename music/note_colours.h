// The colour of each note letter, the same in every mode: the keys, the staff's heads and
// the cat faces of a child's song title wear it.
#pragma once

#include <string>

namespace tobbelkin {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The colour of a note letter "C".."G", "A", "B"; a letter outside them gives white.
Rgb noteColour(char letter);

// The colour of a note name ("C3", "F#4", "Bb2"): its letter's.
Rgb noteNameColour(const std::string& name);

}  // namespace tobbelkin
