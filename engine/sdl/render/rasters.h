// The textures of shapes (cairo), texts (Pango) and snapshots (their group drawn offscreen),
// one an object, kept from frame to frame while its revision holds and its copy still
// lands within half a pixel of the object's edge at the scale it is shown at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/sdl/assets/shape_raster.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/prepare_step.h"
#include "engine/sdl/render/render_failures.h"
#include "engine/sdl/sdl_ptr.h"

namespace engine {
class Shape;
class Snapshot;
class Text;
}  // namespace engine

namespace engine::sdl {

class ImageStore;
class TextShaper;
struct FrameCounts;

// What cairo is asked to draw for `shape`; `origin` is where the drawing's (0, 0) lies in the
// shape's local frame.
ShapeSpec shapeSpecOf(const Shape& shape, ImageStore& images, Point& origin);

class Rasters {
 public:
  // One object's raster, and what is known of the scale it is shown at.
  struct Entry {
    uint64_t revision = 0;
    double scale = 0;  // the raster's pixels per unit
    // The exact scale last asked for, and the frame it last moved on by half a pixel.
    double wanted = 0;
    uint64_t wantedSince = 0;
    // How often its scale started to move: on a GPU, one that keeps coming back to it (a
    // pulse, a breath) stays at a step, made once, rather than exact between its moves.
    int tweens = 0;
    // The raster held before this one.
    struct {
      TexturePtr texture;
      Bounds box;
      double scale = 0;
      uint64_t revision = 0;
      std::function<SurfacePtr()> remake;
    } spare;
    TexturePtr texture;
    Bounds box;  // where the texture lies in the object's local frame
    uint64_t lastFrame = 0;
    // A shape's or text's pixels made again as they were (nothing for a snapshot): the
    // software frame lets go of the texture once it draws the raster from spans of its
    // own, and has it made again (same pixels, same serial) when a way of drawing it
    // needs the texture (a tint, a turn). `letGo`: the texture is gone; `w` x `h` and
    // `serial` are then those it had.
    std::function<SurfacePtr()> remake;
    bool letGo = false;
    int w = 0, h = 0;
    uintptr_t serial = 0;
    int remakes = 0;
    // A shape's raster being made by a helper while a frame is prepared, and for what.
    std::future<engine::sdl::Raster> coming;
    uint64_t comingRevision = 0;
    double comingScale = 0;
  };

  Rasters(RenderCalls& calls, ImageStore& images, TextShaper& texts, FrameCounts& counts)
      : calls_(calls), images_(images), texts_(texts), counts_(counts) {}

  // `steps`: while an object's scale moves on, its raster is made at the next quarter
  // octave up and scaled by the quad (a GPU's, which scales for free), rather than anew at
  // every scale (the software frame, which copies it 1:1).
  void setSteps(bool steps) { steps_ = steps; }
  void beginFrame(uint64_t frame) {
    frame_ = frame;
    letGo_.clear();  // named by a preparation, which draws nothing
  }

  // The raster of an object shown at `pixelScale` (pixels per unit): nullptr when there is
  // none (nothing to draw, or a failure, logged once).
  // With `step` (a frame prepared), cairo rasterizes a shape on a helper thread: nullptr
  // (and `step` unfinished) until it is made.
  const Entry* shape(const Shape& shape, double pixelScale, PrepareStep* step);
  const Entry* text(const Text& text, double pixelScale);
  // Draws the snapshot's group, at `toPixels`, into clear w x h pixels (straight alpha).
  using Paint = std::function<std::vector<uint32_t>(int w, int h, const Affine& toPixels)>;
  const Entry* snapshot(const Snapshot& snapshot, double pixelScale, const Paint& paint);
  // Whether `raster` was made at (about) `pixelScale`: its far edge lands within half a
  // pixel of where one made at that very scale would.
  bool madeAt(const Entry& raster, double pixelScale) const;
  // Waits until the rasters on their way are made.
  void waitForComing();

  // `raster`'s texture, made again if it was let go (nullptr when that fails).
  SDL_Texture* textureOf(const Entry& raster);
  // Its pixel size and the serial that names its pixels, held or let go.
  SDL_Point sizeOf(const Entry& raster) const;
  uintptr_t serialOf(const Entry& raster) const;
  // Lets go of object `id`'s texture once this frame is drawn (the software frame draws it
  // from spans it keeps of it): its pixels are then held once. A raster made again twice
  // keeps its texture (something whose way of drawing keeps coming back to the texture).
  void letGoAfterFrame(uint64_t id);
  // After the frame is drawn: lets go of the textures named for it.
  void endFrame();
  // Told the serial of each raster let go of for good (its spare replaced by one at another
  // scale or revision, as something that grows or shrinks is on every frame), so that the
  // copies made of it can go too.
  void setOnGone(std::function<void(uintptr_t)> gone) { onGone_ = std::move(gone); }

  // Lets go of the rasters not drawn for kStaleFrames.
  void evictStale();
  void clear() {
    cache_.clear();
    letGo_.clear();
  }
  int64_t bytes() const;
  void handTo(KeptBudget& budget);

 private:
  // The raster of object `id` of `revision` (`box` its frame where known before one is
  // made) at `pixelScale`: the one it holds when that serves, else one `make` makes at
  // the scale given to it (false: it is on its way, nothing is drawn yet).
  template <class Make>
  const Entry* rasterOf(uint64_t id, uint64_t revision, const Bounds* box, double pixelScale,
                        Make&& make);
  // The scale to rasterize at, drawn at `pixelScale` (noted in `c`): the exact one, so that
  // a 1:1 copy is as large as the object and a GPU draws it as sharp; with steps_, while
  // the scale is moving on (a scale tween) and for an object whose scale moves again and
  // again, the next quarter octave up, so the raster is made a few times rather than on
  // every frame and the quad scales the rest.
  double rasterScale(Entry& c, double pixelScale);
  // Makes `c` hold a raster that serves an object of `revision` at `scale`: the one it
  // holds or the one it held before (something that pulses comes back to its scale, and
  // on a GPU goes from a step raster to an exact one and back: neither is made again).
  // False when neither serves; the one it held is then the spare.
  bool takeFittingRaster(Entry& c, uint64_t revision, double scale);
  bool rasterFits(const Entry& c, uint64_t revision, double scale) const;
  // `c`'s texture (the spare it held, after takeFittingRaster) replaced by `texture`.
  void replaceTexture(Entry& c, TexturePtr texture);

  RenderCalls& calls_;
  ImageStore& images_;
  TextShaper& texts_;
  FrameCounts& counts_;
  bool steps_ = false;
  bool inSnapshot_ = false;  // drawing what a snapshot holds into its texture
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Entry> cache_;
  std::vector<uint64_t> letGo_;  // the objects whose textures go once the frame is drawn
  std::function<void(uintptr_t)> onGone_;
};

}  // namespace engine::sdl
