#include "engine/sdl/render/sdl_renderer/quad_recorder.h"

#include <cmath>
#include <utility>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/render_backend.h"

namespace engine::sdl {

void QuadRecorder::picture(const SceneItem& item) {
  if (SDL_Texture* t = images_.texture(renderer_, *item.path))
    drawQuad(t, item.hasSrc ? &item.src : nullptr, item.box, item.m, item.color);
}

void QuadRecorder::raster(const SceneItem& item) {
  drawRaster(*item.raster, item.m, item.color);
}

void QuadRecorder::shape(const SceneItem& item) {
  if (const Rasters::Entry* r = rasters_.shape(*item.shape, pixelScaleOf(item.m), step_))
    drawRaster(*r, item.m, item.color);
}

void QuadRecorder::drawRaster(const Rasters::Entry& c, const Affine& m, Color color) {
  // A raster made at this very scale is copied 1:1, as sharp as the software frame; one
  // made at a step while its scale moves on, one squeezed along an axis, and any turned
  // one, the quad scales.
  const double sx = lengthOf(m.a, m.b), sy = lengthOf(m.c, m.d);
  const bool even = std::abs(sx - sy) <= 1e-3 * std::max(sx, sy);
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
  if (!even || isSkewed(m) || !upright || !rasters_.madeAt(c, std::max(sx, sy))) {
    drawQuad(c.texture.get(), nullptr, c.box, m, color);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(c.texture.get(), nullptr, nullptr, &tw, &th);
  const Point corner = m.apply(Point{c.box.xMin, c.box.yMin});
  const SDL_Point at{pixelEdge(corner.x), pixelEdge(corner.y)};
  if (offScreen(at, tw, th)) return;
  ++counts_.drawn;
  const SDL_Color b = byteColor(color);
  DrawItem item;
  item.dst = SDL_FRect{float(at.x), float(at.y), float(tw), float(th)};
  item.texture = c.texture.get();
  item.color = b;
  item.blend = b.a < 255;
  emit(std::move(item), serialOf(c.texture.get()));
}

void QuadRecorder::drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box,
                            const Affine& m, Color color) {
  DrawItem item;
  double degrees = 0;
  if (!quadOf(texture, src, box, m, byteColor(color), true, item, degrees)) return;
  ++counts_.drawn;
  emit(std::move(item), serialOf(texture));
}

}  // namespace engine::sdl
