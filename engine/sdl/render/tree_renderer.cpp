#include "engine/sdl/render/tree_renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/shapes.h"
#include "engine/core/snapshot.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"
#include "engine/sdl/render/cpu/cpu_backend.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/item_math.h"
#include "engine/sdl/render/sdl_renderer/quad_recorder.h"
#include "engine/sdl/render/sdl_renderer/sdl_renderer_backend.h"
#include "engine/sdl/render/sdl_renderer/textures.h"
#include "engine/sdl/stats/frame_stats.h"

namespace engine::sdl {
namespace {

// A step of a frame's preparation makes what it can in this much of the loop's time; the
// objects after go to the next step (the loop answers touches in between).
constexpr double kPrepareStepSeconds = 0.008;

// Drawing onto a clear target leaves premultiplied colour; blending wants it straight.
void straighten(std::vector<uint32_t>& pixels) {
  for (uint32_t& p : pixels) p = straightPixel(p);
}

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, ImageStore& images, TextShaper& texts)
    : renderer_(renderer), images_(images), rasters_(calls_, images, texts, counts_) {
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software)
    backend_ = std::make_unique<CpuBackend>(calls_, images, rasters_, counts_);
  else
    backend_ = std::make_unique<SdlRendererBackend>(
        renderer, counts_, true,
        std::make_unique<QuadRecorder>(renderer, images, rasters_, counts_));
  rasters_.setSteps(backend_->scalesRasters());
}

TreeRenderer::~TreeRenderer() = default;

void TreeRenderer::clear() {
  rasters_.clear();
  previous_.clear();  // it names the copies just dropped
  whole_ = true;
  backend_->clear();
}

int64_t TreeRenderer::textureBytes() const {
  return rasters_.bytes() + backend_->copyBytes() + backend_->keptBytes();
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
  record(root, contentToPixels, items_);
  redraw(background);
  rasters_.endFrame();  // the textures the frame no longer needs go once it is drawn
  previous_.swap(items_);
  evictStale();
  holdToBudget();
  counts_.uploads = int(uploadCounts().textures - before.textures);
  counts_.uploadedBytes = uploadCounts().bytes - before.bytes;
  return counts_.redrawn > 0;
}

void TreeRenderer::beginWalk(const Group& root) {
  SDL_GetRendererOutputSize(renderer_, &output_.x, &output_.y);
  backend_->beginFrame(output_, frame_);
  rasters_.beginFrame(frame_);
  images_.beginFrame();
  // A new scene: what the last one kept goes before this frame is drawn (whole).
  const bool forgetting = std::exchange(forgetting_, false);
  if (forgetting) clear();
  prefetch(root);
  if (forgetting) images_.trim(0);  // the pictures the tree no longer holds
}

void TreeRenderer::record(const Group& root, const Affine& contentToPixels,
                          std::vector<DrawItem>& out) {
  scene_.clear();
  drawObject(root, contentToPixels, 1.0f);
  backend_->record(scene_, output_, out, step_);
  scene_.clear();  // it points into the tree and the rasters
}

bool TreeRenderer::prepare(const Group& root, const Affine& contentToPixels) {
  if (!backend_->drawsFromCopies()) return true;
  assert(!drawing_ && "a frame prepared from inside the drawing of a frame");
  if (drawing_) return false;
  // Walked and recorded as the next frame will be (with its number, so its pictures'
  // sizes and angles are first seen as that frame's), drawn nowhere.
  drawing_ = true;
  ++frame_;
  // A new scene: letting the last one's copies go is a step of its own.
  const bool forgetting = forgetting_;
  beginWalk(root);
  bool ready = false;
  if (!forgetting) {
    PrepareStep step{secondsNow() + kPrepareStepSeconds};
    step_ = &step;
    images_.beginPreparing();
    std::vector<DrawItem> rehearsal;
    record(root, contentToPixels, rehearsal);
    ready = images_.endPreparing(step.ends) && !step.unfinished;
    step_ = nullptr;
  }
  --frame_;
  drawing_ = false;
  return ready;
}

void TreeRenderer::waitForPrepared() {
  images_.waitForCopies();
  rasters_.waitForComing();
  backend_->waitForPrepared();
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

void TreeRenderer::add(SceneItem item) {
  item.object = object_;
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
  rasters_.evictStale();
  backend_->evictStale();
}

void TreeRenderer::holdToBudget() {
  // In the order the caches have always been handed in: of the copies alike in age and
  // size, the first handed in goes first.
  rasters_.handTo(budget_);
  backend_->handCopiesTo(budget_);
  images_.handCopiesTo(budget_);
  kept_.cap = KeptBudget::capFor(screenPixels());
  kept_.allPeak =
      std::max(kept_.allPeak, budget_.held() + images_.pictureBytes() + backend_->keptBytes());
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
  if (step_ && recording_ == &scene_ && secondsNow() > step_->ends) {
    step_->unfinished = true;
    return;
  }
  float alpha = parentAlpha * static_cast<float>(std::clamp(o.alpha, 0.0, 1.0));
  if (alpha <= 0) return;
  if (o.mask && &o != unmasking_) {
    drawMasked(o, parentToPixels, parentAlpha);
    return;
  }
  SceneItem item;
  item.m = parentToPixels * o.localTransform();
  const Color fade{1, 1, 1, alpha};
  const uint64_t outer = std::exchange(object_, o.id());
  // A text's or snapshot's raster, its colours multiplied by the tint and alpha.
  auto addRaster = [&](const Rasters::Entry* raster) {
    if (!raster) return;
    item.kind = SceneItem::Kind::raster;
    item.raster = raster;
    item.color = times(o.tint, fade);
    add(std::move(item));
  };
  switch (o.kind()) {
    case Kind::Group:
      drawChildren(static_cast<const Group&>(o), item.m, alpha);
      break;
    case Kind::Image:
      item.path = &static_cast<const Image&>(o).path();
      item.box = anchoredBox(o);
      item.color = times(o.tint, fade);
      add(std::move(item));
      break;
    case Kind::Sprite:
      drawSprite(static_cast<const Sprite&>(o), item.m, alpha);
      break;
    case Kind::Text:
      addRaster(rasters_.text(static_cast<const Text&>(o), pixelScaleOf(item.m)));
      break;
    case Kind::Snapshot:
      addRaster(rasters_.snapshot(static_cast<const Snapshot&>(o), pixelScaleOf(item.m),
                                  [&](int w, int h, const Affine& toPixels) {
                                    return offscreen(w, h, [&] {
                                      drawObject(static_cast<const Snapshot&>(o).group(), toPixels,
                                                 1.0f);
                                    });
                                  }));
      break;
    default:
      item.kind = SceneItem::Kind::shape;
      item.shape = &static_cast<const Shape&>(o);
      item.color = fade;
      add(std::move(item));
      break;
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
  SceneItem item;
  item.path = &sheet.image;
  item.hasSrc = true;
  item.src = src;
  item.box = box;
  item.m = m;
  item.color = times(sprite.tint, Color{1, 1, 1, alpha});
  add(std::move(item));
}

std::vector<uint32_t> TreeRenderer::offscreen(int w, int h, const std::function<void()>& draw) {
  TexturePtr target(calls_.newTarget(w, h));
  if (!target) return {};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const SDL_Point savedOutput = std::exchange(output_, SDL_Point{w, h});
  calls_.setTarget(target.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SceneList inner;
  SceneList* outerList = std::exchange(recording_, &inner);
  draw();
  recording_ = outerList;
  std::vector<DrawItem> drawn;
  backend_->record(inner, output_, drawn, nullptr);  // drawn whole, even while preparing
  for (const DrawItem& item : drawn) backend_->drawItem(item, nullptr);
  std::vector<uint32_t> pixels(size_t(w) * h);
  if (!calls_.readPixels(nullptr, pixels.data(), w * 4)) pixels.clear();
  output_ = savedOutput;
  calls_.setTarget(previous);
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
  SceneItem item;
  item.kind = SceneItem::Kind::pixels;
  item.texture = calls_.upload(pixels, w, h);
  if (!item.texture) return;
  item.at = SDL_Rect{int(area.xMin), int(area.yMin), w, h};
  const uint64_t drawing = std::exchange(object_, o.id());
  add(std::move(item));
  object_ = drawing;
}

}  // namespace engine::sdl
