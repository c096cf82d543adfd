// The copies the software frame keeps to draw 1:1 what SDL's software renderer would
// otherwise turn, scale or tint anew on every copy, pixel by pixel: pictures and rasters
// turned by a half degree step, copies with a tint or alpha baked in, premultiplied copies
// for our blend loop, sprite frames resized and mirrored, and turned pictures and shapes
// bigger than the screen kept as spans only. Each goes when it was not drawn for a while,
// or when the kept-bytes budget lets it go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/sdl/render/cpu/span_picture.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/prepare_step.h"
#include "engine/sdl/render/render_failures.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine::sdl {

class ImageStore;

// The size of a w x h picture turned by halfDegrees / 2.
SDL_Point turnedSize(int w, int h, int halfDegrees);

class KeptCopies {
 public:
  KeptCopies(RenderCalls& calls, ImageStore& images) : calls_(calls), images_(images) {}

  // A tint or alpha asked for on this many frames in a row is baked into a copy.
  static constexpr uint64_t kSteadyFrames = 3;

  // A new frame of an output of `pixels`: half a screenful may be baked during it.
  void beginFrame(uint64_t frame, int64_t pixels);

  enum class Bake {
    texture,  // a texture, drawn by the renderer
    runs,     // a SpanPicture copied 1:1 onto the software frame (opaque spans copied,
              // soft ones blended four pixels at a time, clear ones skipped; several
              // times faster than SDL's per-pixel blend, and cut by any clip for free)
    blended,  // the texture premultiplied, blended onto the software frame by blit.h at
              // any tint, alpha and angle (so asked for in white only)
  };
  struct Baked {
    TexturePtr texture;
    SurfacePtr surface;
    std::unique_ptr<SpanPicture> spans;
    SDL_Rect core{};  // of a blended copy: its largest rectangle of opaque pixels
    // A blended copy's premultiplying by a helper (its surface is not to be read
    // meanwhile), and the core it finds.
    std::future<SDL_Rect> coming;
    ~Baked() {
      if (coming.valid()) coming.wait();  // not let go under the helper's hands
    }
    uint64_t firstFrame = 0, lastFrame = 0;
  };
  // A copy of `texture` with `color` multiplied in, made once the same texture and colour
  // are asked for on a few frames in a row (a fade would remake it every frame; a blended
  // copy, one for all colours, is made at once): SDL blends an unmodulated copy with its
  // fast path, a tinted one pixel by pixel. nullptr: draw `texture` as it is. With `step`
  // (a frame prepared), a blended copy is premultiplied by a helper: nullptr (and `step`
  // unfinished) until that is done.
  Baked* baked(SDL_Texture* texture, SDL_Color color, int w, int h, Bake bake, PrepareStep* step);
  // The Bake::runs copy made of the pixels named `serial` in `color`, drawn this frame;
  // nullptr when there is none yet (no texture is needed to draw one there is).
  const Baked* keptRuns(uintptr_t serial, SDL_Color color);
  // Lets go of the Bake::blended copy of the pixels named `serial` when the next frame
  // begins (this one's draw list may still blend it).
  void forgetBlended(uintptr_t serial) { unblended_.push_back(serial); }
  // Lets go of every copy made of the pixels named `serial` (their texture is gone for
  // good) when the next frame begins.
  void forgetCopiesOf(uintptr_t serial) { gone_.push_back(serial); }

  // A picture (or a sheet's `src` part) resized to w x h, turned by halfDegrees / 2 and
  // maybe mirrored; tw x th is its size.
  SDL_Texture* turnedPicture(const std::string& path, const SDL_Rect* src, int w, int h,
                             int halfDegrees, bool mirrored, int& tw, int& th);
  // The w x h texture `upright` turned and maybe mirrored.
  SDL_Texture* turnedCopy(SDL_Texture* upright, int w, int h, int halfDegrees, bool mirrored,
                          int& tw, int& th);
  // The same kept as spans only, read back from the turned copy a band at a time, so that
  // neither the turned texture nor a baked copy of it stays (a turned background bigger
  // than the screen). nullptr when it cannot be made.
  const SpanPicture* bigTurnedCopy(SDL_Texture* upright, int w, int h, int halfDegrees,
                                   bool mirrored);
  // Spans of a shape of `id` and `revision` turned, at raster scale `step`, made by `make`
  // on first use: at once, or, `beside` the loop, by a helper thread (nullptr until they
  // are made). `serial` names them.
  using MakeSpans = std::function<std::unique_ptr<SpanPicture>()>;
  const SpanPicture* turnedShape(uint64_t id, uint64_t revision, int step, int halfDegrees,
                                 bool mirrored, const MakeSpans& make, bool beside,
                                 uint64_t& serial);
  // Waits until the turned shapes and blended copies on their way are made.
  void waitForComing();
  // The `src` part of a sheet resized to w x h (and mirrored), straight alpha; nullptr
  // when it cannot be made. `serial` names it.
  SDL_Surface* frameCopy(const std::string& path, const SDL_Rect& src, int w, int h, bool mirrored,
                         uint64_t& serial);
  // The same part at its own size, premultiplied, to be blended at any size.
  SDL_Surface* premultipliedFrame(const std::string& path, const SDL_Rect& src, uint64_t& serial);

  // Every 30 frames: lets go of what was not drawn of late.
  void evictStale();
  void clear();
  int64_t bytes() const;
  void handTo(KeptBudget& budget);

 private:
  // A sheet's part: its path, its rectangle (x, y, w, h), the size it is made at (-1 for
  // its own size) and whether it is mirrored.
  using FrameKey = std::tuple<std::string, int, int, int, int, int, int, bool>;
  using MakePart = std::function<SurfacePtr(SDL_Surface* sheet, const SDL_Rect& part)>;
  // The kept copy of `key`, made from the sheet's part by `make` on first use; nullptr
  // (and nothing kept) when it cannot be made. `serial` names it.
  SDL_Surface* keptPart(const FrameKey& key, uint64_t& serial, const MakePart& make);
  // A new texture of `upright` (w x h) turned by halfDegrees / 2 about its centre.
  TexturePtr turn(SDL_Texture* upright, int w, int h, int halfDegrees, bool mirrored);
  static SDL_Texture* sizeOf(SDL_Texture* texture, int& w, int& h);

  RenderCalls& calls_;
  ImageStore& images_;
  uint64_t frame_ = 0;
  int64_t bakeBudget_ = 0;  // pixels still to be baked this frame
  struct Turned {
    TexturePtr texture;
    std::unique_ptr<SpanPicture> spans;  // a turned copy bigger than the screen, as spans
    std::future<std::unique_ptr<SpanPicture>> coming;  // those spans, made by a helper
    bool used = true;
    uint64_t lastFrame = 0;
  };
  std::map<std::tuple<std::string, int, int, int, int, int, int, int>, Turned> turned_;
  // Turned copies of shape, text and snapshot textures: (serial, angle * 2 + mirrored).
  std::map<std::pair<uintptr_t, int>, Turned> turnedCopies_;
  // Turned shapes kept as spans: (id, revision, scale step, angle * 2 + mirrored), and the
  // serial that names each in the draw list.
  std::map<std::tuple<uint64_t, uint64_t, int, int>, std::pair<Turned, uint64_t>> turnedShapes_;
  // Sprite frames resized (and mirrored) to the size shown, straight alpha: (sheet, its
  // part, size, mirrored); a size of -1 x -1 is the part at its own size, premultiplied.
  struct FrameCopy {
    SurfacePtr surface;
    uintptr_t serial = 0;
    uint64_t lastFrame = 0;
  };
  std::map<FrameKey, FrameCopy> frameCopies_;
  // Keyed by the source texture's serial, the colour and whether it is a Bake::blended copy.
  std::map<std::tuple<uintptr_t, uint32_t, bool>, Baked> baked_;
  std::vector<uintptr_t> unblended_;  // see forgetBlended
  std::vector<uintptr_t> gone_;       // see forgetCopiesOf
};

}  // namespace engine::sdl
