// Full screen that lays out for the size the window really gets. Under X11 SDL asks the
// window manager for full screen and takes the display's size as granted at once; with no
// manager (or one that offers no full-screen state) nothing grants it, and SDL would lay
// the picture out for a screen the window never became. There the window is made
// borderless and resized over the display itself, which the X server does directly, and
// the size it reports back is the one laid out for.
#pragma once

#include <SDL.h>

namespace engine::sdl {

class Fullscreen {
 public:
  // Goes full screen, or back to the window it left.
  void toggle(SDL_Window* window);
  bool active(SDL_Window* window) const;

 private:
  bool covering_ = false;  // full screen by covering the display ourselves
  SDL_Rect windowed_{0, 0, 0, 0};
};

// Whether the window's manager grants a full-screen state (true off X11, where SDL's
// own full screen has no manager to wait for).
bool windowManagerDoesFullscreen(SDL_Window* window);

}  // namespace engine::sdl
