// Turns SDL's events into the app's plain input: touches with small finger ids (the
// mouse is finger 0; fingers count from 1), key names ("back" for Android's back key and
// Escape, letters by name), suspend/resume when the app is hidden or minimised, every
// touch cancelled when the window loses the focus. Mouse
// events that SDL synthesises from touches, and the reverse, are dropped so a finger
// never counts twice.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/events.h"

namespace engine::sdl {

namespace input {

using engine::Phase;

struct Touch {
  Phase phase;
  int id;
  double px, py;  // window pixels (drawable coordinates)
};
struct Key {
  std::string name;
  bool down;
};
struct Suspend {};
struct Resume {};
struct Quit {};
struct ToggleFullscreen {};
// The window lost the focus: the lifts of the fingers down will go elsewhere.
struct CancelTouches {};

using Action = std::variant<Touch, Key, Suspend, Resume, Quit, ToggleFullscreen, CancelTouches>;

}  // namespace input

class EventTranslator {
 public:
  // `drawable` is the renderer's output size, `window` the window's size in screen
  // coordinates (they differ on high-density screens).
  std::optional<input::Action> translate(const SDL_Event& e, SDL_Point drawable, SDL_Point window);

 private:
  int fingerId(SDL_FingerID finger, bool lifting);

  std::map<SDL_FingerID, int> fingers_;
  bool mouseDown_ = false;
  bool suspended_ = false;
};

// The app's name for a key: "back", "m", "k", "space", ...
std::string keyName(SDL_Keycode key);

// Whether what the window shows may be gone or of another size (exposed, resized, shown
// again, the renderer's textures lost): the next frame is drawn whole, though nothing moved.
bool losesPicture(const SDL_Event& e);

}  // namespace engine::sdl
