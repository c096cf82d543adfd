// Note strings and the two naming systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/notation.h"

namespace tobbelkin {
namespace {

using Names = std::vector<std::string>;

// An empty `names` means no pieces at all, which differs from a list holding one empty string.
struct SplitCase {
  const char* notes;
  Names names;
};

class ArrayNotas : public ::testing::TestWithParam<SplitCase> {};

// Order and spelling count as well as the number of pieces, since whole vectors are compared.
TEST_P(ArrayNotas, SplitsOnStarsAndDropsEmptyPieces) {
  EXPECT_EQ(arrayNotas(GetParam().notes), GetParam().names) << "of \"" << GetParam().notes << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayNotas,
    ::testing::Values(SplitCase{"C3*D3*E3", {"C3", "D3", "E3"}},
                      SplitCase{"*C3*D3*E3", {"C3", "D3", "E3"}},     // leading
                      SplitCase{"C3*D3*E3*", {"C3", "D3", "E3"}},     // trailing
                      SplitCase{"C3**D3*E3", {"C3", "D3", "E3"}},     // doubled
                      SplitCase{"**C3***D3**", {"C3", "D3"}},         // all at once
                      SplitCase{"C3", {"C3"}},                        // no separator
                      SplitCase{"", {}},                              // empty
                      SplitCase{"***", {}},                           // only separators
                      SplitCase{"C#3*Bb2*D#", {"C#3", "Bb2", "D#"}},  // pieces kept as written
                      SplitCase{" C3 *x", {" C3 ", "x"}}));           // nothing trimmed

// Serves both directions: `from` is the argument and `to` the expected result, whichever function
// is tested.
struct NameCase {
  const char* from;
  const char* to;
};

// Two empty fixtures instead of one, because a suite's cases run through every TEST_P of its
// fixture: letters would otherwise also be fed to `nombreC`.
class NombreDo : public ::testing::TestWithParam<NameCase> {};
class NombreC : public ::testing::TestWithParam<NameCase> {};

TEST_P(NombreDo, LettersToSolfege) {
  EXPECT_EQ(nombreDo(GetParam().from), GetParam().to);
}
TEST_P(NombreC, SolfegeToLetters) {
  EXPECT_EQ(nombreC(GetParam().from), GetParam().to);
}

// A replaced name must not be replaced again: C gives "Do", and a later step for D would spoil it
// to "Reo". Only the note's letter changes, so in "Bb" the capital B becomes "Si" while the small
// b stays as the flat, giving "Sib".
INSTANTIATE_TEST_SUITE_P(
    Cases, NombreDo,
    ::testing::Values(NameCase{"C", "Do"}, NameCase{"D", "Re"}, NameCase{"E", "Mi"},
                      NameCase{"F", "Fa"}, NameCase{"G", "Sol"}, NameCase{"A", "La"},
                      NameCase{"B", "Si"}, NameCase{"Bb", "Sib"},  // the flat is not a B
                      NameCase{"D#", "Re#"}, NameCase{"C#", "Do#"}, NameCase{"Eb", "Mib"},
                      NameCase{"C#3", "Do#3"},  // digits stay
                      NameCase{"#", "#"},       // no letter: unchanged
                      NameCase{"", ""}));

// The syllables differ in length, "Sol" having three letters, and what follows is carried over:
// "Sib" loses "Si" and keeps its b. A text without a syllable, such as "x", comes back as it is.
INSTANTIATE_TEST_SUITE_P(Cases, NombreC,
                         ::testing::Values(NameCase{"Do", "C"}, NameCase{"Re", "D"},
                                           NameCase{"Mi", "E"}, NameCase{"Fa", "F"},
                                           NameCase{"Sol", "G"}, NameCase{"La", "A"},
                                           NameCase{"Si", "B"}, NameCase{"Sib", "Bb"},
                                           NameCase{"Do#", "C#"}, NameCase{"Re#", "D#"},
                                           NameCase{"x", "x"}));

// Sharps and flats of one black key keep their own spelling: Db returns as Db, not as C#. Two
// functions that changed nothing would pass this too, so it counts only together with the tables
// above.
TEST(NamingSystems, EveryNameComesBackUnchanged) {
  for (const char* name : {"C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab",
                           "A", "A#", "Bb", "B"}) {
    EXPECT_EQ(nombreC(nombreDo(name)), name);
  }
}

}  // namespace
}  // namespace tobbelkin
