// Draws the display tree with an SDL_Renderer. The walk records what each visible object
// shows as a scene item (scene_list.h): a picture or a sheet's frame, a shape, a text's or
// a snapshot's raster (rasters.h: cairo, Pango, or its group drawn offscreen, kept until
// the object's revision or on-screen scale moves on), or the pixels of a masked object
// (drawn offscreen and cut by the mask's luminance). Which backend draws them, and how, it
// does not know: the backend (render_backend.h) turns the scene items into its draw list
// and draws it, the software frame from copies of its own, a GPU as quads. The renderer
// runs the frame: the walk, the backend's drawing, the caches' eviction and the kept-bytes
// budget they all answer to.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/geometry.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/rasters.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/render/render_failures.h"
#include "engine/sdl/render/scene_list.h"

namespace engine {
class Group;
class Sprite;
}  // namespace engine

namespace engine::sdl {

class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, ImageStore& images, TextShaper& texts);
  ~TreeRenderer();

  // Fills the output with `background` (the letterbox margins included) and draws `root`
  // through `contentToPixels`: only where it differs from the last frame, and not at all
  // when nothing changed. Returns whether anything was drawn (to present). Not from
  // inside a frame being drawn (a touch handled between its copies that asks for a
  // shot): that asserts in a debug build and is refused, with a log line, in a release.
  bool drawFrame(const Group& root, const Affine& contentToPixels, SDL_Color background);
  // Whether a frame is being drawn (the loop has the hand between its copies).
  bool drawing() const { return drawing_; }
  // Where the renderer's log lines go (a refused frame, a failing SDL call).
  void setLog(RenderFailures::LogLine log) {
    log_ = log;
    failures_.setLog(std::move(log));
  }
  const RenderFailures& failures() const { return failures_; }
  // The next frame is drawn whole (the window was exposed, or is read back).
  void invalidate() { whole_ = true; }
  // Called between the copies of a frame being drawn, about every `everySeconds`, so that
  // the loop handles a touch that came meanwhile without waiting for the frame's end. It
  // may change the tree (the frame drawn is the one already recorded) but not use the
  // renderer. Returning false ends the frame there: nothing is presented and the next
  // frame is drawn whole. Textures are let go only after a frame is drawn, so none in
  // use goes while the loop has the hand.
  void setBetweenCopies(std::function<bool()> fn, double everySeconds = 0.001) {
    betweenCopies_ = std::move(fn);
    betweenSeconds_ = everySeconds;
  }
  const FrameCounts& counts() const { return counts_; }

  // Drops every cached texture (they belong to one renderer).
  void clear();
  // A new scene: the next frame starts afresh, with only the pictures its tree holds,
  // rather than the last scene's copies going 90 frames later, kept beside the new one's.
  void forgetUndrawn() { forgetting_ = true; }
  // Prepares the next frame of `root` without drawing it (a new scene's first, while the
  // screen still shows the last one): the tree is walked as drawFrame walks it, and the
  // copies of pictures it will draw are made on helper threads; what else it makes (a
  // shape's or text's raster) it keeps. True once the frame needs nothing on its way, so
  // that drawing it makes no picture's copy. The tree may change between two calls. On a
  // GPU there is nothing to prepare: true at once.
  bool prepare(const Group& root, const Affine& contentToPixels);
  // Waits until what the last prepare asked of the helper threads is made.
  void waitForPrepared();
  // The memory of the textures and copies it keeps.
  int64_t textureBytes() const;
  // The cap on the copies kept for drawing (KeptBudget) and the most they and everything
  // else kept for drawing (decoded pictures, the backdrop) held at the end of a frame.
  struct KeptFigures {
    int64_t cap = 0;
    int64_t copiesPeak = 0;  // after the least recently drawn went
    int64_t allPeak = 0;     // copies (before they went), pictures and backdrop
  };
  const KeptFigures& keptFigures() const { return kept_; }

 private:
  bool drawFrameOnce(const Group& root, const Affine& contentToPixels, SDL_Color background);
  // What a walk of `root` starts with: the output's size, and the pictures it holds asked
  // for (a new scene's first walk lets the last one's go).
  void beginWalk(const Group& root);
  // Walks `root` into the scene list and has the backend record its draw items into `out`.
  void record(const Group& root, const Affine& contentToPixels, std::vector<DrawItem>& out);
  void prefetch(const DisplayObject& object);
  void drawObject(const DisplayObject& object, const Affine& toPixels, float alpha);
  void drawChildren(const Group& group, const Affine& toPixels, float alpha);
  void drawSprite(const Sprite& sprite, const Affine& m, float alpha);
  void drawMasked(const DisplayObject& object, const Affine& parentToPixels, float parentAlpha);
  // Records `item` of the object being walked.
  void add(SceneItem item);
  // Walks what `draw` walks into its own scene list and has the backend draw it into a
  // clear w x h target; the pixels come back with straight alpha.
  std::vector<uint32_t> offscreen(int w, int h, const std::function<void()>& draw);
  // This frame's pixels, by the backend: whole, or where they differ from the last frame.
  void redraw(SDL_Color background);
  void evictStale();
  // Lets the least recently drawn copies go until the rest fit the screen's cap.
  void holdToBudget();
  int64_t screenPixels() const { return int64_t(output_.x) * output_.y; }

  SDL_Renderer* renderer_;
  bool drawing_ = false;
  RenderFailures::LogLine log_;
  RenderFailures failures_;
  RenderCalls calls_{renderer_, failures_};
  ImageStore& images_;
  FrameCounts counts_;
  Rasters rasters_;
  std::unique_ptr<RenderBackend> backend_;  // turns the scene list into pixels
  KeptBudget budget_;
  KeptFigures kept_;
  SceneList scene_;                         // this frame's, as walked
  SceneList* recording_ = &scene_;          // where the walk records (a snapshot's own)
  std::vector<DrawItem> items_, previous_;  // this frame's drawing and the last one's
  uint64_t object_ = 0;                     // the object being walked
  bool whole_ = true;
  bool forgetting_ = false;
  std::function<bool()> betweenCopies_;
  double betweenSeconds_ = 0;
  SDL_Point lastOutput_{0, 0};
  SDL_Color lastBackground_{0, 0, 0, 0};
  uint64_t frame_ = 0;
  SDL_Point output_{0, 0};
  const DisplayObject* unmasking_ = nullptr;    // the masked object being drawn offscreen
  PrepareStep* step_ = nullptr;  // while a frame is prepared
};

}  // namespace engine::sdl
