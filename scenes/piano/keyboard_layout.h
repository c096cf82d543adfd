// The two-octave keyboard's keys and the note colours, as plain data: where each key
// stands on a visible area of any width, so the layout can be checked without a screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "music/note_colours.h"

namespace tobbelkin::piano {

// The visible area's edges in content units (L, R, T, B of the scene).
struct VisibleArea {
  double left = 0, right = 720, top = 0, bottom = 480;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centreX() const { return (left + right) / 2; }
  double centreY() const { return (top + bottom) / 2; }
};

struct KeySpec {
  int numero = 0;    // 1..24 in semitone order from C2 to B3
  std::string nota;  // "C2", or both names of a black key: "C#2-Db2"
  bool negra = false;
  double x = 0, y = 0, width = 0, height = 0, radius = 0;
  double left() const { return x - width / 2; }
  double right() const { return x + width / 2; }
  double top() const { return y - height / 2; }
  double bottom() const { return y + height / 2; }
  bool contains(double px, double py) const {
    return px >= left() && px <= right() && py >= top() && py <= bottom();
  }
};

inline constexpr int kKeyCount = 24;
inline constexpr int kWhiteKeyCount = 14;
inline constexpr double kWhiteKeyHeight = 150;
inline constexpr double kWhiteKeyRadius = 9;
inline constexpr double kBlackKeyWidth = 36;
inline constexpr double kBlackKeyHeight = 75;
inline constexpr double kBlackKeyRadius = 10;

// The 24 keys in keyboard order, white and black mixed (key n is element n - 1).
std::vector<KeySpec> keyboardLayout(const VisibleArea& area);

// The key a point falls on, black keys first since they lie above the white ones;
// 0 when the point is on no key. The scene's hit testing does this with the display
// tree; this mirror lets the geometry be tested directly.
int keyAt(const std::vector<KeySpec>& keys, double x, double y);

}  // namespace tobbelkin::piano
