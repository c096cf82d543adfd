// The round, raised button that every touchable control of the app shares: a face disc
// on a darker lip, a shading band along its lower side and a soft gloss. A generator
// draws its symbol on top, inside buttonFace(canvas).
#pragma once

#include "tools/common/canvas.h"

namespace tools {

struct ButtonFace {
  double cx, cy, radius;
  double outline;  // the width to use for the symbol's own outline
};

// The face of a round button filling a square canvas.
ButtonFace buttonFace(const Canvas& canvas);

// Draws the empty button in `colour`; returns where its symbol goes.
ButtonFace drawRoundButton(Canvas& canvas, Rgb colour);

// A symbol stroke: white, with the house outline around it.
void symbolStroke(Canvas& canvas, const PathFn& path, double width, const ButtonFace& face);

}  // namespace tools
