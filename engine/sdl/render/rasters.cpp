#include "engine/sdl/render/rasters.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/shapes.h"
#include "engine/core/snapshot.h"
#include "engine/core/text.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/render_backend.h"

namespace engine::sdl {
namespace {

// With steps, a raster is made at the exact scale once the object's scale has held this
// long (a second) after a tween: something that breathes slowly moves on by half a pixel
// now and then, and would otherwise be made twice each time, at a step and exactly.
constexpr uint64_t kRasterSettledFrames = 30;

Rgba rgba(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// How far, in pixels, the far edge of a raster made at `made` lands from where one made
// at `wanted` would end, for an object `side` units long.
double edgeMiss(double made, double wanted, double side) {
  return std::abs(wanted - made) * side;
}

}  // namespace

ShapeSpec shapeSpecOf(const Shape& shape, ImageStore& images, Point& origin) {
  ShapeSpec spec;
  Size size = shape.size();
  spec.width = size.width;
  spec.height = size.height;
  origin = {-shape.anchorX * size.width, -shape.anchorY * size.height};
  switch (shape.kind()) {
    case Kind::RoundedRect:
      spec.outline = ShapeSpec::Outline::roundedRect;
      spec.radius = static_cast<const RoundedRect&>(shape).cornerRadius();
      break;
    case Kind::Circle:
      spec.outline = ShapeSpec::Outline::circle;
      break;
    case Kind::Polygon: {
      const auto& poly = static_cast<const Polygon&>(shape);
      spec.outline = ShapeSpec::Outline::polygon;
      for (Point p : poly.vertices())
        spec.points.push_back({static_cast<float>(p.x - poly.vertexBounds().xMin),
                               static_cast<float>(p.y - poly.vertexBounds().yMin)});
      break;
    }
    case Kind::Line:
      spec.outline = ShapeSpec::Outline::line;
      spec.width = spec.height = 0;
      origin = {0, 0};  // a line's frame is its first point
      for (Point p : static_cast<const Line&>(shape).points())
        spec.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
      break;
    default:
      spec.outline = ShapeSpec::Outline::rect;
      break;
  }
  const Paint& paint = shape.fill();
  FillSpec& f = spec.fill;
  f.color = rgba(paint.color);
  f.color2 = rgba(paint.color2);
  f.repeat = paint.repeat;
  f.scaleX = paint.scaleX;
  f.scaleY = paint.scaleY;
  static const char* const directions[] = {"down", "up", "left", "right"};
  f.direction = directions[static_cast<int>(paint.direction)];
  switch (paint.kind) {
    case Paint::Kind::none:
      f.kind = FillSpec::Kind::none;
      break;
    case Paint::Kind::solid:
      f.kind = FillSpec::Kind::solid;
      break;
    case Paint::Kind::gradient:
      f.kind = FillSpec::Kind::gradient;
      break;
    case Paint::Kind::image:
      f.kind = FillSpec::Kind::image;
      f.image = images.surface(paint.image);
      break;
  }
  spec.strokeColor = rgba(shape.strokeColor());
  spec.strokeWidth = shape.strokeWidth();
  return spec;
}

template <class Make>
const Rasters::Entry* Rasters::rasterOf(uint64_t id, uint64_t revision, const Bounds* box,
                                        double pixelScale, Make&& make) {
  Entry& c = cache_[id];
  c.lastFrame = frame_;
  if (box && c.scale <= 0) c.box = *box;  // known before the first raster
  const double scale = rasterScale(c, pixelScale);
  if (!takeFittingRaster(c, revision, scale)) {
    c.remake = nullptr;
    if (!make(c, scale)) return nullptr;
    c.revision = revision;
    c.scale = scale;
  }
  return c.texture || c.letGo ? &c : nullptr;
}

const Rasters::Entry* Rasters::shape(const Shape& shape, double pixelScale, PrepareStep* step) {
  return rasterOf(shape.id(), shape.revision(), nullptr, pixelScale, [&](Entry& c, double scale) {
    Point origin;
    ShapeSpec spec = shapeSpecOf(shape, images_, origin);
    // While a frame is prepared, cairo rasterizes it on a helper (a shape filled with a
    // picture reads it, so not that one).
    if (step && spec.fill.kind != FillSpec::Kind::image) {
      if (!c.coming.valid() || c.comingRevision != shape.revision() || c.comingScale != scale) {
        c.coming = images_.helpers().run([spec, scale] { return rasterizeShape(spec, scale); });
        c.comingRevision = shape.revision();
        c.comingScale = scale;
      }
      if (c.coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        step->unfinished = true;
        return false;
      }
    }
    // One made for this revision and scale by a helper is taken (waited for) first.
    const bool made =
        c.coming.valid() && c.comingRevision == shape.revision() && c.comingScale == scale;
    engine::sdl::Raster raster = made ? c.coming.get() : rasterizeShape(spec, scale);
    c.coming = {};
    ++counts_.rasterized;
    replaceTexture(c, calls_.upload(raster.surface.get()));
    // (A shape filled with a picture would hold on to the picture.)
    if (spec.fill.kind != FillSpec::Kind::image)
      c.remake = [spec, scale] { return rasterizeShape(spec, scale).surface; };
    c.box = {origin.x + raster.originX, origin.y + raster.originY,
             origin.x + raster.originX + raster.width, origin.y + raster.originY + raster.height};
    return true;
  });
}

const Rasters::Entry* Rasters::text(const Text& text, double pixelScale) {
  const Bounds box = anchoredBox(text);
  return rasterOf(text.id(), text.revision(), &box, pixelScale, [&](Entry& c, double scale) {
    SurfacePtr surface = texts_.render(text.style(), text.color(), text.strokeColor(), scale);
    ++counts_.rasterized;
    replaceTexture(c, calls_.upload(surface.get()));
    c.box = box;
    c.remake = [this, style = text.style(), fill = text.color(), stroke = text.strokeColor(),
                scale] { return texts_.render(style, fill, stroke, scale); };
    return true;
  });
}

const Rasters::Entry* Rasters::snapshot(const Snapshot& snapshot, double pixelScale,
                                        const Paint& paint) {
  const Bounds box = anchoredBox(snapshot);
  return rasterOf(snapshot.id(), snapshot.revision(), &box, pixelScale,
                  [&](Entry& c, double scale) {
                    const Size size = snapshot.size();
                    const int pw = std::clamp(int(std::ceil(size.width * scale)), 1, 4096);
                    const int ph = std::clamp(int(std::ceil(size.height * scale)), 1, 4096);
                    c.box = box;
                    // (0, 0) of the snapshot's group is the texture's centre; one scale for
                    // both axes, so that what it holds is drawn as sharp as anywhere else
                    // (whole pixels on both axes would squeeze one of them a little, and
                    // have each text scaled rather than copied).
                    const bool outer = std::exchange(inSnapshot_, true);
                    std::vector<uint32_t> pixels =
                        paint(pw, ph, Affine{scale, 0, 0, scale, pw / 2.0, ph / 2.0});
                    inSnapshot_ = outer;
                    replaceTexture(c, pixels.empty() ? nullptr : calls_.upload(pixels, pw, ph));
                    return true;
                  });
}

double Rasters::rasterScale(Entry& c, double pixelScale) {
  const double exact = std::max(pixelScale, 1.0 / 64);
  const double side = std::max(c.box.width(), c.box.height());
  if (c.wanted <= 0) {
    // First seen: at rest, as though it had held still a second already (unsigned, so the
    // difference holds in the first second of frames too; a step raster made there would
    // be made again at the exact scale a second later, and a snapshot made then keeps it).
    c.wantedSince = frame_ - kRasterSettledFrames;
    c.wanted = exact;
  } else if (edgeMiss(c.wanted, exact, side) >= 0.5) {
    // A move that starts after a rest: one more tween (a pulse that comes back counts).
    if (frame_ - c.wantedSince > 1) ++c.tweens;
    c.wantedSince = frame_;
    c.wanted = exact;
  }
  // What a snapshot holds is drawn once and kept in it until the snapshot changes: at the
  // exact scale, or a text in it would stay a step too large, scaled down, for good.
  if (!steps_ || inSnapshot_) return exact;
  if (c.tweens <= 1 && frame_ - c.wantedSince >= kRasterSettledFrames) return exact;
  // Its scale moving on: the next quarter octave up, which the quad scales down.
  constexpr int kPerOctave = 4;
  return std::exp2(std::ceil(std::log2(exact) * kPerOctave - 1e-9) / kPerOctave);
}

bool Rasters::takeFittingRaster(Entry& c, uint64_t revision, double scale) {
  if (rasterFits(c, revision, scale)) return true;
  if (c.letGo) {  // not kept as the spare: the spans made of it are all that is left
    if (onGone_) onGone_(c.serial);
    c.letGo = false;
    c.remake = nullptr;
    c.scale = 0;
    c.revision = 0;
  }
  std::swap(c.remake, c.spare.remake);
  std::swap(c.texture, c.spare.texture);
  std::swap(c.box, c.spare.box);
  std::swap(c.scale, c.spare.scale);
  std::swap(c.revision, c.spare.revision);
  return rasterFits(c, revision, scale);
}

void Rasters::replaceTexture(Entry& c, TexturePtr texture) {
  if (c.texture && onGone_) onGone_(engine::sdl::serialOf(c.texture.get()));
  c.texture = std::move(texture);
}

bool Rasters::rasterFits(const Entry& c, uint64_t revision, double scale) const {
  return c.revision == revision && c.scale > 0 &&
         edgeMiss(c.scale, scale, std::max(c.box.width(), c.box.height())) < 0.5;
}

bool Rasters::madeAt(const Entry& raster, double pixelScale) const {
  return rasterFits(raster, raster.revision, pixelScale);
}

void Rasters::waitForComing() {
  for (auto& [id, c] : cache_)
    if (c.coming.valid()) c.coming.wait();
}

SDL_Texture* Rasters::textureOf(const Entry& raster) {
  Entry& c = const_cast<Entry&>(raster);  // one of cache_'s
  if (c.texture || !c.letGo || !c.remake) return c.texture.get();
  SurfacePtr pixels = c.remake();
  ++counts_.rasterized;
  c.texture = calls_.upload(pixels.get());
  if (!c.texture) return nullptr;
  // The same pixels as before, so the copies kept of them still serve.
  SDL_SetTextureUserData(c.texture.get(), reinterpret_cast<void*>(c.serial));
  c.letGo = false;
  ++c.remakes;
  return c.texture.get();
}

SDL_Point Rasters::sizeOf(const Entry& raster) const {
  if (!raster.texture) return {raster.w, raster.h};
  SDL_Point size{0, 0};
  SDL_QueryTexture(raster.texture.get(), nullptr, nullptr, &size.x, &size.y);
  return size;
}

uintptr_t Rasters::serialOf(const Entry& raster) const {
  return raster.texture ? engine::sdl::serialOf(raster.texture.get()) : raster.serial;
}

void Rasters::letGoAfterFrame(uint64_t id) {
  letGo_.push_back(id);
}

void Rasters::endFrame() {
  constexpr int kMostRemakes = 2;
  for (uint64_t id : letGo_) {
    auto it = cache_.find(id);
    if (it == cache_.end()) continue;
    Entry& c = it->second;
    if (!c.texture || !c.remake || c.remakes >= kMostRemakes) continue;
    const SDL_Point size = sizeOf(c);
    c.w = size.x;
    c.h = size.y;
    c.serial = engine::sdl::serialOf(c.texture.get());
    c.texture.reset();
    c.letGo = true;
  }
  letGo_.clear();
}

void Rasters::evictStale() {
  std::erase_if(cache_,
                [this](const auto& e) { return frame_ - e.second.lastFrame > kStaleFrames; });
}

int64_t Rasters::bytes() const {
  int64_t bytes = 0;
  for (const auto& [id, c] : cache_) bytes += bytesOf(c.texture.get());
  return bytes;
}

void Rasters::handTo(KeptBudget& budget) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it)
    budget.add(frame_ - it->second.lastFrame,
               bytesOf(it->second.texture.get()) + bytesOf(it->second.spare.texture.get()),
               [this, it] { cache_.erase(it); });
}

}  // namespace engine::sdl
