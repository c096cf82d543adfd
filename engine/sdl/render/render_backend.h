// What draws the draw list the tree walk records (draw_list.h): one interface, two
// backends. sdl_renderer/ hands every item to SDL's renderer (a GPU's, drawn whole each
// frame that changed); cpu/ is the software frame, which redraws only what changed, each
// item only where it shows, the items of our own loops (spans, blends, fills, parts,
// circles) in bands on several threads, over a kept backdrop. See docs/rendering.md.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/sdl/render/draw_list.h"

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

  // Before a frame is recorded: the output's size in pixels.
  virtual void beginFrame(SDL_Point output) = 0;
  // The frame's own pixels, which our loops draw onto (the software frame), or nullptr:
  // the tree walk records items of those loops only where there are such pixels.
  virtual SDL_Surface* framePixels() const = 0;
  // Draws `items` of this frame over what `previous` drew: all of it when `whole`, else
  // what changed. Returns the pixels drawn again (0: nothing changed), -1 when the loop
  // ended the frame (nothing is to be presented, and the next frame is drawn whole).
  virtual int64_t drawFrame(const std::vector<DrawItem>& previous,
                            const std::vector<DrawItem>& items, bool whole, SDL_Color background,
                            HandOver& handOver) = 0;
  // One item onto the current target now (a snapshot's or a masked object's), within
  // `clip` (nullptr: all of it).
  virtual void drawItem(const DrawItem& item, const SDL_Rect* clip) = 0;
  // Lets go of what it keeps between frames (a new scene), and its memory.
  virtual void clear() {}
  virtual int64_t keptBytes() const { return 0; }
};

}  // namespace engine::sdl
