/*
 * Turns each SDL event into at most one input action. The translator remembers which fingers are
 * down, whether the left button is held and whether a suspend was reported, and uses this to drop
 * moves and lifts that have no press and suspends that repeat. Events must therefore reach the
 * same object in the order they came. The two free functions keep no state.
 */
#include "engine/sdl/platform/event_translator.h"

#include <algorithm>
#include <cctype>

namespace engine::sdl {

std::string keyName(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
  std::string name = SDL_GetKeyName(key);
  // "Left Shift" becomes "left_shift". Taking unsigned char keeps tolower defined for the bytes of
  // non-ASCII names.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == ' ' ? '_' : std::tolower(c); });
  return name;
}

bool losesPicture(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  return e.window.event == SDL_WINDOWEVENT_EXPOSED ||
         e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_SHOWN;
}

int EventTranslator::fingerId(SDL_FingerID finger, bool lifting) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) {
    // The smallest id not held by another finger, so ids stay small and stable.
    int id = 1;
    // With ids 1 and 3 held, a new finger gets 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.second == id; }))
      ++id;
    it = fingers_.emplace(finger, id).first;
  }
  // Copied before the erase, which invalidates the iterator. Once erased, the id is free for the
  // next finger.
  int id = it->second;
  if (lifting) fingers_.erase(it);
  return id;
}

std::optional<input::Action> EventTranslator::translate(const SDL_Event& e, SDL_Point drawable,
                                                        SDL_Point window) {
  using namespace input;
  // Mouse events come in window coordinates: with a window 800 wide and a drawable of 1600, x =
  // 100 becomes 200. A window size of 0 gives a factor of 1 instead of a division by zero.
  double sx = window.x > 0 ? static_cast<double>(drawable.x) / window.x : 1;
  double sy = window.y > 0 ? static_cast<double>(drawable.y) / window.y : 1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // Drops a press while one is held and a release without a press, such as one that follows a
      // lost focus.
      if ((e.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      return Touch{mouseDown_ ? Phase::began : Phase::ended, 0, e.button.x * sx, e.button.y * sy};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      return Touch{Phase::moved, 0, e.motion.x * sx, e.motion.y * sy};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      bool up = e.type == SDL_FINGERUP;
      // After a lost focus the map is empty; without this check fingerId would give a stray move
      // or lift a new id.
      if (e.type != SDL_FINGERDOWN && !fingers_.count(e.tfinger.fingerId)) break;
      Phase phase = e.type == SDL_FINGERDOWN ? Phase::began : up ? Phase::ended : Phase::moved;
      int id = fingerId(e.tfinger.fingerId, up);
      // SDL gives finger positions as fractions from 0 to 1, so they take the drawable's size and
      // not sx and sy.
      return Touch{phase, id, e.tfinger.x * drawable.x, e.tfinger.y * drawable.y};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) return ToggleFullscreen{};
        break;
      }
      if (e.key.repeat) break;
      return Key{keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN};
    case SDL_APP_WILLENTERBACKGROUND:
      // Shared with the minimise and restore cases below, so when both kinds of event arrive only
      // the first is reported.
      if (suspended_) break;
      suspended_ = true;
      return Suspend{};
    case SDL_APP_DIDENTERFOREGROUND:
      if (!suspended_) break;
      suspended_ = false;
      return Resume{};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        mouseDown_ = false;
        fingers_.clear();
        return CancelTouches{};
      }
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !suspended_) {
        suspended_ = true;
        return Suspend{};
      }
      if (e.window.event == SDL_WINDOWEVENT_RESTORED && suspended_) {
        suspended_ = false;
        return Resume{};
      }
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Quit{};
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace engine::sdl
