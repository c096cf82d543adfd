#include "engine/sdl/render/cpu/cpu_recorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/shapes.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/shape_raster.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/render_backend.h"

namespace engine::sdl {
namespace {

// Steps of raster scale: of a sixty-fourth of an octave for the turned shapes kept as
// spans.
int scaleStep(double pixelScale, int perOctave) {
  return static_cast<int>(std::lround(std::log2(std::max(pixelScale, 1.0 / 64)) * perOctave));
}
double stepScale(int step, int perOctave) {
  return std::exp2(double(step) / perOctave);
}

// The serial of pixels named by their file and a rectangle (a sheet's frame, or a
// picture's whole at the size shown): the same file and rectangle, the same pixels.
uint64_t pixelsSerial(const std::string& path, const SDL_Rect& r) {
  return std::hash<std::string>{}(path) ^
         (uint64_t(uint16_t(r.x)) << 48 | uint64_t(uint16_t(r.y)) << 32 |
          uint64_t(uint16_t(r.w)) << 16 | uint16_t(r.h));
}

// No tint: our loops that copy or blend a picture as it is take only an alpha.
bool untinted(SDL_Color c) {
  return c.r == 255 && c.g == 255 && c.b == 255;
}
bool plain(SDL_Color c) {
  return untinted(c) && c.a == 255;
}

}  // namespace

void CpuRecorder::beginFrame(SDL_Surface* frame, SDL_Point size, uint64_t number) {
  frame_ = frame;
  frameNumber_ = number;
  coversUsed_ = 0;
  copies_.beginFrame(frameNumber_, int64_t(size.x) * size.y);
}

void CpuRecorder::evictStale() {
  std::erase_if(fits_,
                [this](const auto& e) { return frameNumber_ - e.second.lastFrame > kStaleFrames; });
  copies_.evictStale();
}

void CpuRecorder::clear() {
  fits_.clear();
  copies_.clear();
}

void CpuRecorder::picture(const SceneItem& item) {
  PictureDraw p{item, item.hasSrc ? &item.src : nullptr};
  switch (wayOf(p)) {
    case PictureWay::quad:
      if (SDL_Texture* t = images_.texture(calls_.renderer(), *item.path))
        drawQuad(t, p.src, item.box, item.m, item.color);
      return;
    case PictureWay::turningAsDrawn:
      drawTurningAsDrawn(p);
      return;
    case PictureWay::scalingAsDrawn:
      drawScalingAsDrawn(p);
      return;
    case PictureWay::keptCopy:
      drawFromKeptCopy(p);
      return;
  }
}

void CpuRecorder::raster(const SceneItem& item) {
  drawRaster(item.object, *item.raster, item.m, item.color);
}

void CpuRecorder::shape(const SceneItem& item) {
  const Shape& shape = *item.shape;
  if (fillOntoFrame(shape, item.m, item.color.a) || circleOntoFrame(shape, item.m, item.color.a) ||
      bigTurnedShapeOntoFrame(shape, item.m, item.color))
    return;
  if (const Rasters::Entry* r = rasters_.shape(shape, pixelScaleOf(item.m), step_))
    drawRaster(item.object, *r, item.m, item.color);
}

CpuRecorder::PictureWay CpuRecorder::wayOf(PictureDraw& p) {
  const Affine& m = p.item.m;
  const double det = m.determinant();
  if (isSkewed(m) || det == 0) return PictureWay::quad;
  // SDL rotates and scales a picture anew on every copy; a copy made once at the pixel
  // size, angle and mirroring shown is then blended 1:1.
  p.mirrored = det < 0;
  // Rounded up and, upright, placed by its top left edge: two pictures laid edge to edge
  // (the menu's landscape tiles, 1564.4 px wide at 1024 x 768) then meet or overlap by a
  // pixel at any scale; rounded to the nearest, every other pair parted by one.
  p.wf = lengthOf(m.a, m.b) * p.item.box.width();
  p.hf = lengthOf(m.c, m.d) * p.item.box.height();
  const int w = wholePixels(p.wf), h = wholePixels(p.hf);
  if (!worthACopy(w, h)) return PictureWay::quad;
  p.fit = &fitOf(p.item.object, w, h, angleOf(m) * 2, p.mirrored);
  const Fit& fit = *p.fit;
  // A large picture swaying slowly (the piano's stretched cloud) steps on by a half
  // degree every second or two: a turned copy made through SDL at each step cost a 40 ms
  // frame, while blending it as drawn costs about a nanosecond a pixel.
  const bool largeTurn = int64_t(fit.w) * fit.h * 8 > outputPixels();
  if (fit.halfDegrees != 0 && (!fit.settled(frameNumber_) || (largeTurn && onFrame())))
    return PictureWay::turningAsDrawn;
  if (fit.halfDegrees == 0 && !p.mirrored && !p.src && onFrame() &&
      (fit.scaling(frameNumber_) || largeAndEnlarged(*p.item.path, fit)))
    return PictureWay::scalingAsDrawn;
  return PictureWay::keptCopy;
}

bool CpuRecorder::largeAndEnlarged(const std::string& path, const Fit& fit) {
  return sdl::largeAndEnlarged(fit.w, fit.h, images_.size(path));
}

void CpuRecorder::drawTurningAsDrawn(const PictureDraw& p) {
  // Turning (a new angle every frame or two) or just shown: turned as it is drawn; a
  // turned copy is made once the angle holds.
  if (SDL_Texture* t = sampledSource(p)) drawQuad(t, nullptr, p.item.box, p.item.m, p.item.color);
}

void CpuRecorder::drawScalingAsDrawn(const PictureDraw& p) {
  if (SDL_Texture* t = sampledSource(p))
    drawQuad(t, nullptr, p.item.box, p.item.m, p.item.color, true);
}

SDL_Texture* CpuRecorder::sampledSource(const PictureDraw& p) {
  // The picture itself, so that every puff of a cloud of them shares one texture (and the
  // cache) rather than each having a copy at its own size; shown at under half its size,
  // a copy at the next quarter octave of its size above the one shown, so that one copy
  // serves every size between two steps (a breath, a house rising as it sways) where one
  // at each size shown would be made anew on every frame. A sheet's part, which is not
  // blended from the sheet, is a copy at its size shown down to half its own.
  const Fit& fit = *p.fit;
  const std::string& path = *p.item.path;
  const SDL_Point size = p.src ? SDL_Point{p.src->w, p.src->h} : images_.size(path);
  if (size.x <= 0 || size.y <= 0) return nullptr;
  const double shown = std::max(double(fit.w) / size.x, double(fit.h) / size.y);
  if (shown >= 0.5)
    return p.src ? images_.scaledTexture(calls_.renderer(), path, p.src, fit.w, fit.h)
                 : images_.texture(calls_.renderer(), path);
  const double step = std::exp2(-std::floor(-4 * std::log2(shown)) / 4);  // >= shown
  return images_.scaledTexture(calls_.renderer(), path, p.src, int(std::ceil(step * size.x)),
                               int(std::ceil(step * size.y)));
}

void CpuRecorder::drawFromKeptCopy(const PictureDraw& p) {
  const Fit& fit = *p.fit;
  Point centre = p.item.m.apply(p.item.box.center());
  const bool upright = fit.halfDegrees == 0 && !p.mirrored;
  // Straight from pixels held already: a sheet's part, or the picture's spans at this size.
  if (p.src && fit.halfDegrees == 0) {
    SDL_Point at{pixelEdge(centre.x - (upright ? p.wf : fit.w) / 2.0),
                 pixelEdge(centre.y - (upright ? p.hf : fit.h) / 2.0)};
    if (partOntoFrame(*p.item.path, *p.src, fit, at, p.item.color)) return;
  }
  if (!p.src && upright &&
      pictureOntoFrame(*p.item.path, fit,
                       {pixelEdge(centre.x - p.wf / 2.0), pixelEdge(centre.y - p.hf / 2.0)},
                       p.item.color))
    return;
  // Else a texture resized (upright) or turned to the fit, copied 1:1.
  SDL_Texture* t = nullptr;
  int tw = fit.w, th = fit.h;
  if (upright)
    t = images_.scaledTexture(calls_.renderer(), *p.item.path, p.src, fit.w, fit.h);
  else
    t = copies_.turnedPicture(*p.item.path, p.src, fit.w, fit.h, fit.halfDegrees, p.mirrored, tw,
                              th);
  if (!t) return;
  copyUpright(t,
              SDL_Rect{pixelEdge(centre.x - (upright ? p.wf : tw) / 2.0),
                       pixelEdge(centre.y - (upright ? p.hf : th) / 2.0), tw, th},
              p.item.color);
}

const CpuRecorder::Fit& CpuRecorder::fitOf(uint64_t id, int w, int h, double halfDegrees,
                                           bool mirrored) {
  Fit& fit = fits_[id];
  bool close = fit.lastFrame != 0 && fit.mirrored == mirrored &&
               std::abs(w - fit.w) <= fit.w / 100 && std::abs(h - fit.h) <= fit.h / 100 &&
               std::abs(halfDegrees - fit.halfDegrees) < 1;
  // A slow turn (a puff of dust, 0.7 half degrees a frame) moves on by a half degree
  // every other frame: turned again within a few frames, it is still turning.
  bool turned = fit.lastFrame != 0 && std::abs(halfDegrees - fit.halfDegrees) >= 1;
  bool recent = fit.lastTurn != 0 && frameNumber_ - fit.lastTurn <= KeptCopies::kSteadyFrames;
  if (turned) {
    fit.turning = recent ? fit.turning + 1 : 1;
    fit.lastTurn = frameNumber_;
  } else if (!recent) {
    fit.turning = 0;
  }
  const bool resized = fit.lastFrame != 0 &&
                       (std::abs(w - fit.w) > fit.w / 100 || std::abs(h - fit.h) > fit.h / 100);
  if (resized) {
    fit.resizing = frameNumber_ - fit.lastResize < Fit::kScalingFrames ? fit.resizing + 1 : 1;
    fit.lastResize = frameNumber_;
  }
  if (!close) {
    fit.w = w;
    fit.h = h;
    fit.halfDegrees = int(std::lround(halfDegrees));
    fit.mirrored = mirrored;
    fit.since = frameNumber_;
  }
  fit.lastFrame = frameNumber_;
  return fit;
}

void CpuRecorder::drawRaster(uint64_t id, const Rasters::Entry& c, const Affine& m, Color color) {
  // The texture was rasterized at one scale for both axes (the larger): only an object
  // scaled alike on both axes can be copied 1:1 (upright) or from a turned copy; one
  // squeezed along an axis or skewed is scaled by the quad.
  double sx = lengthOf(m.a, m.b), sy = lengthOf(m.c, m.d);
  bool even = std::abs(sx - sy) <= 1e-3 * std::max(sx, sy);
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
  if (!even || isSkewed(m)) {
    if (SDL_Texture* texture = rasters_.textureOf(c)) drawQuad(texture, nullptr, c.box, m, color);
    return;
  }
  const auto [tw, th] = rasters_.sizeOf(c);
  if (upright) {
    // Rasterized at (nearly) this scale: copied 1:1 at its own pixel size.
    Point corner = m.apply(Point{c.box.xMin, c.box.yMin});
    const SDL_Rect dst{pixelEdge(corner.x), pixelEdge(corner.y), tw, th};
    if (offScreen({dst.x, dst.y}, dst.w, dst.h)) return;
    const uintptr_t serial = rasters_.serialOf(c);
    if (!copyKeptRuns(serial, dst, color)) {
      SDL_Texture* texture = rasters_.textureOf(c);
      if (!texture) return;
      copyUpright(texture, dst, color);
      if (!copies_.keptRuns(serial, byteColor(color))) return;
    }
    // Drawn from the spans kept of it, the raster's texture, and the premultiplied copy
    // blended before the spans were made, hold its pixels a second time: they go once
    // the frame is drawn.
    rasters_.letGoAfterFrame(id);
    copies_.forgetBlended(serial);
    return;
  }
  SDL_Texture* texture = rasters_.textureOf(c);
  if (!texture) return;
  // Turned or mirrored (a swaying label): SDL's software renderer would rotate the
  // texture anew on every frame, so a copy is turned once per half degree and kept.
  bool mirrored = m.determinant() < 0;
  const Fit& fit = fitOf(id, tw, th, angleOf(m) * 2, mirrored);
  if (fit.spinning()) {  // a new angle on every frame: turned as it is drawn
    drawQuad(texture, nullptr, c.box, m, color);
    return;
  }
  Point centre = m.apply(c.box.center());
  if (bigTurnOntoFrame(texture, tw, th, fit, centre, color)) return;
  int rw = 0, rh = 0;
  SDL_Texture* turned = copies_.turnedCopy(texture, tw, th, fit.halfDegrees, mirrored, rw, rh);
  if (!turned) return;
  copyUpright(turned,
              SDL_Rect{pixelEdge(centre.x - rw / 2.0), pixelEdge(centre.y - rh / 2.0), rw, rh},
              color);
}

bool CpuRecorder::copyKeptRuns(uintptr_t serial, const SDL_Rect& dst, Color color) {
  if (!frame_ || SDL_GetRenderTarget(calls_.renderer())) return false;
  const SDL_Color c = byteColor(color);
  const KeptCopies::Baked* runs = copies_.keptRuns(serial, c);
  if (!runs) return false;
  emitSpans(*runs->spans, {dst.x, dst.y}, c, serial);
  return true;
}

void CpuRecorder::drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box,
                           const Affine& m, Color color, bool sampled) {
  const SDL_Color c = byteColor(color);
  DrawItem item;
  double degrees = 0;
  if (!quadOf(texture, src, box, m, c, false, item, degrees)) return;
  ++counts_.drawn;
  if (item.op == DrawItem::Op::copy) {
    if (sampled) item.angle = degrees;
    // SDL's software renderer would build a turned surface for every such copy.
    if ((sampled || item.angle != 0 || item.flip != SDL_FLIP_NONE) && !src &&
        blendOntoFrame(texture, item, c))
      return;
  }
  emit(std::move(item), serialOf(texture));
}

void CpuRecorder::copyUpright(SDL_Texture* texture, const SDL_Rect& dst, Color color) {
  if (offScreen({dst.x, dst.y}, dst.w, dst.h)) return;
  ++counts_.drawn;
  SDL_Color c = byteColor(color);
  bool toFrame = frame_ && !SDL_GetRenderTarget(calls_.renderer());
  DrawItem item;
  item.dst = SDL_FRect{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
  if (toFrame || !plain(c)) {
    if (KeptCopies::Baked* baked =
            copies_.baked(texture, c, dst.w, dst.h, toFrame ? Bake::runs : Bake::texture, step_)) {
      if (baked->spans) {
        item.op = DrawItem::Op::spans;
        item.spans = baked->spans.get();
        item.opaque = &baked->spans->opaqueRows();
        item.color = c;  // names the copy along with its source
        emit(std::move(item), serialOf(texture));
        return;
      }
      texture = baked->texture.get();
      c = {255, 255, 255, 255};
    } else if (toFrame && (c.a < 255 || int64_t(dst.w) * dst.h * 8 <= outputPixels()) &&
               blendOntoFrame(texture, item, c)) {
      // Not baked yet (or never: an alpha that moves on, a fade or a twinkle), it is
      // blended by our own loop rather than copied through SDL, so that the frame can
      // still be drawn in bands. A large opaque one waits the few frames for its copy:
      // read back twice, it would add to a scene's first frame.
      return;
    }
  }
  item.texture = texture;
  item.color = c;
  item.blend = c.a < 255;
  emit(std::move(item), serialOf(texture));
}

bool CpuRecorder::blendOntoFrame(SDL_Texture* texture, DrawItem& item, SDL_Color c) {
  if (!onFrame()) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (!worthACopy(w, h)) return false;
  KeptCopies::Baked* premultiplied =
      copies_.baked(texture, {255, 255, 255, 255}, w, h, Bake::blended, step_);
  if (!premultiplied) return false;
  item.op = DrawItem::Op::blend;
  item.surface = premultiplied->surface.get();
  item.color = c;  // the tint and alpha it is blended with
  if (c.a == 255) item.opaque = coverOf(item, premultiplied->core);
  emit(std::move(item), serialOf(texture));
  return true;
}

const OpaqueRows* CpuRecorder::coverOf(const DrawItem& item, const SDL_Rect& core) {
  if (core.w < 2 || core.h < 2) return nullptr;
  if (coversUsed_ == covers_.size()) covers_.emplace_back();
  OpaqueRows& rows = covers_[coversUsed_++];
  rows.clear();
  const SDL_Surface* s = item.surface;
  const Affine toFrame = copyMap(s->w, s->h, item.dst, item.angle, item.flip != SDL_FLIP_NONE);
  // Rows from the top of dst, as the cover of a 1:1 copy is laid (a turned puff's corners
  // above it are left out), down to the core's lowest corner.
  const int x0 = int(item.dst.x), y0 = int(item.dst.y);
  const Bounds turnedCore = toFrame.apply(
      Bounds{double(core.x), double(core.y), double(core.x + core.w), double(core.y + core.h)});
  for (int y = y0; y < std::min<double>(turnedCore.yMax, output_.y); ++y) {
    int left = 0, right = 0;
    coveredSpan(toFrame, core, y, left, right);
    rows.push_back({left - x0, right - x0});
  }
  return &rows;
}

bool CpuRecorder::worthACopy(int w, int h) const {
  // A copy far bigger than the screen (a cover stretched over everything) would cost
  // more than it saves.
  return w > 0 && h > 0 && w <= 2 * output_.x + 64 && h <= 2 * output_.y + 64;
}

bool CpuRecorder::onFrame() const {
  SDL_Surface* frame = frame_;
  return frame && !SDL_GetRenderTarget(calls_.renderer()) && canBlendOnto(frame);
}

bool CpuRecorder::fillOntoFrame(const Shape& shape, const Affine& m, float alpha) {
  const Paint& fill = shape.fill();
  bool stroked = shape.strokeWidth() > 0 && shape.strokeColor().a > 0;
  // A gradient from top to bottom (a sky) is one colour a row: filled row by row, it needs
  // no raster, which at 3840 x 2160 is 32 MB for a sky held twice over (its texture and
  // the spans copied from it).
  const bool vertical = fill.kind == Paint::Kind::gradient &&
                        (fill.direction == GradientDirection::down ||
                         fill.direction == GradientDirection::up);
  if (shape.kind() != Kind::Rect || (fill.kind != Paint::Kind::solid && !vertical) || stroked ||
      m.b != 0 || m.c != 0 || !onFrame())
    return false;
  Bounds on = m.apply(anchoredBox(shape));
  const bool flipped = m.d < 0;  // the shape's top edge at the bottom of the frame
  const bool up = (fill.direction == GradientDirection::up) != flipped;
  const Color fade{1, 1, 1, alpha};
  SDL_Color c = byteColor(times(vertical && up ? fill.color2 : fill.color, fade));
  SDL_Color c2 = byteColor(times(vertical && up ? fill.color : fill.color2, fade));
  if ((c.a == 0 && (!vertical || c2.a == 0)) || on.isEmpty() || on.xMax < 0 || on.yMax < 0 ||
      on.xMin > output_.x || on.yMin > output_.y)
    return true;
  ++counts_.drawn;
  DrawItem item;
  item.op = DrawItem::Op::fill;
  item.color = c;
  item.gradient = vertical;
  if (vertical) item.color2 = c2;
  item.dst = SDL_FRect{float(on.xMin), float(on.yMin), float(on.width()), float(on.height())};
  emit(std::move(item), 0);
  return true;
}

bool CpuRecorder::circleOntoFrame(const Shape& shape, const Affine& m, float alpha) {
  const Paint::Kind fill = shape.fill().kind;
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && std::abs(m.a - m.d) <= 1e-3 * m.a;
  if (shape.kind() != Kind::Circle || (fill != Paint::Kind::none && fill != Paint::Kind::solid) ||
      !upright || !onFrame())
    return false;
  Point origin;
  ShapeSpec spec = shapeSpecOf(shape, images_, origin);
  const Color fade{1, 1, 1, alpha};
  SDL_Color inside = fill == Paint::Kind::solid ? byteColor(times(shape.fill().color, fade))
                                                : SDL_Color{0, 0, 0, 0};
  SDL_Color ring = byteColor(times(shape.strokeColor(), fade));
  // Faded, a disc and its ring blend as one shape, which the loop does not do.
  if (alpha < 1 && inside.a > 0 && ring.a > 0 && shape.strokeWidth() > 0) return false;
  Raster place;
  int pw = 0, ph = 0;
  const double scale = std::max(pixelScaleOf(m), 1.0 / 64);  // as a raster 1:1 would be
  if (!placeRaster(spec, scale, 4096, place, pw, ph)) return true;
  const double k = pw / place.width;  // the raster's pixels per unit
  Point corner = m.apply(Point{origin.x + place.originX, origin.y + place.originY});
  Point centre{pixelEdge(corner.x) + (spec.width / 2 - place.originX) * k,
               pixelEdge(corner.y) + (spec.height / 2 - place.originY) * k};
  const double line = spec.strokeWidth * k, reach = spec.width / 2 * k + line / 2;
  if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > output_.x ||
      centre.y - reach > output_.y)
    return true;
  ++counts_.drawn;
  DrawItem item;
  item.op = DrawItem::Op::circle;
  item.color = inside;
  item.stroke = ring;
  item.lineWidth = float(line);
  item.dst = SDL_FRect{float(centre.x - reach), float(centre.y - reach), float(2 * reach),
                       float(2 * reach)};
  emit(std::move(item), 0);
  return true;
}

bool CpuRecorder::bigTurnOntoFrame(SDL_Texture* upright, int w, int h, const Fit& fit, Point centre,
                                   Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !plain(c)) return false;
  const SDL_Point turned = turnedSize(w, h, fit.halfDegrees);
  if (int64_t(turned.x) * turned.y <= outputPixels()) return false;
  const SpanPicture* spans = copies_.bigTurnedCopy(upright, w, h, fit.halfDegrees, fit.mirrored);
  if (!spans) return true;
  emitTurnedSpans(*spans, centre, c,
                  serialOf(upright) ^ (uint64_t(fit.halfDegrees * 2 + fit.mirrored) << 48));
  return true;
}

bool CpuRecorder::bigTurnedShapeOntoFrame(const Shape& shape, const Affine& m, Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !plain(c)) return false;
  const double sx = lengthOf(m.a, m.b), sy = lengthOf(m.c, m.d);
  if ((m.b == 0 && m.c == 0) || isSkewed(m) || std::abs(sx - sy) > 1e-3 * std::max(sx, sy))
    return false;
  const int step = scaleStep(pixelScaleOf(m), 64);
  const double scale = stepScale(step, 64);
  Point origin;
  const ShapeSpec spec = shapeSpecOf(shape, images_, origin);
  Raster place;
  int pw = 0, ph = 0;
  if (!placeRaster(spec, scale, kMaxRasterSide, place, pw, ph)) return false;
  const Fit& fit = fitOf(shape.id(), pw, ph, angleOf(m) * 2, m.determinant() < 0);
  if (fit.spinning()) return false;
  const SDL_Point turned = turnedSize(pw, ph, fit.halfDegrees);
  if (int64_t(turned.x) * turned.y <= outputPixels()) return false;
  // Rasterized a band of rows at a time by cairo; on a helper while a frame is prepared
  // (a shape filled with a picture reads it, so not that one).
  auto rasterize = [spec, scale, degrees = fit.halfDegrees / 2.0, mirrored = fit.mirrored, turned] {
    return std::make_unique<SpanPicture>(turned.x, turned.y, [&](int y, int rows, uint32_t* out) {
      return rasterizeTurnedRows(spec, scale, kMaxRasterSide, degrees, mirrored, turned.x, turned.y,
                                 y, rows, out);
    });
  };
  const bool beside = step_ && spec.fill.kind != FillSpec::Kind::image;
  uint64_t serial = 0;
  const SpanPicture* spans = copies_.turnedShape(
      shape.id(), shape.revision(), step, fit.halfDegrees, fit.mirrored, rasterize, beside, serial);
  if (!spans) {  // on its way
    step_->unfinished = true;
    return true;
  }
  const Point centre = m.apply(Point{origin.x + place.originX + place.width / 2,
                                     origin.y + place.originY + place.height / 2});
  emitTurnedSpans(*spans, centre, c, serial);
  return true;
}

void CpuRecorder::emitTurnedSpans(const SpanPicture& spans, Point centre, SDL_Color color,
                                  uint64_t serial) {
  const SDL_Point at{pixelEdge(centre.x - spans.width() / 2.0),
                     pixelEdge(centre.y - spans.height() / 2.0)};
  if (spans.width() == 0 || offScreen(at, spans.width(), spans.height())) return;
  emitSpans(spans, at, color, serial);
}

void CpuRecorder::emitSpans(const SpanPicture& spans, SDL_Point at, SDL_Color color,
                            uint64_t serial) {
  ++counts_.drawn;
  DrawItem item;
  item.op = DrawItem::Op::spans;
  item.spans = &spans;
  item.opaque = &spans.opaqueRows();
  item.color = color;
  item.dst = SDL_FRect{float(at.x), float(at.y), float(spans.width()), float(spans.height())};
  emit(std::move(item), serial);
}

bool CpuRecorder::partOntoFrame(const std::string& sheetPath, const SDL_Rect& src, const Fit& fit,
                                SDL_Point at, Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !untinted(c)) return false;
  if (offScreen(at, fit.w, fit.h)) return true;
  DrawItem item;
  item.op = DrawItem::Op::part;
  item.color = c;
  item.hasSrc = true;
  uint64_t serial = 0;
  if (fit.w > src.w + 1 || fit.h > src.h + 1) {
    // Shown larger than in its sheet (the Kitty Room's cats at 3840 x 2160): a copy at the
    // size shown would hold nothing the frame does not, and there would be one for every
    // frame of every loop, so the frame is sampled as it is drawn.
    item.surface = copies_.premultipliedFrame(sheetPath, src, serial);
    if (!item.surface) return true;
    item.op = DrawItem::Op::blend;
    item.hasSrc = false;
    item.flip = fit.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    item.dst = SDL_FRect{float(at.x), float(at.y), float(fit.w), float(fit.h)};
    ++counts_.drawn;
    emit(std::move(item), serial);
    return true;
  }
  if (std::abs(fit.w - src.w) <= 1 && std::abs(fit.h - src.h) <= 1) {
    // The frame's own pixels: the sheet's, or (a sheet kept as tiles) the frame's alone.
    item.src = src;
    item.surface = images_.part(sheetPath, item.src);
    if (!item.surface) return true;  // logged by the image store
    item.flip = fit.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    serial = pixelsSerial(sheetPath, src);
  } else {
    item.surface = copies_.frameCopy(sheetPath, src, fit.w, fit.h, fit.mirrored, serial);
    if (!item.surface) return true;
    item.src = {0, 0, fit.w, fit.h};
  }
  item.dst = SDL_FRect{float(at.x), float(at.y), float(item.src.w), float(item.src.h)};
  ++counts_.drawn;
  emit(std::move(item), serial);
  return true;
}

bool CpuRecorder::pictureOntoFrame(const std::string& path, const Fit& fit, SDL_Point at,
                                   Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !plain(c)) return false;
  if (offScreen(at, fit.w, fit.h)) return true;
  const SpanPicture* copy = images_.scaledSpans(path, nullptr, fit.w, fit.h);
  if (!copy) return true;  // logged by the image store
  emitSpans(*copy, at, c, pixelsSerial(path, {0, 0, fit.w, fit.h}));
  return true;
}

}  // namespace engine::sdl
