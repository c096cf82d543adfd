// The cats: one parametric cat (body, head, ears, tail and four legs placed per pose) and
// the eight coats of the set, drawn on the shared cat frame layout.
#pragma once

#include <cairo.h>

namespace tools::sprites {

// Draws frame `frame` (1-based, the cat frame layout) of cat `variant` (1 to 8).
void drawCatFrame(cairo_t* cr, int variant, int frame);

}  // namespace tools::sprites
