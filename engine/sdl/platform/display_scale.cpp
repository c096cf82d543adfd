#include "engine/sdl/platform/display_scale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(TOBBELKIN_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace engine::sdl {
namespace {

constexpr double kBaseDpi = 96;

// Xft.dpi of the X server's resources, 0 when there is none (or no X display).
double xftDpi() {
#if defined(TOBBELKIN_HAVE_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const char* value = XGetDefault(display, "Xft", "dpi");
  const double dpi = value ? std::atof(value) : 0;
  XCloseDisplay(display);
  return dpi;
#else
  return 0;
#endif
}

}  // namespace

double displayScale() {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = float(xftDpi());
  // Below a quarter more than 96 is a screen of ordinary pixels that reports its size
  // roughly.
  return dpi > kBaseDpi * 1.25 ? dpi / kBaseDpi : 1.0;
}

}  // namespace engine::sdl
