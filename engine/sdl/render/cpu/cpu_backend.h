// The software frame: SDL's software renderer drawing into a surface (headless, or the
// window's), with the frame's pixels at hand. Only what changed since the last frame is
// drawn again (draw_list.h's damage), each item only where nothing opaque in front of it
// hides it; the items of our own loops (spans, blends, fills, parts, circles: pixels/)
// are drawn in bands of rows by several threads (frame_painters.h) when there are enough
// of them, over the bottom items kept as pixels while they hold still (backdrop.h).
// What it draws of each scene item is CpuRecorder's choice; copies of textures go to SDL's
// software renderer (SdlRendererBackend).
#pragma once

#include <vector>

#include "engine/sdl/render/cpu/backdrop.h"
#include "engine/sdl/render/cpu/cpu_recorder.h"
#include "engine/sdl/render/cpu/frame_bands.h"
#include "engine/sdl/render/cpu/frame_painters.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/render/sdl_renderer/sdl_renderer_backend.h"

namespace engine::sdl {

class CpuBackend : public RenderBackend {
 public:
  CpuBackend(RenderCalls& calls, ImageStore& images, Rasters& rasters, FrameCounts& counts)
      : renderer_(calls.renderer()),
        recorder_(calls, images, rasters, counts),
        copies_(calls.renderer(), counts, false) {}

  bool scalesRasters() const override { return false; }
  bool drawsFromCopies() const override { return true; }
  void beginFrame(SDL_Point output, uint64_t frame) override;
  void record(SceneList& items, SDL_Point size, std::vector<DrawItem>& out,
              PrepareStep* step) override {
    recorder_.record(items, size, out, step);
  }
  void waitForPrepared() override { recorder_.waitForPrepared(); }
  int64_t drawFrame(const std::vector<DrawItem>& previous, const std::vector<DrawItem>& items,
                    bool whole, SDL_Color background, HandOver& handOver) override;
  void drawItem(const DrawItem& item, const SDL_Rect* clip) override;
  void evictStale() override { recorder_.evictStale(); }
  void handCopiesTo(KeptBudget& budget) override { recorder_.handTo(budget); }
  void clear() override {
    recorder_.clear();
    backdrop_.clear();
  }
  int64_t copyBytes() const override { return recorder_.bytes(); }
  int64_t keptBytes() const override { return backdrop_.bytes(); }

  // Whether an item of `op` is drawn by our own loops onto the frame's pixels, touching
  // nothing of SDL's (so several threads may draw such items into their bands at once).
  static bool ontoPixels(DrawItem::Op op);

 private:
  // Draws `pieces` of the items from `first` on, over the kept backdrop (`onBackdrop`)
  // or the background; false when the loop ended the frame.
  bool paint(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
             SDL_Color background, HandOver& handOver);
  // Whether the first `count` of `items` are worth keeping as pixels: drawing them again
  // costs more than copying their pixels back.
  bool worthKeeping(const std::vector<DrawItem>& items, size_t count) const;
  // The background's pieces within `part` of the frame: the kept backdrop's pixels when
  // `onBackdrop`, else `colour`.
  void paintBackground(bool onBackdrop, uint32_t colour, const SDL_Rect& part) const;
  // Whether `pieces` are drawn in bands by several threads: all onto the frame, and enough.
  bool worthBands(const std::vector<Piece>& pieces, size_t first) const;
  bool paintInBands(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
                    uint32_t colour, HandOver& handOver);
  // What drawing one pixel of `item` costs, about, for cutting a frame into bands.
  static int workPerPixel(const DrawItem& item);
  // The background and the pieces within `part` of the frame; with `handOver`, hands over
  // to the loop now and then, false when the loop ended the frame.
  bool paintPart(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
                 uint32_t colour, const SDL_Rect& part, HandOver* handOver);
  void drawOntoPixels(const DrawItem& item, const SDL_Rect* clip) const;
  int64_t screenPixels() const { return int64_t(output_.x) * output_.y; }

  SDL_Renderer* renderer_;
  CpuRecorder recorder_;
  SdlRendererBackend copies_;         // what SDL's software renderer draws
  SDL_Surface* frame_ = nullptr;      // the frame's pixels, drawn on directly
  SDL_Surface* lastFrame_ = nullptr;  // last frame's: a new surface is drawn whole
  SDL_Point output_{0, 0};
  const std::vector<DrawItem>* items_ = nullptr;  // of the frame being drawn
  Backdrop backdrop_;           // the bottom of the frame that held still
  std::vector<Piece> pieces_;   // of the rectangle being redrawn
  std::vector<SDL_Rect> fills_;
  FramePainters painters_;  // draw the bands of a frame
  FrameBands bands_;        // the work of the frame they draw
};

}  // namespace engine::sdl
