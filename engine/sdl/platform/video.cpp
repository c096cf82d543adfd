#include "engine/sdl/platform/video.h"

#include <SDL_image.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace engine::sdl {

namespace {

std::unordered_map<SDL_Renderer*, SDL_Surface*>& headlessFrames() {
  static std::unordered_map<SDL_Renderer*, SDL_Surface*> frames;
  return frames;
}

// Whether an OpenGL renderer's driver is a software rasterizer.
bool rasterizesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string text = reinterpret_cast<const char*>(name);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(cpu) != std::string::npos) return true;
  return false;
}

// Whether OpenGL on `window` is sure to be drawn by the processor, as far as can be told
// without loading it (Mesa's llvmpipe alone keeps some 60 MB resident and takes 100 ms to
// start): Mesa was told so, or the window is on an X display that offers no direct
// rendering (no DRI3 or DRI2, nor NVIDIA's own GLX), such as Xvfb or a display forwarded
// over ssh, where Mesa falls back to llvmpipe. Otherwise only GL itself can tell.
bool glSurelyOnTheCpu(SDL_Window* window) {
  if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE")) {
    const std::string v = forced;
    if (!v.empty() && v != "0" && v != "false" && v != "no") return true;
  }
#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOBBELKIN_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    int opcode = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
      if (XQueryExtension(display, direct, &opcode, &event, &error)) return false;
    return true;
  }
#else
  (void)window;
#endif
  return false;
}

}  // namespace

SDL_Surface* frameSurfaceOf(SDL_Renderer* renderer) {
  auto it = headlessFrames().find(renderer);
  if (it != headlessFrames().end()) return it->second;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
    return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  return surface && surface->format->Amask == 0 && surface->format->BytesPerPixel == 4 ? surface
                                                                                        : nullptr;
}

Video::~Video() {
  close();
}

bool Video::openAccelerated(LogLine& log) {
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) log(std::string("no accelerated renderer: ") + SDL_GetError());
  return renderer_ != nullptr;
}

void Video::noteRenderer() {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_.get(), &info);
  accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  rendererName_ = info.name;
}

bool Video::openWindow(const std::string& title, int width, int height, RendererChoice choice,
                       LogLine log) {
  window_.reset(
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) {
    log(std::string("no window: ") + SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (choice == RendererChoice::accelerated) {
    if (!openAccelerated(log)) return false;
    noteRenderer();
    return true;
  }
  bool software = choice == RendererChoice::software;
  // OpenGL drawn by the processor (Mesa's llvmpipe, with no graphics card): SDL's own
  // software renderer, with the tree renderer's kept copies and partial redraws, does
  // the same work for a fraction of the time and memory. Known beforehand where it can
  // be, so that llvmpipe is not loaded at all.
  bool onTheCpu = !software && glSurelyOnTheCpu(window_.get());
  if (!software && !onTheCpu)
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (renderer_ && rasterizesOnTheCpu(renderer_.get())) {
    renderer_.reset();
    onTheCpu = true;
  }
  if (onTheCpu) {
    log("OpenGL is drawn by the processor here; using the software renderer");
    software = true;
  }
  if (!renderer_) {
    if (!software)
      log(std::string("accelerated renderer unavailable, using software: ") + SDL_GetError());
    // The window's own framebuffer (X11 shared memory), not one that SDL would show
    // through OpenGL, which here is the processor again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    log(std::string("no renderer: ") + SDL_GetError());
    return false;
  }
  noteRenderer();
  return true;
}

void Video::show() {
  SDL_ShowWindow(window_.get());
}

bool Video::openHeadless(int width, int height, LogLine log, RendererChoice choice) {
  headless_ = true;
  if (choice == RendererChoice::accelerated) {
    window_.reset(SDL_CreateWindow("headless", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_HIDDEN));
    if (!window_) {
      log(std::string("no window: ") + SDL_GetError());
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!openAccelerated(log)) return false;
    // A hidden window's own pixels are undefined: the frame is a texture of its own.
    target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target_ || SDL_SetRenderTarget(renderer_.get(), target_.get()) != 0) {
      log(std::string("no frame texture: ") + SDL_GetError());
      return false;
    }
    noteRenderer();
    return true;
  }
  // No alpha channel: a frame is opaque, and SDL's run-length blits of translucent
  // pixels leave the destination's alpha byte at zero.
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface_) {
    log(std::string("no frame surface: ") + SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    log(std::string("no software renderer: ") + SDL_GetError());
    return false;
  }
  rendererName_ = "software";
  headlessFrames()[renderer_.get()] = surface_.get();
  return true;
}

void Video::close() {
  if (renderer_) headlessFrames().erase(renderer_.get());
  target_.reset();
  renderer_.reset();
  surface_.reset();
  window_.reset();
}

SDL_Point Video::outputSize() const {
  SDL_Point p{0, 0};
  if (target_)
    SDL_QueryTexture(target_.get(), nullptr, nullptr, &p.x, &p.y);
  else if (renderer_)
    SDL_GetRendererOutputSize(renderer_.get(), &p.x, &p.y);
  return p;
}

void Video::toggleFullscreen() {
  if (!fullscreenKept_ && window_) fullscreen_.toggle(window_.get());
}

void Video::keepFullscreen(bool on) {
  fullscreenKept_ = on;
  if (window_ && !headless() && fullscreen_.active(window_.get()) != on) fullscreen_.toggle(window_.get());
}

void Video::present() {
  if (renderer_) SDL_RenderPresent(renderer_.get());
}

SurfacePtr Video::readFrame() const {
  SDL_Point size = outputSize();
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_.get());
  SDL_SetRenderTarget(renderer_.get(), target_.get());
  int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                out->pitch);
  SDL_SetRenderTarget(renderer_.get(), target);
  if (rc != 0) return nullptr;
  return out;
}

bool saveSurface(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  std::string ext = path.substr(path.find_last_of('.') + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (ext == "jpg" || ext == "jpeg") return IMG_SaveJPG(surface, path.c_str(), 90) == 0;
  return IMG_SavePNG(surface, path.c_str()) == 0;
}

}  // namespace engine::sdl
