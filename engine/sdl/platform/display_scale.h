// How many pixels the desktop means by one point on the first display, for sizing a new
// window: on X11 nothing is scaled for the app, so a 4K screen at 192 dpi wants a window
// of twice the pixels to look as large as on a 96 dpi screen.
#pragma once

namespace engine::sdl {

// The display's dots per inch over 96: as SDL reports them, else as the X resources'
// Xft.dpi says (what GNOME's and KDE's scaling set), else 1. Never below 1. Call with
// SDL's video started.
double displayScale();

}  // namespace engine::sdl
