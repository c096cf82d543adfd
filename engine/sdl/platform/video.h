// Where frames go: an SDL window with an accelerated renderer (software when the GPU path
// fails), or, headless, SDL's software renderer drawing into a surface of the screen's
// size (asked for the accelerated renderer: a hidden window's, drawing into a target
// texture of that size). Either way the caller draws with the SDL_Renderer and reads
// frames back for screenshots.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/sdl/platform/fullscreen.h"
#include "engine/sdl/platform/launch_options.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

class Video {
 public:
  using LogLine = std::function<void(const std::string&)>;
  Video() = default;
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // A resizable window titled `title`, hidden until show(); false with a log line when SDL
  // has no display, or no accelerated renderer when that was asked for.
  bool openWindow(const std::string& title, int width, int height, RendererChoice choice,
                  LogLine log);
  // The window on the screen, once it has all that the window manager reads when it first
  // maps it (its smallest size, its icon) and its first frame.
  void show();
  // A frame of width x height that no one sees: a surface drawn by the software renderer
  // (no display needed), or, asked for the accelerated renderer, a target texture of a
  // hidden window's (false with a log line when there is none).
  bool openHeadless(int width, int height, LogLine log,
                    RendererChoice choice = RendererChoice::automatic);

  // Destroys the renderer and the window (before SDL quits).
  void close();

  SDL_Renderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_.get(); }
  bool headless() const { return headless_; }
  bool accelerated() const { return accelerated_; }
  const std::string& rendererName() const { return rendererName_; }

  // The drawable size in pixels (the window's, or the surface's).
  SDL_Point outputSize() const;

  // Full screen and back, laid out for the size the window really gets.
  void toggleFullscreen();
  // Full screen and kept so (toggling does nothing), or the window back and free again.
  void keepFullscreen(bool on);
  void present();

  // The frame drawn so far (before present), as a 32-bit ARGB surface.
  SurfacePtr readFrame() const;

 private:
  bool openAccelerated(LogLine& log);
  void noteRenderer();  // its name, and whether it is accelerated

  WindowPtr window_;
  SurfacePtr surface_;  // headless target
  RendererPtr renderer_;
  TexturePtr target_;  // the headless frame of an accelerated renderer
  bool headless_ = false;
  Fullscreen fullscreen_;
  bool fullscreenKept_ = false;
  bool accelerated_ = false;
  std::string rendererName_;
};

// The surface a software renderer draws into (the headless frame, or the window's
// surface), so the tree renderer can blit onto it directly; nullptr for other renderers
// and for a surface with an alpha channel (a run-length blit would leave it at zero).
SDL_Surface* frameSurfaceOf(SDL_Renderer* renderer);

// Saves a surface as PNG or JPG by the path's extension; false when it cannot be written.
bool saveSurface(SDL_Surface* surface, const std::string& path);

}  // namespace engine::sdl
