/*
 * Works out from a played name its octave, letter, resting height and pictures, and gives each new
 * head its x. The name functions keep no state, but StaffCursor::place() does, so call it once per
 * head in playing order. It decides on a slide and records the distances; moving the layer is left
 * to the caller.
 */
#include "scenes/piano/staff_layout.h"

#include <algorithm>

namespace tobbelkin::piano {

// The order matters: replacing '2' first would turn it into '3' and then into '4'. "C#2-Db2"
// becomes "C#3-Db3".
std::string soundedName(const std::string& nota, bool modoAgudo) {
  if (!modoAgudo) return nota;
  std::string name = nota;
  std::replace(name.begin(), name.end(), '3', '4');
  std::replace(name.begin(), name.end(), '2', '3');
  return name;
}

bool isUpperOctave(const std::string& playedName, bool modoAgudo) {
  return playedName.find(modoAgudo ? '4' : '3') != std::string::npos;
}

std::string headName(const std::string& playedName) {
  return playedName.substr(0, 3);
}

// Letters are tried from A to G, not by their position, so pass the short name: "G#3-Ab3" would
// give 'A', while "G#3" gives 'G'.
char noteLetter(const std::string& name) {
  for (char letter : std::string_view("ABCDEFG"))
    if (name.find(letter) != std::string::npos) return letter;
  return 0;
}

double restingHeight(char letter, bool upperOctave) {
  // A head on a line rests at the line's y - 5, one in the space above it at y - 19.
  struct Row {
    char letter;
    double lower, upper;
  };
  static constexpr Row kRows[] = {{'C', 209, 123}, {'D', 195, 113}, {'E', 185, 99}, {'F', 171, 89},
                                  {'G', 161, 75},  {'A', 147, 65},  {'B', 137, 51}};
  for (const Row& row : kRows)
    if (row.letter == letter) return upperOctave ? row.upper : row.lower;
  return kStaffLineY[2] - 5;  // no letter: the middle line, so the head is still seen
}

std::string faceImage(char letter, bool upperOctave) {
  // These notes lie beyond the five lines: low C rests at 209 (214 - 5), high A at 65 (70 - 5) and
  // high B at 51 (70 - 19).
  if ((letter == 'C' && !upperOctave) || (letter == 'A' && upperOctave))
    return "assets/img/piano/cat_face1-.png";
  if (letter == 'B' && upperOctave) return "assets/img/piano/cat_face1_.png";
  return "assets/img/piano/cat_face1.png";
}

std::string eyesImage(const std::string& name) {
  return name.find('#') != std::string::npos ? "assets/img/piano/cat_face3.png"
                                             : "assets/img/piano/cat_face2.png";
}

HeadPlacement StaffCursor::place(int64_t now) {
  HeadPlacement placement;
  if (heads_ == 0) {
    latestX_ = clefX() + 80;
    lastAdvance_ = now;
  } else {
    // Tests the latest head's screen x. With the area from 0 to 720, heads start at 146 and the
    // fourteenth column stands at 666, past 660, so the next head slides the layer by 432.
    if (heads_ > 2 && latestX_ + layerX_ > area_.right - 60) {
      placement.slide = true;
      placement.slideBy = 0.6 * area_.width();
      placement.fadeBefore = clefX() + 40 + 0.6 * area_.width();
      placement.layerXBefore = layerX_;
      layerX_ -= placement.slideBy;
    }
    // Measured from the last advance, not the last press: presses at 0, 20 and 40 ms put the first
    // two in one column and the third in the next.
    if (now - lastAdvance_ > kChordWindowMs) {
      latestX_ += kHeadStep;
      lastAdvance_ = now;
    }
  }
  ++heads_;
  placement.x = latestX_;
  return placement;
}

}  // namespace tobbelkin::piano
