#include "engine/sdl/render/tree_renderer.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "engine/core/snapshot.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/cpu/cpu_backend.h"
#include "engine/sdl/render/sdl_renderer/sdl_renderer_backend.h"
#include "engine/sdl/render/sdl_renderer/textures.h"
#include "engine/sdl/stats/frame_stats.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/shape_raster.h"
#include "engine/sdl/platform/video.h"

namespace engine::sdl {
namespace {

// Textures not drawn for this many frames are dropped.
constexpr uint64_t kStaleFrames = 90;
// A sprite's frame comes round once a loop, and loops run for seconds (a wizard's idle
// is 3.4 s): a small copy of a frame is kept for ten seconds, so that it is not made
// anew, from tiles decoded anew, on every loop.
constexpr uint64_t kSmallFrameCopyFrames = 300;
constexpr int64_t kSmallFrameCopyPixels = 32 * 1024;
// A tint or alpha asked for on this many frames in a row is baked into a copy.
constexpr uint64_t kSteadyFrames = 3;
// A step of a frame's preparation makes what it can in this much of the loop's time; the
// objects after go to the next step (the loop answers touches in between).
constexpr double kPrepareStepSeconds = 0.008;
// On a GPU, a raster is made at the exact scale once the object's scale has held this
// long (a second) after a tween: something that breathes slowly moves on by half a pixel
// now and then, and would otherwise be made twice each time, at a step and exactly.
constexpr uint64_t kRasterSettledFrames = 30;
constexpr double kPi = 3.14159265358979323846;

// Steps of raster scale: of a sixty-fourth of an octave for the turned shapes kept as
// spans on the software renderer.
int scaleStep(double pixelScale, int perOctave) {
  return static_cast<int>(std::lround(std::log2(std::max(pixelScale, 1.0 / 64)) * perOctave));
}
double stepScale(int step, int perOctave) {
  return std::exp2(double(step) / perOctave);
}

// The pixel an edge falls on, rounding halves the same way on both sides of zero: with
// lround, -1276.5 and 373.5 would part, and two pictures laid edge to edge (the menu's
// landscape tiles) would open a one-pixel seam between them.
int pixelEdge(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// A map that turns a square into something other than a rectangle.
bool isSkewed(const Affine& m) {
  return std::abs(m.a * m.c + m.b * m.d) > 1e-6 * (std::abs(m.determinant()) + 1e-12);
}

// The turn of a map in degrees, clockwise, after any mirroring.
double angleOf(const Affine& m) {
  bool mirrored = m.determinant() < 0;
  return (mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) * 180 / kPi;
}

// The size of a w x h picture turned by halfDegrees / 2.
SDL_Point turnedSize(int w, int h, int halfDegrees) {
  const double rad = halfDegrees / 2.0 * kPi / 180;
  return {int(std::ceil(std::abs(w * std::cos(rad)) + std::abs(h * std::sin(rad)))),
          int(std::ceil(std::abs(w * std::sin(rad)) + std::abs(h * std::cos(rad))))};
}

double pixelScaleOf(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

Rgba rgba(Color c) {
  return {c.r, c.g, c.b, c.a};
}

Uint8 toByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The serial of pixels named by their file and a rectangle (a sheet's frame, or a
// picture's whole at the size shown): the same file and rectangle, the same pixels.
uint64_t pixelsSerial(const std::string& path, const SDL_Rect& r) {
  return std::hash<std::string>{}(path) ^
         (uint64_t(uint16_t(r.x)) << 48 | uint64_t(uint16_t(r.y)) << 32 |
          uint64_t(uint16_t(r.w)) << 16 | uint16_t(r.h));
}

SDL_Color byteColor(Color c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// No tint: our loops that copy or blend a picture as it is take only an alpha.
bool untinted(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }
bool plain(SDL_Color c) { return untinted(c) && c.a == 255; }

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Bounds anchoredBox(const DisplayObject& o) {
  Size s = o.size();
  return {-o.anchorX * s.width, -o.anchorY * s.height, (1 - o.anchorX) * s.width,
          (1 - o.anchorY) * s.height};
}

ShapeSpec specOf(const Shape& shape, ImageStore& images, Point& origin) {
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

// Drawing onto a clear target leaves premultiplied colour; blending wants it straight.
void straighten(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) {
    uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
  }
}

// Each row of `s` (ARGB8888) reversed, left to right.
void mirrorRows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    std::reverse(row, row + s->w);
  }
}

// A see-through texture of w x h straight-alpha pixels.
TexturePtr staticTexture(SDL_Renderer* r, std::vector<uint32_t>& pixels, int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                  SDL_PIXELFORMAT_ARGB8888));
  return s ? uploadTexture(r, s.get(), false) : nullptr;
}

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, ImageStore& images, TextShaper& texts)
    : renderer_(renderer), images_(images), texts_(texts) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software_)
    backend_ = std::make_unique<CpuBackend>(renderer, counts_);
  else
    backend_ = std::make_unique<SdlRendererBackend>(renderer, counts_, true);
}

TreeRenderer::~TreeRenderer() = default;

SDL_Texture* TreeRenderer::newTarget(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     w, h);
  failures_.check(t != nullptr, "SDL_CreateTexture (a target)");
  return t;
}

bool TreeRenderer::setTarget(SDL_Texture* target) {
  return failures_.check(SDL_SetRenderTarget(renderer_, target) == 0, "SDL_SetRenderTarget");
}

bool TreeRenderer::readPixels(const SDL_Rect* rect, void* out, int pitch) {
  return failures_.check(
      SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_ARGB8888, out, pitch) == 0,
      "SDL_RenderReadPixels");
}

void TreeRenderer::clear() {
  cache_.clear();
  turned_.clear();
  turnedCopies_.clear();
  turnedShapes_.clear();
  baked_.clear();
  fits_.clear();
  previous_.clear();  // it names the copies just dropped
  whole_ = true;
  frameCopies_.clear();
  backend_->clear();
}

int64_t TreeRenderer::textureBytes() const {
  int64_t bytes = 0;
  for (const auto& [id, c] : cache_) bytes += bytesOf(c.texture.get());
  for (const auto& [key, t] : turned_) bytes += bytesOf(t.texture.get());
  for (const auto& [key, t] : turnedCopies_)
    bytes += bytesOf(t.texture.get()) + (t.spans ? t.spans->bytes() : 0);
  for (const auto& [key, t] : turnedShapes_) bytes += t.first.spans ? t.first.spans->bytes() : 0;
  for (const auto& [key, b] : baked_)
    bytes += bytesOf(b.texture.get()) + bytesOf(b.surface.get()) + (b.spans ? b.spans->bytes() : 0);
  for (const auto& [key, c] : frameCopies_) bytes += bytesOf(c.surface.get());
  return bytes + backend_->keptBytes();
}

bool TreeRenderer::drawFrame(const Group& root, const Affine& contentToPixels,
                             SDL_Color background) {
  // The frame being drawn holds raw pointers into the caches a second frame would change
  // (the helper threads paint from them), and SDL's renderer draws one target at a time.
  assert(!drawing_ && "a frame drawn from inside the drawing of a frame");
  if (drawing_) {
    const std::string line = "a frame asked for while one is being drawn is refused";
    if (log_)
      log_(line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
    return false;
  }
  drawing_ = true;
  const bool drawn = drawFrameOnce(root, contentToPixels, background);
  drawing_ = false;
  return drawn;
}

bool TreeRenderer::drawFrameOnce(const Group& root, const Affine& contentToPixels,
                                 SDL_Color background) {
  ++frame_;
  counts_ = {};
  const UploadCounts before = uploadCounts();
  beginWalk(root);
  items_.clear();
  recording_ = &items_;
  drawObject(root, contentToPixels, 1.0f);
  redraw(background);
  previous_.swap(items_);
  evictStale();
  holdToBudget();
  counts_.uploads = int(uploadCounts().textures - before.textures);
  counts_.uploadedBytes = uploadCounts().bytes - before.bytes;
  return counts_.redrawn > 0;
}

void TreeRenderer::beginWalk(const Group& root) {
  SDL_GetRendererOutputSize(renderer_, &output_.x, &output_.y);
  backend_->beginFrame(output_);
  bakeBudget_ = screenPixels() / 2;
  coversUsed_ = 0;
  images_.beginFrame();
  // A new scene: what the last one kept goes before this frame is drawn (whole).
  const bool forgetting = std::exchange(forgetting_, false);
  if (forgetting) clear();
  prefetch(root);
  if (forgetting) images_.trim(0);  // the pictures the tree no longer holds
}

bool TreeRenderer::prepare(const Group& root, const Affine& contentToPixels) {
  if (!software_) return true;
  assert(!drawing_ && "a frame prepared from inside the drawing of a frame");
  if (drawing_) return false;
  // Walked as the next frame will be (with its number, so its pictures' sizes and angles
  // are first seen as that frame's), recorded nowhere.
  drawing_ = true;
  ++frame_;
  // A new scene: letting the last one's copies go is a step of its own.
  const bool forgetting = forgetting_;
  beginWalk(root);
  bool ready = false;
  if (!forgetting) {
    std::vector<DrawItem> rehearsal;
    recording_ = rehearsal_ = &rehearsal;
    stepEnds_ = secondsNow() + kPrepareStepSeconds;
    unfinished_ = false;
    images_.beginPreparing();
    drawObject(root, contentToPixels, 1.0f);
    ready = images_.endPreparing(stepEnds_) && !unfinished_;
  }
  recording_ = &items_;
  rehearsal_ = nullptr;
  --frame_;
  drawing_ = false;
  return ready;
}

void TreeRenderer::waitForPrepared() {
  images_.waitForCopies();
  for (auto& [key, b] : baked_)
    if (b.coming.valid()) b.coming.wait();
  for (auto& [id, c] : cache_)
    if (c.coming.valid()) c.coming.wait();
  for (auto& [key, shape] : turnedShapes_)
    if (shape.first.coming.valid()) shape.first.coming.wait();
}

void TreeRenderer::redraw(SDL_Color background) {
  auto same = [](SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  const bool whole = whole_ || output_.x != lastOutput_.x || output_.y != lastOutput_.y ||
                     !same(background, lastBackground_);
  whole_ = false;
  lastOutput_ = output_;
  lastBackground_ = background;
  HandOver handOver(betweenCopies_, betweenSeconds_);
  counts_.redrawn = backend_->drawFrame(previous_, items_, whole, background, handOver);
  if (counts_.redrawn < 0) {  // ended by the loop: drawn whole next time
    whole_ = true;
    counts_.redrawn = 0;
  }
}

void TreeRenderer::emit(DrawItem item, uint64_t serial) {
  item.object = object_;
  seal(item, serial);
  recording_->push_back(std::move(item));
}

// Every picture of the tree, shown or hidden, starts decoding before the first one is
// drawn, so a new scene's pictures are read in parallel, a pop-up's are ready before it
// opens, and none is let go while the tree holds it.
void TreeRenderer::prefetch(const DisplayObject& o) {
  if (o.mask) images_.prefetch(o.mask->image);
  switch (o.kind()) {
    case Kind::Group:
      for (const auto& child : static_cast<const Group&>(o).children()) prefetch(*child);
      break;
    case Kind::Snapshot:
      prefetch(static_cast<const Snapshot&>(o).group());
      break;
    case Kind::Image:
      images_.prefetch(static_cast<const Image&>(o).path());
      break;
    case Kind::Sprite:
      images_.prefetch(static_cast<const Sprite&>(o).sheet().image);
      break;
    case Kind::Text:
      break;
    default:
      if (static_cast<const Shape&>(o).fill().kind == Paint::Kind::image)
        images_.prefetch(static_cast<const Shape&>(o).fill().image);
      break;
  }
}

void TreeRenderer::evictStale() {
  if (frame_ % 30 != 0) return;
  images_.trim();
  auto trim = [](auto& turned) {
    std::erase_if(turned, [](auto& e) { return !e.second.used; });
    for (auto& [key, t] : turned) t.used = false;
  };
  trim(turned_);
  trim(turnedCopies_);
  std::erase_if(turnedShapes_, [](auto& e) { return !e.second.first.used; });
  for (auto& [key, t] : turnedShapes_) t.first.used = false;
  auto stale = [this](const auto& e) { return frame_ - e.second.lastFrame > kStaleFrames; };
  std::erase_if(cache_, stale);
  std::erase_if(fits_, stale);
  std::erase_if(frameCopies_, [this](const auto& e) {
    const SDL_Surface* s = e.second.surface.get();
    const bool small = int64_t(s->w) * s->h <= kSmallFrameCopyPixels;
    return frame_ - e.second.lastFrame > (small ? kSmallFrameCopyFrames : kStaleFrames);
  });
  std::erase_if(baked_, [this](const auto& e) {
    // A colour asked for on one frame only (a fade) goes at once.
    bool made = e.second.texture || e.second.surface || e.second.spans;
    return frame_ - e.second.lastFrame > (made ? kStaleFrames : 1);
  });
}

void TreeRenderer::holdToBudget() {
  auto age = [this](uint64_t last) { return frame_ - last; };
  auto hand = [&](auto& map, auto bytes, auto last) {
    for (auto it = map.begin(); it != map.end(); ++it)
      budget_.add(age(last(it->second)), bytes(it->second), [&map, it] { map.erase(it); });
  };
  hand(cache_,
       [](const Cached& c) { return bytesOf(c.texture.get()) + bytesOf(c.spare.texture.get()); },
       [](const Cached& c) { return c.lastFrame; });
  auto turnedBytes = [](const Turned& t) {
    return bytesOf(t.texture.get()) + (t.spans ? t.spans->bytes() : 0);
  };
  auto turnedLast = [](const Turned& t) { return t.lastFrame; };
  hand(turned_, turnedBytes, turnedLast);
  hand(turnedCopies_, turnedBytes, turnedLast);
  hand(
      turnedShapes_, [&](const auto& e) { return turnedBytes(e.first); },
      [](const auto& e) { return e.first.lastFrame; });
  hand(
      baked_,
      [](const Baked& b) {
        return bytesOf(b.texture.get()) + bytesOf(b.surface.get()) +
               (b.spans ? b.spans->bytes() : 0);
      },
      [](const Baked& b) { return b.lastFrame; });
  hand(
      frameCopies_, [](const FrameCopy& c) { return bytesOf(c.surface.get()); },
      [](const FrameCopy& c) { return c.lastFrame; });
  images_.handCopiesTo(budget_);
  kept_.cap = KeptBudget::capFor(screenPixels());
  kept_.allPeak = std::max(kept_.allPeak,
                           budget_.held() + images_.pictureBytes() + backend_->keptBytes());
  kept_.copiesPeak = std::max(kept_.copiesPeak, budget_.enforce(kept_.cap));
}

void TreeRenderer::drawChildren(const Group& group, const Affine& toPixels, float alpha) {
  for (const auto& child : group.children()) drawObject(*child, toPixels, alpha);
}

void TreeRenderer::drawObject(const DisplayObject& o, const Affine& parentToPixels,
                              float parentAlpha) {
  if (!o.isVisible) return;
  // Preparing, an object on the frame itself (not inside a snapshot or mask being drawn
  // whole) waits for the next step once this one's time is up.
  if (recording_ == rehearsal_ && rehearsal_ && secondsNow() > stepEnds_) {
    unfinished_ = true;
    return;
  }
  float alpha = parentAlpha * static_cast<float>(std::clamp(o.alpha, 0.0, 1.0));
  if (alpha <= 0) return;
  if (o.mask && &o != unmasking_) {
    drawMasked(o, parentToPixels, parentAlpha);
    return;
  }
  Affine m = parentToPixels * o.localTransform();
  Color fade{1, 1, 1, alpha};
  uint64_t outer = object_;
  object_ = o.id();
  switch (o.kind()) {
    case Kind::Group:
      drawChildren(static_cast<const Group&>(o), m, alpha);
      break;
    case Kind::Image: {
      drawPicture(o.id(), static_cast<const Image&>(o).path(), nullptr, anchoredBox(o), m,
                  times(o.tint, fade));
      break;
    }
    case Kind::Sprite:
      drawSprite(static_cast<const Sprite&>(o), m, alpha);
      break;
    case Kind::Text: {
      const auto& text = static_cast<const Text&>(o);
      if (Cached* c = textTexture(text, pixelScaleOf(m)))
        drawCached(o.id(), *c, m, times(o.tint, fade));  // its colours are in the texture
      break;
    }
    case Kind::Snapshot:
      if (Cached* c = snapshotTexture(static_cast<const Snapshot&>(o), pixelScaleOf(m)))
        drawCached(o.id(), *c, m, times(o.tint, fade));
      break;
    default: {
      const auto& shape = static_cast<const Shape&>(o);
      if (fillOntoFrame(shape, m, alpha) || circleOntoFrame(shape, m, alpha) ||
          bigTurnedShapeOntoFrame(shape, m, fade))
        break;
      if (Cached* c = shapeTexture(shape, pixelScaleOf(m))) drawCached(o.id(), *c, m, fade);
      break;
    }
  }
  object_ = outer;
}

void TreeRenderer::drawSprite(const Sprite& sprite, const Affine& m, float alpha) {
  const Frame* frame = sprite.currentFrame();
  if (!frame) return;
  SDL_Point sheetSize = images_.size(sprite.sheet().image);
  int tw = sheetSize.x, th = sheetSize.y;
  if (tw == 0) return;
  // Frames are given in the sheet's content units; a sheet drawn at a higher density
  // maps them onto its pixels.
  const ImageSheet& sheet = sprite.sheet();
  double kx = sheet.sheetContentWidth > 0 ? double(tw) / sheet.sheetContentWidth : 1;
  double ky = sheet.sheetContentHeight > 0 ? double(th) / sheet.sheetContentHeight : 1;
  SDL_Rect src{int(std::lround(frame->x * kx)), int(std::lround(frame->y * ky)),
               int(std::lround(frame->width * kx)), int(std::lround(frame->height * ky))};
  Bounds box = anchoredBox(sprite);
  box.xMin += frame->sourceX.value_or(0);
  box.yMin += frame->sourceY.value_or(0);
  box.xMax = box.xMin + frame->width;
  box.yMax = box.yMin + frame->height;
  drawPicture(sprite.id(), sheet.image, &src, box, m, times(sprite.tint, Color{1, 1, 1, alpha}));
}

void TreeRenderer::drawCached(uint64_t id, const Cached& c, const Affine& m, Color color) {
  // The texture was rasterized at one scale for both axes (the larger): only an object
  // scaled alike on both axes can be copied 1:1 (upright) or from a turned copy; one
  // squeezed along an axis or skewed is scaled by the quad.
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  bool even = std::abs(sx - sy) <= 1e-3 * std::max(sx, sy);
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
  // A GPU copies a raster made at this very scale 1:1 too, as sharp as the software
  // frame; one made at a step while its scale moves on, and any turned one, it scales.
  const bool atThisScale = rasterFits(c, c.revision, std::max(sx, sy));
  if (!even || isSkewed(m) || (!software_ && !(upright && atThisScale))) {
    drawQuad(c.texture.get(), nullptr, c.box, m, color);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(c.texture.get(), nullptr, nullptr, &tw, &th);
  if (upright) {
    // Rasterized at (nearly) this scale: copied 1:1 at its own pixel size.
    Point corner = m.apply(Point{c.box.xMin, c.box.yMin});
    copyUpright(c.texture.get(), SDL_Rect{pixelEdge(corner.x), pixelEdge(corner.y), tw, th},
                color);
    return;
  }
  // Turned or mirrored (a swaying label): SDL's software renderer would rotate the
  // texture anew on every frame, so a copy is turned once per half degree and kept.
  bool mirrored = m.determinant() < 0;
  const Fit& fit = fitOf(id, tw, th, angleOf(m) * 2, mirrored);
  if (fit.spinning()) {  // a new angle on every frame: turned as it is drawn
    drawQuad(c.texture.get(), nullptr, c.box, m, color);
    return;
  }
  Point centre = m.apply(c.box.center());
  if (bigTurnOntoFrame(c.texture.get(), tw, th, fit, centre, color)) return;
  int rw = 0, rh = 0;
  SDL_Texture* turned = turnedCopy(serialOf(c.texture.get()), c.texture.get(), tw, th,
                                   fit.halfDegrees, mirrored, rw, rh);
  if (!turned) return;
  copyUpright(turned,
              SDL_Rect{pixelEdge(centre.x - rw / 2.0), pixelEdge(centre.y - rh / 2.0), rw, rh},
              color);
}

bool TreeRenderer::bigTurnOntoFrame(SDL_Texture* upright, int w, int h, const Fit& fit,
                                    Point centre, Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !plain(c)) return false;
  const SDL_Point turned = turnedSize(w, h, fit.halfDegrees);
  if (int64_t(turned.x) * turned.y <= screenPixels()) return false;
  Turned& entry = turnedCopies_[{serialOf(upright), fit.halfDegrees * 2 + fit.mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.spans) {
    TexturePtr copy = turn(upright, w, h, fit.halfDegrees, fit.mirrored);
    int tw = 0, th = 0;
    if (!sizeOf(copy.get(), tw, th)) return true;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    setTarget(copy.get());
    entry.spans = std::make_unique<SpanPicture>(tw, th, [&](int y, int rows, uint32_t* out) {
      const SDL_Rect band{0, y, tw, rows};
      return readPixels(&band, out, tw * 4);
    });
    setTarget(previous);
  }
  emitTurnedSpans(*entry.spans, centre, c,
                  serialOf(upright) ^ (uint64_t(fit.halfDegrees * 2 + fit.mirrored) << 48));
  return true;
}

bool TreeRenderer::bigTurnedShapeOntoFrame(const Shape& shape, const Affine& m, Color color) {
  SDL_Color c = byteColor(color);
  if (!software_ || !onFrame() || !plain(c)) return false;
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if ((m.b == 0 && m.c == 0) || isSkewed(m) || std::abs(sx - sy) > 1e-3 * std::max(sx, sy))
    return false;
  const int step = scaleStep(pixelScaleOf(m), 64);
  const double scale = stepScale(step, 64);
  Point origin;
  const ShapeSpec spec = specOf(shape, images_, origin);
  Raster place;
  int pw = 0, ph = 0;
  if (!placeRaster(spec, scale, kMaxRasterSide, place, pw, ph)) return false;
  const Fit& fit = fitOf(shape.id(), pw, ph, angleOf(m) * 2, m.determinant() < 0);
  if (fit.spinning()) return false;
  const SDL_Point turned = turnedSize(pw, ph, fit.halfDegrees);
  if (int64_t(turned.x) * turned.y <= screenPixels()) return false;
  auto& [entry, serial] = turnedShapes_[{shape.id(), shape.revision(), step,
                                         fit.halfDegrees * 2 + fit.mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.spans) {
    // Rasterized a band of rows at a time by cairo, on a helper while a frame is
    // prepared (a shape filled with a picture reads it, so not that one).
    auto rasterize = [spec, scale, degrees = fit.halfDegrees / 2.0, mirrored = fit.mirrored,
                      turned] {
      return std::make_unique<SpanPicture>(
          turned.x, turned.y, [&](int y, int rows, uint32_t* out) {
            return rasterizeTurnedRows(spec, scale, kMaxRasterSide, degrees, mirrored, turned.x,
                                       turned.y, y, rows, out);
          });
    };
    const bool beside = rehearsal_ && spec.fill.kind != FillSpec::Kind::image;
    if (beside && !entry.coming.valid()) entry.coming = images_.helpers().run(rasterize);
    if (beside && entry.coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      unfinished_ = true;
      return true;
    }
    entry.spans = entry.coming.valid() ? entry.coming.get() : rasterize();
    serial = ++textureSerial_;
  }
  const Point centre = m.apply(Point{origin.x + place.originX + place.width / 2,
                                     origin.y + place.originY + place.height / 2});
  emitTurnedSpans(*entry.spans, centre, c, serial);
  return true;
}

void TreeRenderer::emitTurnedSpans(const SpanPicture& spans, Point centre, SDL_Color color,
                                   uint64_t serial) {
  const SDL_Point at{pixelEdge(centre.x - spans.width() / 2.0),
                     pixelEdge(centre.y - spans.height() / 2.0)};
  if (spans.width() == 0 || offScreen(at, spans.width(), spans.height())) return;
  emitSpans(spans, at, color, serial);
}

void TreeRenderer::emitSpans(const SpanPicture& spans, SDL_Point at, SDL_Color color,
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

bool TreeRenderer::offScreen(SDL_Point at, int w, int h) const {
  return at.x + w < 0 || at.y + h < 0 || at.x > output_.x || at.y > output_.y;
}

void TreeRenderer::copyUpright(SDL_Texture* texture, const SDL_Rect& dst, Color color) {
  if (offScreen({dst.x, dst.y}, dst.w, dst.h)) return;
  ++counts_.drawn;
  SDL_Color c = byteColor(color);
  bool toFrame = backend_->framePixels() && !SDL_GetRenderTarget(renderer_);
  DrawItem item;
  item.dst = SDL_FRect{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
  if (software_ && (toFrame || !plain(c))) {
    if (Baked* baked = bakedCopy(texture, c, dst.w, dst.h, toFrame ? Bake::runs : Bake::texture)) {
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
    } else if (toFrame && (c.a < 255 || int64_t(dst.w) * dst.h * 8 <= screenPixels()) &&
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

uintptr_t TreeRenderer::serialOf(SDL_Texture* texture) {
  // Textures come and go (a freed one's address may be reused), so each gets a serial.
  void* serial = SDL_GetTextureUserData(texture);
  if (!serial) {
    serial = reinterpret_cast<void*>(++textureSerial_);
    SDL_SetTextureUserData(texture, serial);
  }
  return reinterpret_cast<uintptr_t>(serial);
}

TreeRenderer::Baked* TreeRenderer::bakedCopy(SDL_Texture* texture, SDL_Color c, int w, int h,
                                             Bake bake) {
  uint32_t rgba = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
  auto [it, fresh] = baked_.try_emplace({serialOf(texture), rgba, bake == Bake::blended});
  Baked& b = it->second;
  bool made = b.surface || b.spans || b.texture;
  if (fresh || (!made && b.lastFrame + 1 < frame_)) b.firstFrame = frame_;  // held anew
  b.lastFrame = frame_;
  const bool toFrame = bake != Bake::texture;
  if (b.coming.valid()) {
    const bool done = b.coming.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (rehearsal_ && !done) {
      unfinished_ = true;
      return nullptr;
    }
    b.core = b.coming.get();
  }
  if (b.surface || b.spans) return toFrame ? &b : nullptr;
  if (b.texture) return &b;
  // Baked once the colour has held for a few frames: a slow fade repeats an alpha on two
  // frames now and then, and a copy for each of its steps would be made and kept for
  // nothing. Half a screenful a frame, so a new scene's second frames do not bake all at
  // once (that frame took twice as long as one drawn unbaked). A blended copy is made at
  // once: there is one for every colour, and making it costs less than one blend by SDL.
  if (bake != Bake::blended) {
    if (frame_ - b.firstFrame < kSteadyFrames || bakeBudget_ <= 0) return nullptr;
    bakeBudget_ -= int64_t(w) * h;
  }
  SDL_BlendMode sourceMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &sourceMode);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // A target texture (a turned copy) in its own colours is read back as it is, rather
  // than copied into another target first: a turned background is several screenfuls.
  int access = 0, tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, &access, &tw, &th);
  const bool asItIs =
      toFrame && rgba == 0xFFFFFFFFu && access == SDL_TEXTUREACCESS_TARGET && tw == w && th == h;
  TexturePtr copy;
  if (asItIs) {
    setTarget(texture);
  } else {
    copy.reset(
        newTarget(w, h));
    if (!copy) return nullptr;
    setTarget(copy.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied, not blended: the colour and alpha are multiplied into straight-alpha pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, sourceMode);
  }
  bool opaque = sourceMode == SDL_BLENDMODE_NONE && c.a == 255;
  if (toFrame) {
    b.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (b.surface && readPixels(nullptr, b.surface->pixels, b.surface->pitch)) {
      // Read back: the target goes before the copy is made of its pixels (a screenful
      // or more of memory that would otherwise be held three times over for a moment).
      setTarget(previous);
      copy.reset();
      SDL_SetSurfaceBlendMode(b.surface.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (bake == Bake::blended && rehearsal_) {
        // Premultiplied by a helper while a frame is prepared (a screenful or more: the
        // Galaxy's nebula); the copy is used once that is done.
        b.coming = images_.helpers().run([pixels = b.surface.get()] {
          premultiply(pixels);
          return opaqueCore(pixels);
        });
      } else if (bake == Bake::blended) {
        premultiply(b.surface.get());
        b.core = opaqueCore(b.surface.get());
      } else {
        b.spans = std::make_unique<SpanPicture>(b.surface.get());
        b.surface.reset();
      }
    } else {
      b.surface.reset();
    }
  } else {
    b.texture = std::move(copy);
    SDL_SetTextureBlendMode(b.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  setTarget(previous);
  if (b.surface || b.spans) return &b;
  return b.texture ? &b : nullptr;
}

bool TreeRenderer::worthACopy(int w, int h) const {
  // A copy far bigger than the screen (a cover stretched over everything) would cost
  // more than it saves.
  return w > 0 && h > 0 && w <= 2 * output_.x + 64 && h <= 2 * output_.y + 64;
}

bool TreeRenderer::onFrame() const {
  SDL_Surface* frame = backend_->framePixels();
  return frame && !SDL_GetRenderTarget(renderer_) && canBlendOnto(frame);
}

bool TreeRenderer::fillOntoFrame(const Shape& shape, const Affine& m, float alpha) {
  const Paint& fill = shape.fill();
  bool stroked = shape.strokeWidth() > 0 && shape.strokeColor().a > 0;
  if (shape.kind() != Kind::Rect || fill.kind != Paint::Kind::solid || stroked || m.b != 0 ||
      m.c != 0 || !onFrame())
    return false;
  Bounds on = m.apply(anchoredBox(shape));
  SDL_Color c = byteColor(times(fill.color, Color{1, 1, 1, alpha}));
  if (c.a == 0 || on.isEmpty() || on.xMax < 0 || on.yMax < 0 || on.xMin > output_.x ||
      on.yMin > output_.y)
    return true;
  ++counts_.drawn;
  DrawItem item;
  item.op = DrawItem::Op::fill;
  item.color = c;
  item.dst = SDL_FRect{float(on.xMin), float(on.yMin), float(on.width()), float(on.height())};
  emit(std::move(item), 0);
  return true;
}

bool TreeRenderer::circleOntoFrame(const Shape& shape, const Affine& m, float alpha) {
  const Paint::Kind fill = shape.fill().kind;
  const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && std::abs(m.a - m.d) <= 1e-3 * m.a;
  if (shape.kind() != Kind::Circle || (fill != Paint::Kind::none && fill != Paint::Kind::solid) ||
      !upright || !onFrame())
    return false;
  Point origin;
  ShapeSpec spec = specOf(shape, images_, origin);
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

bool TreeRenderer::partOntoFrame(const std::string& sheetPath, const SDL_Rect& src, const Fit& fit,
                                 SDL_Point at, Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !untinted(c)) return false;
  if (offScreen(at, fit.w, fit.h)) return true;
  DrawItem item;
  item.op = DrawItem::Op::part;
  item.color = c;
  item.hasSrc = true;
  uintptr_t serial = 0;
  if (std::abs(fit.w - src.w) <= 1 && std::abs(fit.h - src.h) <= 1) {
    // The frame's own pixels: the sheet's, or (a sheet kept as tiles) the frame's alone.
    item.src = src;
    item.surface = images_.part(sheetPath, item.src);
    if (!item.surface) return true;  // logged by the image store
    item.flip = fit.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    serial = pixelsSerial(sheetPath, src);
  } else {
    FrameCopy* copy = frameCopy(sheetPath, src, fit.w, fit.h, fit.mirrored);
    if (!copy) return true;
    item.surface = copy->surface.get();
    item.src = {0, 0, fit.w, fit.h};
    serial = copy->serial;
  }
  item.dst = SDL_FRect{float(at.x), float(at.y), float(item.src.w), float(item.src.h)};
  ++counts_.drawn;
  emit(std::move(item), serial);
  return true;
}

bool TreeRenderer::pictureOntoFrame(const std::string& path, const Fit& fit, SDL_Point at,
                                    Color color) {
  SDL_Color c = byteColor(color);
  if (!onFrame() || !plain(c)) return false;
  if (offScreen(at, fit.w, fit.h)) return true;
  const SpanPicture* copy = images_.scaledSpans(path, nullptr, fit.w, fit.h);
  if (!copy) return true;  // logged by the image store
  emitSpans(*copy, at, c, pixelsSerial(path, {0, 0, fit.w, fit.h}));
  return true;
}

TreeRenderer::FrameCopy* TreeRenderer::frameCopy(const std::string& path, const SDL_Rect& src,
                                                 int w, int h, bool mirrored) {
  auto [it, fresh] = frameCopies_.try_emplace({path, src.x, src.y, src.w, src.h, w, h, mirrored});
  FrameCopy& copy = it->second;
  copy.lastFrame = frame_;
  if (copy.surface) return &copy;
  SurfacePtr resized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Rect to{0, 0, w, h};
  SDL_Rect from = src;
  SharedSurface sheet = images_.partOnce(path, from);
  if (!sheet || !resized || SDL_SoftStretchLinear(sheet.get(), &from, resized.get(), &to) != 0) {
    frameCopies_.erase(it);
    return nullptr;
  }
  if (mirrored) mirrorRows(resized.get());
  copy.surface = std::move(resized);
  copy.serial = ++textureSerial_;
  return &copy;
}

bool TreeRenderer::blendOntoFrame(SDL_Texture* texture, DrawItem& item, SDL_Color c) {
  if (!onFrame()) return false;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (!worthACopy(w, h)) return false;
  Baked* premultiplied = bakedCopy(texture, {255, 255, 255, 255}, w, h, Bake::blended);
  if (!premultiplied) return false;
  item.op = DrawItem::Op::blend;
  item.surface = premultiplied->surface.get();
  item.color = c;  // the tint and alpha it is blended with
  if (c.a == 255) item.opaque = coverOf(item, premultiplied->core);
  emit(std::move(item), serialOf(texture));
  return true;
}

const OpaqueRows* TreeRenderer::coverOf(const DrawItem& item, const SDL_Rect& core) {
  if (core.w < 2 || core.h < 2) return nullptr;
  if (coversUsed_ == covers_.size()) covers_.emplace_back();
  OpaqueRows& rows = covers_[coversUsed_++];
  rows.clear();
  const SDL_Surface* s = item.surface;
  const Affine toFrame = copyMap(s->w, s->h, item.dst, item.angle, item.flip != SDL_FLIP_NONE);
  // Rows from the top of dst, as the cover of a 1:1 copy is laid (a turned puff's corners
  // above it are left out), down to the core's lowest corner.
  const int x0 = int(item.dst.x), y0 = int(item.dst.y);
  const Bounds turnedCore = toFrame.apply(Bounds{double(core.x), double(core.y),
                                                 double(core.x + core.w), double(core.y + core.h)});
  for (int y = y0; y < std::min<double>(turnedCore.yMax, output_.y); ++y) {
    int left = 0, right = 0;
    coveredSpan(toFrame, core, y, left, right);
    rows.push_back({left - x0, right - x0});
  }
  return &rows;
}

void TreeRenderer::drawPicture(uint64_t id, const std::string& path, const SDL_Rect* src,
                               const Bounds& box, const Affine& m, Color color) {
  PictureDraw p{id, path, src, box, m, color};
  switch (wayOf(p)) {
    case PictureWay::quad:
      if (SDL_Texture* t = images_.texture(renderer_, path)) drawQuad(t, src, box, m, color);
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

TreeRenderer::PictureWay TreeRenderer::wayOf(PictureDraw& p) {
  // The GPU scales and turns a picture's texture itself.
  const double det = p.m.determinant();
  if (!software_ || isSkewed(p.m) || det == 0) return PictureWay::quad;
  // The software renderer rotates and scales a picture anew on every copy; a copy made
  // once at the pixel size, angle and mirroring shown is then blended 1:1.
  p.mirrored = det < 0;
  // Rounded up and, upright, placed by its top left edge: two pictures laid edge to edge
  // (the menu's landscape tiles, 1564.4 px wide at 1024 x 768) then meet or overlap by a
  // pixel at any scale; rounded to the nearest, every other pair parted by one.
  p.wf = std::hypot(p.m.a, p.m.b) * p.box.width();
  p.hf = std::hypot(p.m.c, p.m.d) * p.box.height();
  const int w = int(std::ceil(p.wf - 1e-6)), h = int(std::ceil(p.hf - 1e-6));
  if (!worthACopy(w, h)) return PictureWay::quad;
  p.fit = &fitOf(p.id, w, h, angleOf(p.m) * 2, p.mirrored);
  const Fit& fit = *p.fit;
  // A large picture swaying slowly (the piano's stretched cloud) steps on by a half
  // degree every second or two: a turned copy made through SDL at each step cost a 40 ms
  // frame, while blending it as drawn costs about a nanosecond a pixel.
  const bool largeTurn = int64_t(fit.w) * fit.h * 8 > screenPixels();
  if (fit.halfDegrees != 0 && (!fit.settled(frame_) || (largeTurn && onFrame())))
    return PictureWay::turningAsDrawn;
  if (fit.halfDegrees == 0 && !p.mirrored && !p.src && fit.scaling(frame_) && onFrame())
    return PictureWay::scalingAsDrawn;
  return PictureWay::keptCopy;
}

void TreeRenderer::drawTurningAsDrawn(const PictureDraw& p) {
  // Turning (a new angle every frame or two) or just shown: turned as it is drawn; a
  // turned copy is made once the angle holds. Sampled from the picture itself unless it
  // is shown at less than half its size, so every puff of a cloud of them shares one
  // copy (and the cache) rather than each having its own at its own size.
  const Fit& fit = *p.fit;
  SDL_Point size = images_.size(p.path);
  SDL_Texture* t = !p.src && 2 * fit.w >= size.x && 2 * fit.h >= size.y
                       ? images_.texture(renderer_, p.path)
                       : images_.scaledTexture(renderer_, p.path, p.src, fit.w, fit.h);
  if (t) drawQuad(t, nullptr, p.box, p.m, p.color);
}

void TreeRenderer::drawScalingAsDrawn(const PictureDraw& p) {
  // Sampled from the picture itself, or, shown at under half its size, from a copy at the
  // next quarter octave of its size above the one shown: one copy serves every size of a
  // breath between two steps.
  const Fit& fit = *p.fit;
  const SDL_Point size = images_.size(p.path);
  if (size.x <= 0 || size.y <= 0) return;
  const double shown = std::max(double(fit.w) / size.x, double(fit.h) / size.y);
  SDL_Texture* t = nullptr;
  if (shown >= 0.5) {
    t = images_.texture(renderer_, p.path);
  } else {
    const double step = std::exp2(-std::floor(-4 * std::log2(shown)) / 4);  // >= shown
    t = images_.scaledTexture(renderer_, p.path, nullptr, int(std::ceil(step * size.x)),
                              int(std::ceil(step * size.y)));
  }
  if (t) drawQuad(t, nullptr, p.box, p.m, p.color, true);
}

void TreeRenderer::drawFromKeptCopy(const PictureDraw& p) {
  const Fit& fit = *p.fit;
  Point centre = p.m.apply(p.box.center());
  const bool upright = fit.halfDegrees == 0 && !p.mirrored;
  // Straight from pixels held already: a sheet's part, or the picture's spans at this size.
  if (p.src && fit.halfDegrees == 0) {
    SDL_Point at{pixelEdge(centre.x - (upright ? p.wf : fit.w) / 2.0),
                 pixelEdge(centre.y - (upright ? p.hf : fit.h) / 2.0)};
    if (partOntoFrame(p.path, *p.src, fit, at, p.color)) return;
  }
  if (!p.src && upright &&
      pictureOntoFrame(p.path, fit,
                       {pixelEdge(centre.x - p.wf / 2.0), pixelEdge(centre.y - p.hf / 2.0)},
                       p.color))
    return;
  // Else a texture resized (upright) or turned to the fit, copied 1:1.
  SDL_Texture* t = nullptr;
  int tw = fit.w, th = fit.h;
  if (upright)
    t = images_.scaledTexture(renderer_, p.path, p.src, fit.w, fit.h);
  else
    t = turnedTexture(p.path, p.src, fit.w, fit.h, fit.halfDegrees, p.mirrored, tw, th);
  if (!t) return;
  copyUpright(t,
              SDL_Rect{pixelEdge(centre.x - (upright ? p.wf : tw) / 2.0),
                       pixelEdge(centre.y - (upright ? p.hf : th) / 2.0), tw, th},
              p.color);
}

const TreeRenderer::Fit& TreeRenderer::fitOf(uint64_t id, int w, int h, double halfDegrees,
                                             bool mirrored) {
  Fit& fit = fits_[id];
  bool close = fit.lastFrame != 0 && fit.mirrored == mirrored &&
               std::abs(w - fit.w) <= fit.w / 100 && std::abs(h - fit.h) <= fit.h / 100 &&
               std::abs(halfDegrees - fit.halfDegrees) < 1;
  // A slow turn (a puff of dust, 0.7 half degrees a frame) moves on by a half degree
  // every other frame: turned again within a few frames, it is still turning.
  bool turned = fit.lastFrame != 0 && std::abs(halfDegrees - fit.halfDegrees) >= 1;
  bool recent = fit.lastTurn != 0 && frame_ - fit.lastTurn <= kSteadyFrames;
  if (turned) {
    fit.turning = recent ? fit.turning + 1 : 1;
    fit.lastTurn = frame_;
  } else if (!recent) {
    fit.turning = 0;
  }
  const bool resized = fit.lastFrame != 0 && (std::abs(w - fit.w) > fit.w / 100 ||
                                              std::abs(h - fit.h) > fit.h / 100);
  if (resized) {
    fit.resizing = frame_ - fit.lastResize < Fit::kScalingFrames ? fit.resizing + 1 : 1;
    fit.lastResize = frame_;
  }
  if (!close) {
    fit.w = w;
    fit.h = h;
    fit.halfDegrees = int(std::lround(halfDegrees));
    fit.mirrored = mirrored;
    fit.since = frame_;
  }
  fit.lastFrame = frame_;
  return fit;
}

SDL_Texture* TreeRenderer::turnedTexture(const std::string& path, const SDL_Rect* src, int w, int h,
                                         int halfDegrees, bool mirrored, int& tw, int& th) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Rect part = src ? *src : SDL_Rect{-1, -1, -1, -1};
  auto key =
      std::make_tuple(path, part.x, part.y, part.w, part.h, w, h, halfDegrees * 2 + mirrored);
  Turned& entry = turned_[key];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.texture) {
    // The upright copy is asked for only while the turned one is made, so it goes soon.
    SDL_Texture* upright = images_.scaledTexture(renderer_, path, src, w, h);
    if (!upright) return nullptr;
    entry.texture = turn(upright, w, h, halfDegrees, mirrored);
  }
  return sizeOf(entry.texture.get(), tw, th);
}

SDL_Texture* TreeRenderer::turnedCopy(uintptr_t serial, SDL_Texture* upright, int w, int h,
                                      int halfDegrees, bool mirrored, int& tw, int& th) {
  Turned& entry = turnedCopies_[{serial, halfDegrees * 2 + mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.texture) entry.texture = turn(upright, w, h, halfDegrees, mirrored);
  return sizeOf(entry.texture.get(), tw, th);
}

SDL_Texture* TreeRenderer::sizeOf(SDL_Texture* texture, int& w, int& h) {
  w = h = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return texture;
}

TexturePtr TreeRenderer::turn(SDL_Texture* upright, int w, int h, int halfDegrees,
                              bool mirrored) {
  const auto [tw, th] = turnedSize(w, h, halfDegrees);
  TexturePtr turned(
      newTarget(tw, th));
  if (!turned) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  setTarget(turned.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Copied, not blended, so the picture keeps its own (straight) alpha.
  SDL_BlendMode uprightMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(upright, &uprightMode);
  SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(upright, 255, 255, 255);
  SDL_SetTextureAlphaMod(upright, 255);
  SDL_FRect dst{(tw - w) / 2.0f, (th - h) / 2.0f, float(w), float(h)};
  SDL_RenderCopyExF(renderer_, upright, nullptr, &dst, halfDegrees / 2.0, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetTextureBlendMode(upright, uprightMode);
  setTarget(previous);
  SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
  return turned;
}

void TreeRenderer::drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box,
                            const Affine& m, Color color, bool sampled) {
  // Skip what lies wholly outside the output.
  Bounds onScreen = m.apply(box);
  if (onScreen.isEmpty() || onScreen.xMax < 0 || onScreen.yMax < 0 || onScreen.xMin > output_.x ||
      onScreen.yMin > output_.y)
    return;
  SDL_Color c = byteColor(color);
  ++counts_.drawn;
  DrawItem item;
  item.texture = texture;
  item.color = c;
  item.blend = true;
  if (src) {
    item.hasSrc = true;
    item.src = *src;
  }
  if (isSkewed(m)) {
    // A skewed map (a rotated parent of an unevenly scaled child): two textured triangles.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    float u0 = float(s.x) / tw, v0 = float(s.y) / th, u1 = float(s.x + s.w) / tw,
          v1 = float(s.y + s.h) / th;
    const Point corners[4] = {
        {box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    item.op = DrawItem::Op::geometry;
    for (int i = 0; i < 4; ++i) {
      Point p = m.apply(corners[i]);
      item.vertices[i] = {{float(p.x), float(p.y)}, vertexColor(c, !software_), {uv[i][0], uv[i][1]}};
    }
    emit(std::move(item), serialOf(texture));
    return;
  }
  // Rotation, scale and mirroring: one copy of the texture.
  bool mirrored = m.determinant() < 0;
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  Point centre = m.apply(box.center());
  float w = float(sx * box.width()), h = float(sy * box.height());
  item.dst = SDL_FRect{float(centre.x) - w / 2, float(centre.y) - h / 2, w, h};
  double degrees = angleOf(m);

  if (sampled || mirrored || std::abs(degrees) >= 1e-6) {
    item.angle = degrees;
    item.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // SDL's software renderer would build a turned surface for every such copy.
    if (software_ && !src && blendOntoFrame(texture, item, c)) return;
  }
  emit(std::move(item), serialOf(texture));
}

namespace {

// How far, in pixels, the far edge of a raster made at `made` lands from where one made
// at `wanted` would end, for an object `side` units long.
double edgeMiss(double made, double wanted, double side) {
  return std::abs(wanted - made) * side;
}

}  // namespace

double TreeRenderer::rasterScale(Cached& c, double pixelScale) {
  const double exact = std::max(pixelScale, 1.0 / 64);
  const double side = std::max(c.box.width(), c.box.height());
  if (c.wanted <= 0) {
    c.wantedSince = frame_ - std::min(frame_, kRasterSettledFrames);  // first seen: at rest
    c.wanted = exact;
  } else if (edgeMiss(c.wanted, exact, side) >= 0.5) {
    // A move that starts after a rest: one more tween (a pulse that comes back counts).
    if (frame_ - c.wantedSince > 1) ++c.tweens;
    c.wantedSince = frame_;
    c.wanted = exact;
  }
  if (software_) return exact;
  if (c.tweens <= 1 && frame_ - c.wantedSince >= kRasterSettledFrames) return exact;
  // Its scale moving on, on a GPU: the next quarter octave up, which the quad scales down.
  constexpr int kPerOctave = 4;
  return stepScale(int(std::ceil(std::log2(exact) * kPerOctave - 1e-9)), kPerOctave);
}

bool TreeRenderer::takeFittingRaster(Cached& c, uint64_t revision, double scale) {
  if (rasterFits(c, revision, scale)) return true;
  std::swap(c.texture, c.spare.texture);
  std::swap(c.box, c.spare.box);
  std::swap(c.scale, c.spare.scale);
  std::swap(c.revision, c.spare.revision);
  return rasterFits(c, revision, scale);
}

bool TreeRenderer::rasterFits(const Cached& c, uint64_t revision, double scale) const {
  return c.revision == revision && c.scale > 0 &&
         edgeMiss(c.scale, scale, std::max(c.box.width(), c.box.height())) < 0.5;
}

TreeRenderer::Cached& TreeRenderer::rasterEntry(uint64_t id, uint64_t revision, const Bounds* box,
                                                double pixelScale, double& scale, bool& fits) {
  Cached& c = cache_[id];
  c.lastFrame = frame_;
  if (box && c.scale <= 0) c.box = *box;  // known before the first raster
  scale = rasterScale(c, pixelScale);
  fits = takeFittingRaster(c, revision, scale);
  return c;
}

TexturePtr TreeRenderer::uploadRaster(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  TexturePtr t = textureOf(renderer_, pixels);
  failures_.check(t != nullptr, "SDL_CreateTextureFromSurface");
  return t;
}

TreeRenderer::Cached* TreeRenderer::shapeTexture(const Shape& shape, double pixelScale) {
  double scale = 0;
  bool fits = false;
  Cached& c = rasterEntry(shape.id(), shape.revision(), nullptr, pixelScale, scale, fits);
  if (fits) return c.texture ? &c : nullptr;
  Point origin;
  ShapeSpec spec = specOf(shape, images_, origin);
  // While a frame is prepared, cairo rasterizes it on a helper (a shape filled with a
  // picture reads it, so not that one).
  if (rehearsal_ && spec.fill.kind != FillSpec::Kind::image) {
    if (!c.coming.valid() || c.comingRevision != shape.revision() || c.comingScale != scale) {
      c.coming = images_.helpers().run([spec, scale] { return rasterizeShape(spec, scale); });
      c.comingRevision = shape.revision();
      c.comingScale = scale;
    }
    if (c.coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      unfinished_ = true;
      return nullptr;
    }
  }
  // One made for this revision and scale by a helper is taken (waited for) first.
  const bool made = c.coming.valid() && c.comingRevision == shape.revision() && c.comingScale == scale;
  Raster raster = made ? c.coming.get() : rasterizeShape(spec, scale);
  c.coming = {};
  ++counts_.rasterized;
  c.revision = shape.revision();
  c.scale = scale;
  c.texture = uploadRaster(raster.surface.get());
  c.box = {origin.x + raster.originX, origin.y + raster.originY,
           origin.x + raster.originX + raster.width, origin.y + raster.originY + raster.height};
  return c.texture ? &c : nullptr;
}

TreeRenderer::Cached* TreeRenderer::textTexture(const Text& text, double pixelScale) {
  double scale = 0;
  bool fits = false;
  const Bounds box = anchoredBox(text);
  Cached& c = rasterEntry(text.id(), text.revision(), &box, pixelScale, scale, fits);
  if (fits) return c.texture ? &c : nullptr;
  SurfacePtr surface = texts_.render(text.style(), text.color(), text.strokeColor(), scale);
  ++counts_.rasterized;
  c.revision = text.revision();
  c.scale = scale;
  c.texture = uploadRaster(surface.get());
  c.box = anchoredBox(text);
  return c.texture ? &c : nullptr;
}

TreeRenderer::Cached* TreeRenderer::snapshotTexture(const Snapshot& snapshot, double pixelScale) {
  double scale = 0;
  bool fits = false;
  const Bounds box = anchoredBox(snapshot);
  Cached& c = rasterEntry(snapshot.id(), snapshot.revision(), &box, pixelScale, scale, fits);
  if (fits) return c.texture ? &c : nullptr;
  Size size = snapshot.size();
  int pw = std::clamp(int(std::ceil(size.width * scale)), 1, 4096);
  int ph = std::clamp(int(std::ceil(size.height * scale)), 1, 4096);
  c.revision = snapshot.revision();
  c.scale = scale;
  c.box = anchoredBox(snapshot);
  // (0, 0) of the snapshot's group is the texture's centre; one scale for both axes, so
  // that what it holds is drawn as sharp as anywhere else (whole pixels on both axes
  // would squeeze one of them a little, and have each text scaled rather than copied).
  Affine toTexture{scale, 0, 0, scale, pw / 2.0, ph / 2.0};
  std::vector<uint32_t> pixels =
      offscreen(pw, ph, [&] { drawObject(snapshot.group(), toTexture, 1.0f); });
  c.texture = pixels.empty() ? nullptr : staticTexture(renderer_, pixels, pw, ph);
  if (!pixels.empty()) failures_.check(c.texture != nullptr, "SDL_CreateTextureFromSurface");
  return c.texture ? &c : nullptr;
}

std::vector<uint32_t> TreeRenderer::offscreen(int w, int h, const std::function<void()>& draw) {
  TexturePtr target(
      newTarget(w, h));
  if (!target) return {};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Point savedOutput = output_;
  setTarget(target.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  output_ = {w, h};
  std::vector<DrawItem> inner;
  std::vector<DrawItem>* outerList = recording_;
  recording_ = &inner;
  draw();
  recording_ = outerList;
  for (const DrawItem& item : inner) backend_->drawItem(item, nullptr);
  std::vector<uint32_t> pixels(size_t(w) * h);
  if (!readPixels(nullptr, pixels.data(), w * 4))
    pixels.clear();
  output_ = savedOutput;
  setTarget(previous);
  straighten(pixels);
  return pixels;
}

void TreeRenderer::drawMasked(const DisplayObject& o, const Affine& parentToPixels,
                              float parentAlpha) {
  const Mask& mask = *o.mask;
  SDL_Surface* maskPicture = images_.surface(mask.image);
  const DisplayObject* outer = unmasking_;
  unmasking_ = &o;
  if (!maskPicture) {  // logged by the image store; the object shows unmasked
    drawObject(o, parentToPixels, parentAlpha);
    unmasking_ = outer;
    return;
  }
  Affine m = parentToPixels * o.localTransform();
  Bounds area = m.apply(o.localBounds());
  area.xMin = std::max(0.0, std::floor(area.xMin));
  area.yMin = std::max(0.0, std::floor(area.yMin));
  area.xMax = std::min<double>(output_.x, std::ceil(area.xMax));
  area.yMax = std::min<double>(output_.y, std::ceil(area.yMax));
  std::vector<uint32_t> pixels;
  int w = int(area.width()), h = int(area.height());
  if (!area.isEmpty() && w >= 1 && h >= 1) {
    Affine shift{1, 0, 0, 1, -area.xMin, -area.yMin};
    pixels = offscreen(w, h, [&] { drawObject(o, shift * parentToPixels, parentAlpha); });
  }
  unmasking_ = outer;
  if (pixels.empty()) return;
  // The mask picture is centred on the object's anchor, moved and scaled by the mask;
  // outside the picture everything is hidden.
  Affine maskToPixels = m * Affine::make(mask.x, mask.y, 0, mask.xScale, mask.yScale) *
                        Affine{1, 0, 0, 1, -maskPicture->w / 2.0, -maskPicture->h / 2.0};
  Affine pixelsToMask = maskToPixels.inverse();
  const auto* maskPixels = static_cast<const uint32_t*>(maskPicture->pixels);
  int maskStride = maskPicture->pitch / 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& p = pixels[size_t(y) * w + x];
      Point q = pixelsToMask.apply(Point{area.xMin + x + 0.5, area.yMin + y + 0.5});
      int mx = int(std::floor(q.x)), my = int(std::floor(q.y));
      uint32_t lum = 0;
      if (mx >= 0 && my >= 0 && mx < maskPicture->w && my < maskPicture->h) {
        uint32_t mp = maskPixels[size_t(my) * maskStride + mx];
        lum = (((mp >> 16) & 255) * 77 + ((mp >> 8) & 255) * 151 + (mp & 255) * 28) >> 8;
      }
      uint32_t a = ((p >> 24) * lum + 127) / 255;
      p = a == 0 ? 0 : (p & 0x00FFFFFF) | (a << 24);
    }
  }
  DrawItem item;
  item.owned = staticTexture(renderer_, pixels, w, h);
  if (!failures_.check(item.owned != nullptr, "SDL_CreateTextureFromSurface")) return;
  item.dst = SDL_FRect{float(area.xMin), float(area.yMin), float(w), float(h)};
  ++counts_.drawn;
  uint64_t serial = serialOf(item.owned.get()), drawing = object_;
  object_ = o.id();
  emit(std::move(item), serial);
  object_ = drawing;
}

}  // namespace engine::sdl
