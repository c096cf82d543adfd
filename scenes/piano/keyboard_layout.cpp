/*
 * Works out where the 24 keys stand from the edges of the visible area, and finds the key a point
 * falls on. One pass over two octaves of semitones numbers, names and places the keys, with a
 * running count of white keys giving every x. The list keeps keyboard order, so key n stays at
 * element n - 1.
 */
#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin::piano {
namespace {

// Semitone positions within an octave: the naturals and the black keys' double names.
struct OctaveKey {
  const char* nota;  // without the octave digit; a black key's two names with '%'
  bool negra;
};
constexpr std::array<OctaveKey, 12> kOctave{{{"C", false},
                                             {"C#%-Db", true},
                                             {"D", false},
                                             {"D#%-Eb", true},
                                             {"E", false},
                                             {"F", false},
                                             {"F#%-Gb", true},
                                             {"G", false},
                                             {"G#%-Ab", true},
                                             {"A", false},
                                             {"A#%-Bb", true},
                                             {"B", false}}};

// "C#%-Db" in octave 2 becomes "C#2-Db2": the digit replaces the '%' and is added again at the
// end, while "C" just becomes "C2". The octave must be a single digit.
std::string nameWithOctave(const OctaveKey& key, int octave) {
  std::string name = key.nota;
  const char digit = static_cast<char>('0' + octave);
  if (auto mark = name.find('%'); mark != std::string::npos) name[mark] = digit;
  name += digit;
  return name;
}

}  // namespace

std::vector<KeySpec> keyboardLayout(const VisibleArea& area) {
  // White keys: 22 in from the left edge, 20 in from the right, 2 apart.
  const double whiteWidth = (area.width() - 68) / kWhiteKeyCount;
  const double keysY = area.bottom - 80;
  std::vector<KeySpec> keys;
  keys.reserve(kKeyCount);
  int whiteIndex = 0;
  for (int octave = 2; octave <= 3; ++octave) {
    for (const OctaveKey& semitone : kOctave) {
      KeySpec key;
      key.numero = static_cast<int>(keys.size()) + 1;
      key.nota = nameWithOctave(semitone, octave);
      key.negra = semitone.negra;
      if (key.negra) {
        // Centred on the left edge of the white key to its right.
        const double nextWhiteLeft = area.left + 22 + whiteIndex * (whiteWidth + 2);
        // whiteIndex already counts the white key on the left. On the default area white keys are
        // 46.57 wide, so C# gets 22 + 1 * 48.57 = 70.57, the left edge of D.
        key.x = nextWhiteLeft;
        key.y = keysY - 41;
        key.width = kBlackKeyWidth;
        key.height = kBlackKeyHeight;
        key.radius = kBlackKeyRadius;
      } else {
        key.x = area.left + 22 + whiteIndex * (whiteWidth + 2) + whiteWidth / 2;
        key.y = keysY;
        key.width = whiteWidth;
        key.height = kWhiteKeyHeight;
        key.radius = kWhiteKeyRadius;
        ++whiteIndex;
      }
      keys.push_back(std::move(key));
    }
  }
  return keys;
}

int keyAt(const std::vector<KeySpec>& keys, double x, double y) {
  for (const KeySpec& key : keys)
    if (key.negra && key.contains(x, y)) return key.numero;
  // Reached when no black key holds the point. In the gap between two white keys, clear of the
  // black ones, this loop finds nothing either and the result is 0.
  for (const KeySpec& key : keys)
    if (!key.negra && key.contains(x, y)) return key.numero;
  return 0;
}

}  // namespace tobbelkin::piano
