/*
 * Moves a window in and out of full screen by one of two routes. A toggle first undoes the route
 * in use; otherwise it asks whether a window manager grants the state and picks SDL's desktop full
 * screen or a borderless window over the display. The old rectangle is stored only for the second
 * route and has a meaning only while covering_ is true.
 */
#include "engine/sdl/platform/fullscreen.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOBBELKIN_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOBBELKIN_HAVE_X11)
// The window that a running manager names on the root, checked against its own copy of
// the name as the window-manager hints ask (a stale property outlives its manager).
bool managerRunning(Display* display, Window root) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  auto windowProperty = [&](Window w, Window& out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property still returns Success, with no type and no items, so type, format and
    // count are checked before the data is read. Xlib hands out 32-bit items as longs, which is
    // why the cast to Window fits.
    bool ok = XGetWindowProperty(display, w, check, 0, 1, False, XA_WINDOW, &type, &format,
                                 &count, &after, &data) == Success &&
              type == XA_WINDOW && format == 32 && count == 1;
    if (ok) out = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return ok;
  };
  Window manager = None, itself = None;
  // The second read needs the window found by the first, so the order of the && matters.
  return windowProperty(root, manager) && windowProperty(manager, itself) && itself == manager;
}

bool managerSupports(Display* display, Window root, const char* name) {
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom wanted = XInternAtom(display, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  // The length counts 32-bit units: up to 4096 atoms are read, and one beyond them counts as not
  // offered.
  if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}
#endif

}  // namespace

bool windowManagerDoesFullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOBBELKIN_HAVE_X11)
  SDL_SysWMinfo info;
  // SDL fills the structure according to this version and fails if it is not set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    Window root = DefaultRootWindow(display);
    return managerRunning(display, root) &&
           managerSupports(display, root, "_NET_WM_STATE_FULLSCREEN");
  }
#else
  (void)window;
#endif
  return true;
}

bool Fullscreen::active(SDL_Window* window) const {
  // SDL's flags know nothing of a window that merely covers the display, hence covering_.
  return covering_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Fullscreen::toggle(SDL_Window* window) {
  if (!window) return;
  if (covering_) {
    covering_ = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    return;
  }
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window, 0);
    return;
  }
  if (windowManagerDoesFullscreen(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{0, 0, 0, 0};
  // Asked before anything changes, so a failure leaves the window as it was.
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
  // Must be read before the border goes and the window is resized, as these are the values the
  // next toggle restores.
  SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
  covering_ = true;
  SDL_SetWindowBordered(window, SDL_FALSE);
  // The display's origin need not be 0,0: a second screen to the right may start at x = 1920.
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
}

}  // namespace engine::sdl
