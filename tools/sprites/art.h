// The drawing functions of every sheet but the cats: each draws frame `frame` (1-based,
// the sheet's frame layout) on a transparent canvas of the sheet's untrimmed frame size.
#pragma once

#include <cairo.h>

namespace tools::sprites {

void drawClickFrame(cairo_t* cr, int frame);
void drawJetFrame(cairo_t* cr, int frame);
void drawMouseFrame(cairo_t* cr, int frame);  // the mouse and, from frame 81, its trap
void drawOwlFrame(cairo_t* cr, int frame);
void drawBirdFrame(cairo_t* cr, int frame);
void drawButterflyFrame(cairo_t* cr, int frame);
void drawFaceFrame(cairo_t* cr, int frame);
void drawMushroomFrame(cairo_t* cr, int frame);
void drawRedMushroomFrame(cairo_t* cr, int frame);
void drawSheepFrame(cairo_t* cr, int frame);

}  // namespace tools::sprites
