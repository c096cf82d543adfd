// How SDL's renderers (a GPU's) draw each scene item: as one quad of a texture, scaled,
// turned and tinted by the renderer (SDL_RenderCopyExF), or two textured triangles for a
// skewed map (SDL_RenderGeometry). A picture is drawn from its texture, a shape, text or
// snapshot from its raster: copied 1:1 where it was made at the very scale it is shown
// at, upright, so that it is as sharp as on the software frame.
#pragma once

#include "engine/sdl/render/item_recorder.h"
#include "engine/sdl/render/rasters.h"

namespace engine::sdl {

class ImageStore;

class QuadRecorder : public ItemRecorder {
 public:
  QuadRecorder(SDL_Renderer* renderer, ImageStore& images, Rasters& rasters, FrameCounts& counts)
      : ItemRecorder(counts), renderer_(renderer), images_(images), rasters_(rasters) {}

 private:
  void picture(const SceneItem& item) override;
  void raster(const SceneItem& item) override;
  void shape(const SceneItem& item) override;

  void drawRaster(const Rasters::Entry& raster, const Affine& m, Color color);
  void drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m,
                Color color);

  SDL_Renderer* renderer_;
  ImageStore& images_;
  Rasters& rasters_;
};

}  // namespace engine::sdl
