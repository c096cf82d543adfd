// The shape shared by both sound banks: 36 semitones from C2 to B4, 51 note names, and the
// sample file of each semitone. The generator of the samples and the banks that load them
// both read this table, so the files and the names cannot drift apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin {

inline constexpr int kBankSemitones = 36;  // C2 = 1 ... B4 = 36
inline constexpr std::string_view kPianoBankFolder = "assets/audio/piano/";
inline constexpr std::string_view kPurrboxBankFolder = "assets/audio/purrbox/";

// "01-C2.mp3", "02-C#2.mp3", "04-D#-Eb2.mp3", "14-C#-Db3.mp3" ... "36-B4.mp3".
std::string bankFileName(int semitone);

// The semitone (1..36) a bank plays for a name: the 7 naturals and both names of the 5
// black keys in octaves 2 to 4. Any other text has none.
std::optional<int> bankSemitone(std::string_view name);

// All 51 names of a bank, in semitone order, the sharp name before the flat one.
std::vector<std::string> bankNoteNames();

// The cat bank sings each note this many octaves above its name: a kitten's voice lies
// at 250 to 2000 Hz and cannot be had at 65 Hz (C2), where the same mouth only growls.
// The melody is the same; each file keeps its note's name.
inline constexpr int kCatVoiceOctavesUp = 2;

// The MIDI key of a bank semitone (C2 = 36, middle C = C4 = 60).
inline constexpr int midiKeyOfSemitone(int semitone) {
  return 35 + semitone;
}

}  // namespace tobbelkin
