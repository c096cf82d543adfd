// The backend of SDL's own renderers: each item a copy of a texture (SDL_RenderCopyExF:
// scaled, turned, mirrored, tinted) or two textured triangles (SDL_RenderGeometry). On a
// GPU every frame that changed is drawn whole onto a cleared target, since its back
// buffer holds nothing of the last one. The software frame hands its copies here too.
#pragma once

#include <memory>

#include "engine/sdl/render/sdl_renderer/quad_recorder.h"
#include "engine/sdl/render/render_backend.h"

namespace engine::sdl {

class SdlRendererBackend : public RenderBackend {
 public:
  // `counts` receives the draw calls; `premultiplied`: the renderer's textures hold
  // premultiplied colour (textures.h); `recorder` makes its items (none: it only draws
  // those of another backend, the software frame's copies).
  SdlRendererBackend(SDL_Renderer* renderer, FrameCounts& counts, bool premultiplied,
                     std::unique_ptr<QuadRecorder> recorder = nullptr)
      : renderer_(renderer),
        counts_(counts),
        premultiplied_(premultiplied),
        recorder_(std::move(recorder)) {}

  bool scalesRasters() const override { return true; }
  bool drawsFromCopies() const override { return false; }
  void beginFrame(SDL_Point, uint64_t frame) override {
    if (recorder_) recorder_->beginFrame(frame);
  }
  void record(SceneList& items, SDL_Point size, std::vector<DrawItem>& out,
              PrepareStep* step) override {
    if (recorder_) recorder_->record(items, size, out, step);
  }
  int64_t drawFrame(const std::vector<DrawItem>& previous, const std::vector<DrawItem>& items,
                    bool whole, SDL_Color background, HandOver& handOver) override;
  void drawItem(const DrawItem& item, const SDL_Rect* clip) override;

 private:
  SDL_Renderer* renderer_;
  FrameCounts& counts_;
  bool premultiplied_;
  std::unique_ptr<QuadRecorder> recorder_;
};

}  // namespace engine::sdl
