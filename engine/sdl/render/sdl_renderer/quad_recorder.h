// How SDL's renderers (a GPU's) draw each scene item: as one quad of a texture, scaled,
// turned and tinted by the renderer (SDL_RenderCopyExF), or two textured triangles for a
// skewed map (SDL_RenderGeometry). A picture is drawn from its texture, a shape, text or
// snapshot from its raster: copied 1:1 where it was made at the very scale it is shown
// at, upright, so that it is as sharp as on the software frame. An upright picture whose
// scale holds is drawn onto the whole pixels the software frame's copy of it covers.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/sdl/render/item_recorder.h"
#include "engine/sdl/render/rasters.h"

namespace engine::sdl {

class ImageStore;

class QuadRecorder : public ItemRecorder {
 public:
  QuadRecorder(SDL_Renderer* renderer, ImageStore& images, Rasters& rasters, FrameCounts& counts)
      : ItemRecorder(counts), renderer_(renderer), images_(images), rasters_(rasters) {}

  // A new frame, numbered as the walk numbers them.
  void beginFrame(uint64_t frame);

 private:
  void picture(const SceneItem& item) override;
  void raster(const SceneItem& item) override;
  void shape(const SceneItem& item) override;

  void drawRaster(const Rasters::Entry& raster, const Affine& m, Color color);
  void drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m,
                Color color);
  // Whether a picture is drawn onto the whole pixels the software frame's copy of it
  // would cover (upright, its scale holding, and the software frame making such a copy).
  bool onWholePixels(const SceneItem& item);
  // Whether picture `object`, drawn at `m`, is at the scale it was last drawn at (or new):
  // not breathing, pulsing or growing.
  bool scaleHolds(uint64_t object, const Affine& m);

  SDL_Renderer* renderer_;
  ImageStore& images_;
  Rasters& rasters_;
  // The scale each picture was last drawn at, and the frame.
  struct Drawn {
    double sx = 0, sy = 0;
    uint64_t frame = 0;
  };
  std::unordered_map<uint64_t, Drawn> drawn_;
  uint64_t frame_ = 0;
};

}  // namespace engine::sdl
