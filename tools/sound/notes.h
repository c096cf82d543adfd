// Pitches: MIDI key numbers and frequencies in equal temperament, A4 = 440 Hz, middle C
// is C4 (key 60).
#pragma once

#include <optional>
#include <string_view>

namespace tools::sound {

double frequencyOfKey(int midiKey);

// "C2", "C#3", "Db3", "A#4" -> MIDI key; nullopt for anything else.
std::optional<int> keyOfName(std::string_view name);

}  // namespace tools::sound
