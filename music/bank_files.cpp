/*
 * Converts between semitone numbers, note names and sample file names by arithmetic on one table
 * of twelve pitch classes. A semitone splits into a table index and an octave, and bankSemitone
 * puts the two together again.
 */
#include "music/bank_files.h"

#include <array>
#include <cassert>
#include <cstdio>

namespace tobbelkin {

namespace {

struct PitchClass {
  std::string_view sharp;  // the natural's name for a white key
  std::string_view flat;   // empty for a white key
};

// The order is part of the arithmetic: an entry's index is its distance in semitones above C, so
// moving a row would change both file names and note numbers.
constexpr std::array<PitchClass, 12> kPitchClasses{{
    {"C", ""},
    {"C#", "Db"},
    {"D", ""},
    {"D#", "Eb"},
    {"E", ""},
    {"F", ""},
    {"F#", "Gb"},
    {"G", ""},
    {"G#", "Ab"},
    {"A", ""},
    {"A#", "Bb"},
    {"B", ""},
}};

constexpr int kLowestOctave = 2;

}  // namespace

std::string bankFileName(int semitone) {
  assert(semitone >= 1 && semitone <= kBankSemitones && "bank semitones are 1..36");
  // Semitones count from 1, hence the subtraction: 14 gives index 1 and octave 3, so
  // "14-C#-Db3.mp3".
  const PitchClass& pc = kPitchClasses[static_cast<std::size_t>((semitone - 1) % 12)];
  const int octave = kLowestOctave + (semitone - 1) / 12;
  std::string label(pc.sharp);
  // Every black key names both spellings, except these four files which carry the sharp
  // alone: C#2, F#2, F#3 and F#4.
  const bool sharpOnly = semitone == 2 || semitone == 7 || semitone == 19 || semitone == 31;
  if (!pc.flat.empty() && !sharpOnly) label.append("-").append(pc.flat);
  char number[4];
  std::snprintf(number, sizeof number, "%02d", semitone);
  return std::string(number) + "-" + label + std::to_string(octave) + ".mp3";
}

std::optional<int> bankSemitone(std::string_view name) {
  // One character for the octave and at least one for the pitch.
  if (name.size() < 2) return std::nullopt;
  const char octaveDigit = name.back();
  const int octave = octaveDigit - '0';
  // Characters that are not digits also fall outside 2 to 4 and are refused here.
  if (octave < kLowestOctave || octave > kLowestOctave + 2) return std::nullopt;
  const std::string_view pitch = name.substr(0, name.size() - 1);
  for (std::size_t i = 0; i < kPitchClasses.size(); ++i) {
    if (pitch == kPitchClasses[i].sharp ||
        (!kPitchClasses[i].flat.empty() && pitch == kPitchClasses[i].flat)) {
      // For "Eb3" the octave adds 12 and the index is 3, so the result is 12 + 3 + 1 = 16.
      return (octave - kLowestOctave) * 12 + static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

std::vector<std::string> bankNoteNames() {
  std::vector<std::string> names;
  // Each octave gives 7 naturals and 5 pairs of names, 17 in all, so three octaves make 51.
  for (int octave = kLowestOctave; octave <= kLowestOctave + 2; ++octave) {
    for (const PitchClass& pc : kPitchClasses) {
      names.push_back(std::string(pc.sharp) + std::to_string(octave));
      if (!pc.flat.empty()) names.push_back(std::string(pc.flat) + std::to_string(octave));
    }
  }
  return names;
}

}  // namespace tobbelkin
