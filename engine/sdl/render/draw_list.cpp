#include "engine/sdl/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/geometry.h"

namespace engine::sdl {
namespace {

// FNV-1a over the bytes of each value.
class Hash {
 public:
  template <class T>
  Hash& add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    return *this;
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

int64_t area(const SDL_Rect& r) {
  return int64_t(r.w) * r.h;
}

constexpr int kBandRows = 8;

// A few x ranges of a band of rows, sorted and apart. When one more would not fit, a cover
// (what hides what lies behind) drops its shortest, so less is hidden, never too much;
// the ranges that changed join their two nearest, so a little more is drawn, never too
// little.
template <int kMax, bool kJoin>
class Runs {
 public:
  void add(int left, int right) {
    if (left >= right) return;
    OpaqueRun next[kMax + 1];
    int n = 0;
    bool placed = false;
    for (int i = 0; i < n_; ++i) {
      const OpaqueRun& r = runs_[i];
      if (r.right < left) {
        next[n++] = r;
      } else if (r.left > right) {
        if (!placed) next[n++] = {left, right}, placed = true;
        next[n++] = r;
      } else {  // overlapping or touching: one run
        left = std::min(left, r.left);
        right = std::max(right, r.right);
      }
    }
    if (!placed) next[n++] = {left, right};
    if (n > kMax) {
      int pick = 0;
      if (kJoin) {
        for (int i = 1; i + 1 < n; ++i)
          if (next[i + 1].left - next[i].right < next[pick + 1].left - next[pick].right) pick = i;
        next[pick].right = next[pick + 1].right;
        ++pick;  // the one joined into its neighbour goes
      } else {
        auto width = [](const OpaqueRun& r) { return r.right - r.left; };
        for (int i = 1; i < n; ++i)
          if (width(next[i]) < width(next[pick])) pick = i;
      }
      std::copy(next + pick + 1, next + n, next + pick);
      --n;
    }
    std::copy(next, next + n, runs_);
    n_ = n;
  }
  // Calls f(l, r) for each part of [left, right) outside the runs.
  template <class F>
  void forEachOutside(int left, int right, F&& f) const {
    int x = left;
    for (int i = 0; i < n_ && x < right; ++i) {
      if (runs_[i].right <= x) continue;
      if (runs_[i].left >= right) break;
      if (runs_[i].left > x) f(x, runs_[i].left);
      x = std::max(x, runs_[i].right);
    }
    if (x < right) f(x, right);
  }
  // Calls f(l, r) for each part of [left, right) inside the runs.
  template <class F>
  void forEachInside(int left, int right, F&& f) const {
    for (int i = 0; i < n_; ++i) {
      int l = std::max(left, runs_[i].left), r = std::min(right, runs_[i].right);
      if (l < r) f(l, r);
    }
  }
  int64_t width() const {
    int64_t w = 0;
    for (int i = 0; i < n_; ++i) w += runs_[i].right - runs_[i].left;
    return w;
  }

 private:
  OpaqueRun runs_[kMax];
  int n_ = 0;
};

using Cover = Runs<4, false>;
using Changed = Runs<8, true>;

// The bands of rows of `area`, from its top, kBandRows each.
struct Bands {
  SDL_Rect area;
  int count() const { return (area.h + kBandRows - 1) / kBandRows; }
  int top(int b) const { return area.y + b * kBandRows; }
  int bottom(int b) const { return std::min(area.y + area.h, top(b) + kBandRows); }
  int of(int y) const { return (y - area.y) / kBandRows; }  // y within the area
};

// The items of a frame taken from the front to the back, each shown where nothing
// already taken hides it.
class FrontToBack {
 public:
  FrontToBack(const SDL_Rect& clip, const std::vector<Changed>* within)
      : bands_{clip}, cover_(bands_.count()), within_(within) {}

  // Calls f(band, top, bottom, left, right) for each range of `area` (within the clip)
  // that shows, and lies in the damage when one is given, band by band.
  template <class F>
  void shown(const SDL_Rect& area, F&& f) const {
    for (int b = bands_.of(area.y); b < bands_.count() && bands_.top(b) < area.y + area.h; ++b) {
      int top = std::max(area.y, bands_.top(b)),
          bottom = std::min(area.y + area.h, bands_.bottom(b));
      auto show = [&](int l, int r) { f(b, top, bottom, l, r); };
      auto outside = [&](int l, int r) { cover_[b].forEachOutside(l, r, show); };
      if (within_)
        (*within_)[b].forEachInside(area.x, area.x + area.w, outside);
      else
        outside(area.x, area.x + area.w);
    }
  }

  // From now on what lies behind `item`'s opaque rows is hidden, in the bands they fill.
  void hide(const DrawItem& item) {
    if (!item.opaque) return;
    const OpaqueRows& rows = *item.opaque;
    const int x0 = int(item.dst.x), y0 = int(item.dst.y), y1 = y0 + int(rows.size());
    for (int b = std::max(0, bands_.of(std::max(y0, bands_.area.y))); b < bands_.count(); ++b) {
      int top = bands_.top(b), bottom = bands_.bottom(b);
      if (bottom > y1) break;
      if (top < y0) continue;  // hidden only where every row of the band is
      int left = bands_.area.x, right = bands_.area.x + bands_.area.w;
      for (int y = top; y < bottom && left < right; ++y) {
        const OpaqueRun& run = rows[y - y0];
        left = std::max(left, x0 + run.left);
        right = std::min(right, x0 + run.right);
      }
      cover_[b].add(left, right);
    }
  }

 private:
  Bands bands_;
  std::vector<Cover> cover_;
  const std::vector<Changed>* within_;
};

// Collects one item's pieces band by band, joining a piece to the one right above it
// when both span the same columns.
class PieceRows {
 public:
  PieceRows(std::vector<Piece>& out, int item) : out_(out), item_(item) {}
  void add(int band, int left, int right, int top, int bottom) {
    if (band != band_) above_.swap(current_), current_.clear(), band_ = band;
    for (size_t i : above_) {
      SDL_Rect& r = out_[i].rect;
      if (r.x == left && r.x + r.w == right && r.y + r.h == top) {
        r.h = bottom - r.y;
        current_.push_back(i);
        return;
      }
    }
    current_.push_back(out_.size());
    out_.push_back({item_, SDL_Rect{left, top, right - left, bottom - top}});
  }

 private:
  std::vector<Piece>& out_;
  int item_;
  int band_ = -1;
  std::vector<size_t> above_, current_;
};

// The pieces of `items` and the background within `clip` (and the damage, when given),
// in drawing order.
void piecesOf(std::span<const DrawItem> items, const SDL_Rect& clip,
              const std::vector<Changed>* within, std::vector<Piece>& out) {
  out.clear();
  if (clip.w <= 0 || clip.h <= 0) return;
  FrontToBack walk(clip, within);
  auto add = [&](int item, const SDL_Rect& area) {
    PieceRows pieces(out, item);
    walk.shown(area, [&](int band, int top, int bottom, int l, int r) {
      pieces.add(band, l, r, top, bottom);
    });
  };
  for (size_t i = items.size(); i-- > 0;) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&items[i].bounds, &clip, &area)) continue;
    add(int(i), area);
    walk.hide(items[i]);
  }
  add(-1, clip);
  std::reverse(out.begin(), out.end());  // drawn from the back to the front
}

// Items are matched by their object and their place among that object's items.
uint64_t keyOf(uint64_t object, uint32_t nth) {
  return object * 64 + nth;
}

// Which items differ between two frames: the next frame's items that came, changed or
// moved in the drawing order, and the last frame's that went, changed or moved.
struct Changes {
  std::vector<char> previous, next;
  bool any = false;
};

Changes changesBetween(std::span<const DrawItem> previous, std::span<const DrawItem> next) {
  std::unordered_map<uint64_t, size_t> before;
  before.reserve(previous.size());
  {
    std::unordered_map<uint64_t, uint32_t> nth;
    for (size_t i = 0; i < previous.size(); ++i)
      before.emplace(keyOf(previous[i].object, nth[previous[i].object]++), i);
  }
  Changes changes{std::vector<char>(previous.size(), 1), std::vector<char>(next.size(), 1)};
  std::unordered_map<uint64_t, uint32_t> nth;
  size_t latest = 0;  // the highest earlier place of the items kept so far
  bool kept = false;
  for (size_t i = 0; i < next.size(); ++i) {
    const DrawItem& item = next[i];
    auto it = before.find(keyOf(item.object, nth[item.object]++));
    if (it == before.end()) continue;
    const DrawItem& old = previous[it->second];
    bool same = old.identity == item.identity && SDL_RectEquals(&old.bounds, &item.bounds) &&
                old.op == item.op;
    // An item drawn before one it used to follow may now cover it differently.
    bool reordered = kept && it->second < latest;
    changes.previous[it->second] = changes.next[i] = !same || reordered;
    if (!reordered) latest = std::max(latest, it->second);
    kept = true;
  }
  for (char c : changes.previous) changes.any |= c != 0;
  for (char c : changes.next) changes.any |= c != 0;
  return changes;
}

// Marks in `damage` where the changed items of `items` show in their own frame.
void markShown(std::span<const DrawItem> items, const std::vector<char>& changed,
               const SDL_Rect& screen, std::vector<Changed>& damage) {
  FrontToBack walk(screen, nullptr);
  for (size_t i = items.size(); i-- > 0;) {
    SDL_Rect area;
    if (!SDL_IntersectRect(&items[i].bounds, &screen, &area)) continue;
    if (changed[i])
      walk.shown(area, [&](int band, int, int, int l, int r) { damage[band].add(l, r); });
    walk.hide(items[i]);
  }
}

}  // namespace

void visibleParts(std::span<const DrawItem> items, const SDL_Rect& clip,
                  std::vector<Piece>& out) {
  piecesOf(items, clip, nullptr, out);
}

int64_t redrawnParts(std::span<const DrawItem> previous, std::span<const DrawItem> next,
                     const SDL_Rect& screen, bool whole, std::vector<Piece>& out) {
  out.clear();
  if (screen.w <= 0 || screen.h <= 0) return 0;
  if (whole) {
    piecesOf(next, screen, nullptr, out);
    return area(screen);
  }
  const Changes changes = changesBetween(previous, next);
  if (!changes.any) return 0;
  const Bands bands{screen};
  std::vector<Changed> damage(bands.count());
  markShown(previous, changes.previous, screen, damage);
  markShown(next, changes.next, screen, damage);
  int64_t redrawn = 0;
  for (int b = 0; b < bands.count(); ++b)
    redrawn += damage[b].width() * (bands.bottom(b) - bands.top(b));
  if (redrawn > 0) piecesOf(next, screen, &damage, out);
  return redrawn;
}

bool anyChange(std::span<const DrawItem> previous, std::span<const DrawItem> next) {
  return changesBetween(previous, next).any;
}

uint64_t newSerial() {
  // The loop's thread only, shared by every renderer so that no two serials meet.
  static uint64_t last = 0;
  return ++last;
}

uintptr_t serialOf(SDL_Texture* texture) {
  void* serial = SDL_GetTextureUserData(texture);
  if (!serial) {
    serial = reinterpret_cast<void*>(uintptr_t(newSerial()));
    SDL_SetTextureUserData(texture, serial);
  }
  return reinterpret_cast<uintptr_t>(serial);
}

void seal(DrawItem& item, uint64_t serial) {
  Hash h;
  h.add(item.op).add(serial).add(item.hasSrc).add(item.color.r).add(item.color.g);
  h.add(item.color.b).add(item.color.a).add(item.blend);
  if (item.op == DrawItem::Op::circle)
    h.add(item.stroke.r)
        .add(item.stroke.g)
        .add(item.stroke.b)
        .add(item.stroke.a)
        .add(item.lineWidth);
  if (item.gradient)
    h.add(item.color2.r).add(item.color2.g).add(item.color2.b).add(item.color2.a);
  if (item.hasSrc) h.add(item.src.x).add(item.src.y).add(item.src.w).add(item.src.h);
  if (item.op == DrawItem::Op::geometry) {
    for (const SDL_Vertex& v : item.vertices) h.add(v.position.x).add(v.position.y);
  } else {
    h.add(item.dst.x)
        .add(item.dst.y)
        .add(item.dst.w)
        .add(item.dst.h)
        .add(item.angle)
        .add(item.flip);
  }
  item.identity = h.value();
  if (item.op == DrawItem::Op::geometry) {
    float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : item.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    item.bounds = {int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1 - x0)) + 3,
                   int(std::ceil(y1 - y0)) + 3};
    return;
  }
  const SDL_FRect& d = item.dst;
  if (item.angle == 0) {
    item.bounds = {int(std::floor(d.x)) - 1, int(std::floor(d.y)) - 1, int(std::ceil(d.w)) + 3,
                   int(std::ceil(d.h)) + 3};
    return;
  }
  // A turned copy stays within the circle around its centre.
  double r = lengthOf(d.w, d.h) / 2;
  double cx = d.x + d.w / 2.0, cy = d.y + d.h / 2.0;
  item.bounds = {int(std::floor(cx - r)) - 1, int(std::floor(cy - r)) - 1,
                 int(std::ceil(2 * r)) + 3, int(std::ceil(2 * r)) + 3};
}

}  // namespace engine::sdl
