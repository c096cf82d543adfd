// The SDL renderer's calls that can fail for reasons of the device (a texture or target
// it will not make, a target it will not take, pixels it will not give back), checked in
// one place: each kind of failure is logged once, with SDL's reason, so a driver that
// refuses targets says so in the log once rather than never, or on every frame.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>

namespace engine::sdl {

class RenderFailures {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // Lines go to standard error until a log is given.
  void setLog(LogLine log) { log_ = std::move(log); }

  // `ok` as it is; when false, the first failure of `what` (a call, e.g.
  // "SDL_SetRenderTarget") is logged with SDL's error, the later ones only counted.
  bool check(bool ok, const char* what);
  // How often `what` failed.
  int failures(const std::string& what) const;

 private:
  LogLine log_;
  std::map<std::string, int> failures_;
};

}  // namespace engine::sdl
