/*
 * Draws a recorded list by clearing the target and then issuing one SDL call per item, in list
 * order, so later items land on top. Tint and blend mode are state held by the texture, so a copy
 * sets them just before it draws.
 */
#include "engine/sdl/render/sdl_renderer/sdl_renderer_backend.h"

#include "engine/sdl/render/sdl_renderer/textures.h"

namespace engine::sdl {
namespace {

// Opaque textures rest unblended, so a 1:1 copy of one is a plain copy; drawn see-through,
// scaled or turned they blend for as long as this lives.
class Blending {
 public:
  Blending(SDL_Texture* t, bool needed, bool premultiplied) : texture_(t) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    // A texture that already blends keeps its own mode. Since mode starts as BLEND, a failed query
    // leaves the texture alone too.
    switched_ = needed && mode == SDL_BLENDMODE_NONE;
    if (switched_) SDL_SetTextureBlendMode(t, seeThroughBlend(premultiplied));
  }
  ~Blending() {
    if (switched_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  Blending(const Blending&) = delete;
  Blending& operator=(const Blending&) = delete;

 private:
  SDL_Texture* texture_;
  bool switched_ = false;
};

}  // namespace

int64_t SdlRendererBackend::drawFrame(const std::vector<DrawItem>& previous,
                                      const std::vector<DrawItem>& items, bool whole,
                                      SDL_Color background, HandOver& handOver) {
  if (!whole && !anyChange(previous, items)) return 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer_);
  ++counts_.drawCalls;
  for (const DrawItem& item : items) {
    // Asked before each item, so a stop can leave the target half drawn; the -1 makes
    // TreeRenderer::redraw ask for the next frame whole.
    if (!handOver()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return -1;
    }
    drawItem(item, nullptr);
  }
  SDL_Point output{0, 0};
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  // One changed item still counts the whole output: 1920 by 1080 gives 2073600.
  return int64_t(output.x) * output.y;
}

// A clip set here stays on the renderer after the call, and nullptr leaves the current one as it
// is.
void SdlRendererBackend::drawItem(const DrawItem& item, const SDL_Rect* clip) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = item.owned ? item.owned.get() : item.texture;
  switch (item.op) {
    case DrawItem::Op::copy: {
      if (clip) SDL_RenderSetClipRect(renderer_, clip);
      Blending blending(texture, item.blend, premultiplied_);
      modulate(texture, item.color, premultiplied_);
      const SDL_Rect* src = item.hasSrc ? &item.src : nullptr;
      ++counts_.drawCalls;
      if (item.angle == 0 && item.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, src, &item.dst);
      else
        SDL_RenderCopyExF(renderer_, texture, src, &item.dst, item.angle, nullptr, item.flip);
      break;
    }
    case DrawItem::Op::geometry: {
      if (clip) SDL_RenderSetClipRect(renderer_, clip);
      // There is no modulate here: SDL_RenderGeometry ignores the texture's colour and alpha mods,
      // so the tint has to be in the vertex colours already.
      Blending blending(texture, true, premultiplied_);
      ++counts_.drawCalls;
      SDL_RenderGeometry(renderer_, texture, item.vertices, 4, kQuad, 6);
      break;
    }
    default:  // the software frame's own items: never recorded for this backend
      break;
  }
}

}  // namespace engine::sdl
