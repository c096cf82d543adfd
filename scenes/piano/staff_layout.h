// Where a played note lands on the staff: which octave it is drawn in, its letter, its
// pictures and resting height, and the staff's advance and slide. Plain data, no screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin::piano {

// Staff lines' heights, bottom line first; 24 apart.
inline constexpr double kStaffLineY[5] = {190, 166, 142, 118, 94};
inline constexpr double kLedgerAboveY = 70;
inline constexpr double kLedgerBelowY = 214;
inline constexpr double kStaffInset = 20;   // the lines run from L + 20 to R - 20
inline constexpr double kClefOffsetX = 66;  // the clef stands at L + 66
inline constexpr double kClefY = 130;
inline constexpr double kHeadScale = 0.4;
inline constexpr double kHeadDropHeight = 300;  // heads fall from this far above their place
inline constexpr int kHeadDropMs = 600;
inline constexpr int kChordWindowMs = 26;  // keys pressed this close stand as one chord
inline constexpr double kHeadStep = 40;
inline constexpr int kScrollMs = 100;
inline constexpr int kScrollLookBack = 31;  // heads considered for fading on a slide

// The name a key sounds: with the octave raised, "3" becomes "4" and then "2" becomes "3".
std::string soundedName(const std::string& nota, bool modoAgudo);

// Whether a played name belongs to the keyboard's upper octave, so that the upper octave
// is always drawn high whatever it sounds.
bool isUpperOctave(const std::string& playedName, bool modoAgudo);

// The first three characters: "C#3-Db3" becomes "C#3".
std::string headName(const std::string& playedName);

// The first natural letter in the name ('C' for "C#3"), or 0 when it has none.
char noteLetter(const std::string& name);

// The resting y of a head of this letter; a sharp rests where its natural does.
double restingHeight(char letter, bool upperOctave);

// The face picture (with a ledger line through or under it where the note needs one)
// and the eyes picture (the sharp eyes for a name holding '#').
std::string faceImage(char letter, bool upperOctave);
std::string eyesImage(const std::string& name);

struct HeadPlacement {
  double x = 0;             // in the staff layer
  bool slide = false;       // the staff slides left before this head is made
  double slideBy = 0;       // how far, when it slides
  double fadeBefore = 0;    // heads left of this screen x fade out with the slide
  double layerXBefore = 0;  // the layer's resting x before the slide, to find heads on screen
};

// The staff's running state: how many heads it holds, the latest head's x, when it last
// advanced, and how far the layer has slid (its resting x, not its x mid-slide, so two
// presses within one slide never slide it twice).
class StaffCursor {
 public:
  StaffCursor(const VisibleArea& area) : area_(area) {}

  double clefX() const { return area_.left + kClefOffsetX; }
  int heads() const { return heads_; }
  double layerX() const { return layerX_; }

  // Places the next head at time now (ms) and says whether the staff slides first.
  HeadPlacement place(int64_t now);

 private:
  VisibleArea area_;
  int heads_ = 0;
  double latestX_ = 0;
  int64_t lastAdvance_ = 0;
  double layerX_ = 0;
};

}  // namespace tobbelkin::piano
