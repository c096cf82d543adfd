// Magic Town's sprites: each draws frame `frame` (1-based, the sheet's frame layout) on a
// transparent canvas of the sheet's untrimmed frame size.
#pragma once

#include <cairo.h>

namespace tools::sprites {

void drawFlameFrame(cairo_t* cr, int frame);       // green 1-4, purple 5-8, yellow 9-12
void drawHelicopterFrame(cairo_t* cr, int frame);  // seen from the front, rotor turning
void drawPlungerFrame(cairo_t* cr, int frame);     // standing, pressed, popping
void drawSmokeFrame(cairo_t* cr, int frame);       // a wisp that swells to frame 13 and back
void drawSparkFrame(cairo_t* cr, int frame);       // a crackle of lightning in a soft glow
void drawWingFrame(cairo_t* cr, int frame);        // a left wing, root on the right
void drawWizardFrame(cairo_t* cr, int frame);      // the kind purple wizard, breathing

}  // namespace tools::sprites
