// What draws the scene list the tree walk records (scene_list.h): one interface, two
// backends. Each turns the scene items into its own draw list (draw_list.h) and draws it.
// sdl_renderer/ makes quads and hands them to SDL's renderer (a GPU's, drawn whole each
// frame that changed); cpu/ is the software frame, which draws from copies kept at the
// size shown, redraws only what changed, each item only where it shows, the items of our
// own loops (spans, blends, fills, parts, circles) in bands on several threads, over a
// kept backdrop. See docs/rendering.md.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/prepare_step.h"
#include "engine/sdl/render/scene_list.h"

namespace engine::sdl {

// What one frame took.
struct FrameCounts {
  int drawn = 0;        // quads submitted
  int rasterized = 0;   // shape and text textures made this frame
  int64_t redrawn = 0;  // pixels of the output drawn again (0: the frame did not change)
  int drawCalls = 0;    // calls that draw through SDL's renderer (clears, copies, geometry)
  int uploads = 0;      // textures made from pixels this frame
  int64_t uploadedBytes = 0;
};

// The loop's turns while a frame is drawn: every `everySeconds` the loop may handle the
// touches that came meanwhile; false from it ends the frame there.
class HandOver {
 public:
  HandOver(const std::function<bool()>& fn, double everySeconds);
  // True to draw on; false when the loop ended the frame.
  bool operator()();

 private:
  const std::function<bool()>& fn_;
  double every_, since_;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Whether its quads scale a raster as well as a copy 1:1 (a GPU): the raster of an
  // object whose scale moves on is then made at steps (Rasters::setSteps).
  virtual bool scalesRasters() const = 0;
  // Whether it draws from copies that are worth making before a new scene's first frame
  // is shown (TreeRenderer::prepare): the software frame's.
  virtual bool drawsFromCopies() const = 0;
  // Before a frame is recorded: the output's size in pixels, and the frame's number.
  virtual void beginFrame(SDL_Point output, uint64_t frame) = 0;
  // Appends to `out` what `items` draw onto the current target, of `size` pixels (the
  // frame's, or a snapshot's or masked object's target); `step` while a frame is
  // prepared, else nullptr.
  virtual void record(SceneList& items, SDL_Point size, std::vector<DrawItem>& out,
                      PrepareStep* step) = 0;
  // Waits until what a preparation left to helper threads is made.
  virtual void waitForPrepared() {}
  // Draws `items` of this frame over what `previous` drew: all of it when `whole`, else
  // what changed. Returns the pixels drawn again (0: nothing changed), -1 when the loop
  // ended the frame (nothing is to be presented, and the next frame is drawn whole).
  virtual int64_t drawFrame(const std::vector<DrawItem>& previous,
                            const std::vector<DrawItem>& items, bool whole, SDL_Color background,
                            HandOver& handOver) = 0;
  // One item onto the current target now (a snapshot's or a masked object's), within
  // `clip` (nullptr: all of it).
  virtual void drawItem(const DrawItem& item, const SDL_Rect* clip) = 0;
  // Every 30 frames: lets go of the copies not drawn of late.
  virtual void evictStale() {}
  // Hands the copies it keeps for drawing to `budget`, which may let them go.
  virtual void handCopiesTo(KeptBudget& budget) { (void)budget; }
  // Lets go of what it keeps between frames (a new scene).
  virtual void clear() {}
  // The memory of the copies it hands the budget, and of the rest it keeps (a backdrop).
  virtual int64_t copyBytes() const { return 0; }
  virtual int64_t keptBytes() const { return 0; }
};

}  // namespace engine::sdl
