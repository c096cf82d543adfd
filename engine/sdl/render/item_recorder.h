// Turns the scene items of a frame (scene_list.h) into a backend's draw items
// (draw_list.h). Each backend has its own (the software frame's CpuRecorder, the quads of
// SDL's renderers); what they share is here: the list written, the items' object and
// identity, quads of textures, and what lies off the output.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/geometry.h"
#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/render/scene_list.h"

namespace engine::sdl {

class ItemRecorder {
 public:
  explicit ItemRecorder(FrameCounts& counts) : counts_(counts) {}
  virtual ~ItemRecorder() = default;

  // Appends to `out` what `items` draw onto an output of `size` pixels (the frame's, or a
  // target's that a snapshot or a masked object is drawn into). Pixels items hand their
  // textures over to the draw items. With `step` (a frame prepared), the items after its
  // end are left for the next step.
  void record(SceneList& items, SDL_Point size, std::vector<DrawItem>& out,
              PrepareStep* step);

 protected:
  virtual void picture(const SceneItem& item) = 0;
  virtual void raster(const SceneItem& item) = 0;
  virtual void shape(const SceneItem& item) = 0;

  // Records `item` of the object being recorded; `serial` names what it draws from.
  void emit(DrawItem item, uint64_t serial);
  // `item` made a quad of `texture` (or its `src` part) covering `box` of the local frame
  // mapped by `m`: one copy, scaled, turned (`angle` set) and mirrored (`flip` set), or two
  // textured triangles for a skewed map (their colour premultiplied when `premultiplied`).
  // False when it lies wholly outside the output. `degrees` is the map's turn.
  bool quadOf(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m,
              SDL_Color color, bool premultiplied, DrawItem& item, double& degrees) const;
  // Whether a w x h rectangle at `at` lies wholly outside the output.
  bool offScreen(SDL_Point at, int w, int h) const;
  int64_t outputPixels() const { return int64_t(output_.x) * output_.y; }

  FrameCounts& counts_;
  SDL_Point output_{0, 0};
  PrepareStep* step_ = nullptr;  // while a frame is prepared

 private:
  std::vector<DrawItem>* out_ = nullptr;
  uint64_t object_ = 0;
};

}  // namespace engine::sdl
