// The note notation every melodic mode shares: a melody is one string of note names joined
// by "*" ("C3*C3*G3"), and a name is shown to the child in letters ("C#") or in solfège
// ("Do#").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin {

// The pieces between "*" separators, in order; empty pieces are dropped, nothing else is
// trimmed or checked.
std::vector<std::string> arrayNotas(std::string_view notes);

// Letters to solfège: the first of C, D, E, F, G, A, B (in that order) found in the text is
// replaced by its syllable wherever it occurs ("Bb" -> "Sib": the flat sign is lower case).
std::string nombreDo(std::string_view name);

// Solfège to letters: the first of Do, Re, Mi, Fa, Sol, La, Si found is replaced by its
// letter wherever it occurs ("Sib" -> "Bb").
std::string nombreC(std::string_view name);

}  // namespace tobbelkin
