#include "engine/sdl/render/cpu/cpu_backend.h"

#include <algorithm>
#include <span>

#include "engine/sdl/platform/video.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/cpu/span_picture.h"

namespace engine::sdl {
namespace {

// Plain stores: SDL_FillRect streams past the cache, and the pictures blended over the
// background next would read it back from memory.
void fill(SDL_Surface* frame, const SDL_Rect& r, uint32_t colour) {
  for (int y = r.y; y < r.y + r.h; ++y)
    std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                            size_t(y) * frame->pitch) +
                    r.x,
                r.w, colour);
}

}  // namespace

void CpuBackend::beginFrame(SDL_Point output, uint64_t frame) {
  output_ = output;
  // A window's surface is made anew when the window is resized.
  frame_ = frameSurfaceOf(renderer_);
  recorder_.beginFrame(frame_, output, frame);
}

int64_t CpuBackend::drawFrame(const std::vector<DrawItem>& previous,
                              const std::vector<DrawItem>& items, bool whole,
                              SDL_Color background, HandOver& handOver) {
  const SDL_Rect screen{0, 0, output_.x, output_.y};
  whole = whole || frame_ != lastFrame_;
  lastFrame_ = frame_;
  items_ = &items;
  // Ended by the loop: the surface drawn on may be gone (a resize), so it is not touched
  // again, and nothing is worth presenting.
  auto abandon = [this] {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return int64_t(-1);
  };
  // The first `under` items lie in the kept backdrop's pixels, which stand for the
  // background beneath the rest.
  size_t under = frame_ ? backdrop_.update(previous, items, frame_, background) : 0;
  const std::span<const DrawItem> before(previous), now(items);
  // Drawn from the back to the front, but only where the frame changed and only where
  // each item shows: under an opaque landscape nothing of the sky behind is drawn, and
  // the inside of a card that holds still is not drawn again while the landscape moves
  // behind it.
  int64_t redrawn = redrawnParts(before.subspan(std::min(under, before.size())),
                                 now.subspan(under), screen, whole, pieces_);
  if (redrawn == 0) return 0;
  // A frame that draws most of the screen anyway keeps, as the new backdrop, the items
  // at the bottom that have held still, when they are more than those kept.
  const size_t steady = frame_ ? backdrop_.steady() : 0;
  if (steady > under && redrawn * 2 >= screenPixels() && worthKeeping(items, steady)) {
    redrawnParts({}, now.subspan(under, steady - under), screen, true, pieces_);
    if (!paint(pieces_, under, under > 0, background, handOver)) return abandon();
    SDL_RenderFlush(renderer_);
    backdrop_.keep(frame_, items, steady, background);
    under = steady;
    redrawn = redrawnParts({}, now.subspan(under), screen, true, pieces_);
  }
  if (!paint(pieces_, under, under > 0, background, handOver)) return abandon();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_) {
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(frame_, nullptr);
  }
  return redrawn;
}

bool CpuBackend::worthKeeping(const std::vector<DrawItem>& items, size_t count) const {
  // Kept pixels are copied back; the items themselves cost more only when one of them is
  // more than a copy to draw (a blend, a sprite's part, a scaled picture) or they overlap.
  // The Galaxy's sky, one opaque copy of the screen, would only be held twice over.
  const SDL_Rect screen{0, 0, output_.x, output_.y};
  SDL_Rect bounds{0, 0, 0, 0};
  int64_t work = 0;
  for (size_t i = 0; i < count; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&items[i].bounds, &screen, &r)) continue;
    work += int64_t(r.w) * r.h * workPerPixel(items[i]);
    SDL_UnionRect(&bounds, &r, &bounds);
  }
  return work > int64_t(bounds.w) * bounds.h;
}

bool CpuBackend::paint(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
                       SDL_Color background, HandOver& handOver) {
  fills_.clear();
  for (const Piece& piece : pieces)
    if (piece.item < 0) fills_.push_back(piece.rect);
  if (frame_) {
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(frame_, nullptr);
    const uint32_t colour = SDL_MapRGB(frame_->format, background.r, background.g, background.b);
    if (worthBands(pieces, first)) return paintInBands(pieces, first, onBackdrop, colour, handOver);
    paintBackground(onBackdrop, colour, SDL_Rect{0, 0, output_.x, output_.y});
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderFillRects(renderer_, fills_.data(), int(fills_.size()));
  }
  for (const Piece& piece : pieces) {
    if (piece.item < 0) continue;
    if (!handOver()) return false;
    drawItem((*items_)[first + size_t(piece.item)], &piece.rect);
  }
  return true;
}

void CpuBackend::paintBackground(bool onBackdrop, uint32_t colour, const SDL_Rect& part) const {
  SDL_Rect r;
  for (const SDL_Rect& f : fills_) {
    if (!SDL_IntersectRect(&f, &part, &r)) continue;
    if (onBackdrop)
      backdrop_.restore(frame_, r);
    else
      fill(frame_, r, colour);
  }
}

bool CpuBackend::worthBands(const std::vector<Piece>& pieces, size_t first) const {
  if (FramePainters::available() < 2) return false;
  int64_t pixels = 0;
  for (const Piece& piece : pieces) {
    if (piece.item >= 0 && !ontoPixels((*items_)[first + size_t(piece.item)].op)) return false;
    pixels += int64_t(piece.rect.w) * piece.rect.h;
  }
  // Below a tenth of the screen, handing bands over costs about what it saves.
  return pixels * 10 >= screenPixels();
}

bool CpuBackend::paintInBands(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
                              uint32_t colour, HandOver& handOver) {
  bands_.start(output_.y);
  for (const Piece& piece : pieces)
    bands_.add(piece.rect,
               piece.item < 0 ? 1 : workPerPixel((*items_)[first + size_t(piece.item)]));
  // A few bands a thread, so that a band that holds more work than was reckoned is
  // evened out by the others taking more.
  const std::vector<Band>& bands = bands_.cut(4 * FramePainters::available());
  // The loop may handle touches between the caller's copies, as in a frame drawn by one
  // thread: what it changes is the tree, not this frame's recorded items.
  return painters_.paint(int(bands.size()), [&](int index, bool onCaller) {
    const Band& band = bands[size_t(index)];
    const SDL_Rect part{0, band.top, output_.x, band.bottom - band.top};
    return paintPart(pieces, first, onBackdrop, colour, part, onCaller ? &handOver : nullptr);
  });
}

int CpuBackend::workPerPixel(const DrawItem& item) {
  // Against a copied pixel's: a 1:1 blend reads and weighs the frame's pixel, a turned
  // or scaled one samples four of the picture's besides.
  switch (item.op) {
    case DrawItem::Op::blend: {
      const bool sampled = item.angle != 0 || item.flip != SDL_FLIP_NONE ||
                           int(item.dst.w) != item.surface->w || int(item.dst.h) != item.surface->h;
      return sampled ? 8 : 3;
    }
    case DrawItem::Op::part:
    case DrawItem::Op::circle:
      return 3;
    default:
      return 1;
  }
}

bool CpuBackend::paintPart(const std::vector<Piece>& pieces, size_t first, bool onBackdrop,
                           uint32_t colour, const SDL_Rect& part, HandOver* handOver) {
  paintBackground(onBackdrop, colour, part);
  SDL_Rect r;
  for (const Piece& piece : pieces) {
    if (piece.item < 0 || !SDL_IntersectRect(&piece.rect, &part, &r)) continue;
    if (handOver && !(*handOver)()) return false;
    drawOntoPixels((*items_)[first + size_t(piece.item)], &r);
  }
  return true;
}

bool CpuBackend::ontoPixels(DrawItem::Op op) {
  return op != DrawItem::Op::copy && op != DrawItem::Op::geometry;
}

void CpuBackend::drawItem(const DrawItem& item, const SDL_Rect* clip) {
  if (!ontoPixels(item.op)) return copies_.drawItem(item, clip);
  SDL_RenderFlush(renderer_);  // what the renderer drew before lies below
  drawOntoPixels(item, clip);
}

void CpuBackend::drawOntoPixels(const DrawItem& item, const SDL_Rect* clip) const {
  switch (item.op) {
    case DrawItem::Op::spans:
      item.spans->copyTo(frame_, int(item.dst.x), int(item.dst.y), clip);
      break;
    case DrawItem::Op::blend: {
      const SDL_Surface* s = item.surface;
      blendPicture(s, copyMap(s->w, s->h, item.dst, item.angle, item.flip != SDL_FLIP_NONE),
                   item.color, frame_, clip);
      break;
    }
    case DrawItem::Op::fill:
      if (item.gradient)
        fillGradient(frame_, item.dst, item.color, item.color2, clip);
      else
        fillRect(frame_, item.dst, item.color, clip);
      break;
    case DrawItem::Op::part:
      blendPart(item.surface, item.src, {int(item.dst.x), int(item.dst.y)},
                item.flip != SDL_FLIP_NONE, item.color.a, frame_, clip);
      break;
    case DrawItem::Op::circle: {
      const SDL_FRect& d = item.dst;
      blendCircle(frame_, Point{d.x + d.w / 2.0, d.y + d.h / 2.0}, d.w / 2.0 - item.lineWidth / 2.0,
                  item.lineWidth, item.color, item.stroke, clip);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine::sdl
