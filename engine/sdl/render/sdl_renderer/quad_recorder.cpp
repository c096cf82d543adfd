#include "engine/sdl/render/sdl_renderer/quad_recorder.h"

#include <cmath>
#include <utility>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/render_backend.h"

namespace engine::sdl {
namespace {

// Whether `m` draws upright, mirrored left to right or not: no turn, no skew.
bool upright(const Affine& m) {
  return m.b == 0 && m.c == 0 && m.a != 0 && m.d > 0;
}

// `m` (upright) moved and scaled by under a pixel so that `box` covers the whole pixels
// the software frame's copy of it covers: its size rounded up, placed by its nearest
// edges (by its exact size upright, by the rounded one mirrored, as the software frame
// places its mirrored copies). Filtered onto those, a GPU samples the picture where that
// copy was resized from it, and a thin bar shrunk to a pixel comes out alike on both.
Affine ontoWholePixels(const Bounds& box, const Affine& m) {
  const double wf = std::abs(m.a) * box.width(), hf = m.d * box.height();
  const int w = wholePixels(wf), h = wholePixels(hf);
  const bool mirrored = m.a < 0;
  const Point centre = m.apply(box.center());
  const double left = pixelEdge(centre.x - (mirrored ? w : wf) / 2.0);
  const double top = pixelEdge(centre.y - (mirrored ? h : hf) / 2.0);
  const double sx = (mirrored ? -w : w) / box.width(), sy = h / box.height();
  const Point middle = box.center();
  return {sx, 0, 0, sy, left + w / 2.0 - sx * middle.x, top + h / 2.0 - sy * middle.y};
}

}  // namespace

void QuadRecorder::beginFrame(uint64_t frame) {
  frame_ = frame;
  // Pictures no longer drawn are forgotten now and then.
  if (frame % kStaleFrames == 0)
    std::erase_if(drawn_, [frame](const auto& d) { return frame - d.second.frame > 1; });
}

bool QuadRecorder::scaleHolds(uint64_t object, const Affine& m) {
  auto [it, first] = drawn_.try_emplace(object);
  Drawn& last = it->second;
  const bool holds = first || (last.sx == m.a && last.sy == m.d);
  last = {m.a, m.d, frame_};
  return holds;
}

void QuadRecorder::picture(const SceneItem& item) {
  SDL_Texture* t = images_.texture(renderer_, *item.path);
  if (!t) return;
  drawQuad(t, item.hasSrc ? &item.src : nullptr, item.box,
           onWholePixels(item) ? ontoWholePixels(item.box, item.m) : item.m, item.color);
}

bool QuadRecorder::onWholePixels(const SceneItem& item) {
  if (!upright(item.m)) return false;
  // A picture whose scale moves on is drawn at its exact size and place, so that it grows
  // smoothly rather than a pixel at a time; as is a large one shown larger than itself,
  // which the software frame blends as drawn too.
  if (!scaleHolds(item.object, item.m)) return false;
  const bool mirrored = item.m.a < 0;
  return mirrored || item.hasSrc ||
         !largeAndEnlarged(wholePixels(std::abs(item.m.a) * item.box.width()),
                           wholePixels(item.m.d * item.box.height()), images_.size(*item.path));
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
