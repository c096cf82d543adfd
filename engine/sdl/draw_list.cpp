#include "engine/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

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

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// A band's rows hidden, as up to kCoverRuns x ranges, sorted and apart. A run that would
// be one too many drops the shortest: less is hidden, nothing wrongly.
constexpr int kBandRows = 8;
constexpr int kCoverRuns = 4;

class Cover {
 public:
  void add(int left, int right) {
    if (left >= right) return;
    OpaqueRun next[kCoverRuns + 1];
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
    if (n > kCoverRuns) {
      auto width = [](const OpaqueRun& r) { return r.right - r.left; };
      int shortest = 0;
      for (int i = 1; i < n; ++i)
        if (width(next[i]) < width(next[shortest])) shortest = i;
      std::copy(next + shortest + 1, next + n, next + shortest);
      --n;
    }
    std::copy(next, next + n, runs_);
    n_ = n;
  }
  // Calls show(l, r) for each part of [left, right) not hidden.
  template <class F>
  void forEachShown(int left, int right, F&& show) const {
    int x = left;
    for (int i = 0; i < n_ && x < right; ++i) {
      if (runs_[i].right <= x) continue;
      if (runs_[i].left >= right) break;
      if (runs_[i].left > x) show(x, runs_[i].left);
      x = std::max(x, runs_[i].right);
    }
    if (x < right) show(x, right);
  }

 private:
  OpaqueRun runs_[kCoverRuns];
  int n_ = 0;
};

// Collects one item's pieces band by band, joining a piece to the one right above it
// when both span the same columns.
class PieceRows {
 public:
  PieceRows(std::vector<Piece>& out, int item) : out_(out), item_(item) {}
  void nextBand() { above_.swap(current_), current_.clear(); }
  void add(int left, int right, int top, int bottom) {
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
  std::vector<size_t> above_, current_;
};

}  // namespace

void visibleParts(const std::vector<DrawItem>& items, const SDL_Rect& clip,
                  std::vector<Piece>& out) {
  out.clear();
  if (clip.w <= 0 || clip.h <= 0) return;
  const int bands = (clip.h + kBandRows - 1) / kBandRows;
  std::vector<Cover> cover(bands);
  auto bandTop = [&](int b) { return clip.y + b * kBandRows; };
  auto bandBottom = [&](int b) { return std::min(clip.y + clip.h, bandTop(b) + kBandRows); };
  // What shows of `area` band by band, added to `out` as pieces of `item`.
  auto shown = [&](int item, const SDL_Rect& area) {
    PieceRows pieces(out, item);
    for (int b = (area.y - clip.y) / kBandRows; b < bands && bandTop(b) < area.y + area.h; ++b) {
      pieces.nextBand();
      int top = std::max(area.y, bandTop(b)), bottom = std::min(area.y + area.h, bandBottom(b));
      cover[b].forEachShown(area.x, area.x + area.w,
                            [&](int l, int r) { pieces.add(l, r, top, bottom); });
    }
  };
  // From the front to the back: each item shows where nothing in front of it hides it.
  for (size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    SDL_Rect area;
    if (!SDL_IntersectRect(&item.bounds, &clip, &area)) continue;
    shown(int(i), area);
    if (!item.opaque) continue;
    const OpaqueRows& rows = *item.opaque;
    const int x0 = int(item.dst.x), y0 = int(item.dst.y);
    for (int b = std::max(0, (y0 - clip.y) / kBandRows); b < bands; ++b) {
      int top = bandTop(b), bottom = bandBottom(b);
      if (top >= y0 + int(rows.size())) break;
      if (top < y0) continue;  // hidden only where every row of the band is
      if (bottom > y0 + int(rows.size())) break;
      int left = clip.x, right = clip.x + clip.w;
      for (int y = top; y < bottom && left < right; ++y) {
        const OpaqueRun& run = rows[y - y0];
        left = std::max(left, x0 + run.left);
        right = std::min(right, x0 + run.right);
      }
      cover[b].add(left, right);
    }
  }
  shown(-1, clip);
  // Drawn from the back to the front.
  std::reverse(out.begin(), out.end());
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
  if (item.hasSrc) h.add(item.src.x).add(item.src.y).add(item.src.w).add(item.src.h);
  if (item.op == DrawItem::Op::geometry) {
    for (const SDL_Vertex& v : item.vertices) h.add(v.position.x).add(v.position.y);
  } else {
    h.add(item.dst.x).add(item.dst.y).add(item.dst.w).add(item.dst.h).add(item.angle).add(item.flip);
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
  double r = std::hypot(d.w, d.h) / 2;
  double cx = d.x + d.w / 2.0, cy = d.y + d.h / 2.0;
  item.bounds = {int(std::floor(cx - r)) - 1, int(std::floor(cy - r)) - 1,
                 int(std::ceil(2 * r)) + 3, int(std::ceil(2 * r)) + 3};
}

std::vector<SDL_Rect> damageBetween(const std::vector<DrawItem>& previous,
                                    const std::vector<DrawItem>& next) {
  // Items are matched by their object and their place among that object's items.
  auto keyOf = [](uint64_t object, uint32_t nth) { return object * 64 + nth; };
  std::unordered_map<uint64_t, size_t> before;
  before.reserve(previous.size());
  {
    std::unordered_map<uint64_t, uint32_t> nth;
    for (size_t i = 0; i < previous.size(); ++i)
      before.emplace(keyOf(previous[i].object, nth[previous[i].object]++), i);
  }
  std::vector<SDL_Rect> damage;
  std::vector<bool> matched(previous.size(), false);
  std::unordered_map<uint64_t, uint32_t> nth;
  size_t latest = 0;  // the highest earlier place of the items kept so far
  bool any = false;
  for (const DrawItem& item : next) {
    auto it = before.find(keyOf(item.object, nth[item.object]++));
    if (it == before.end()) {
      damage.push_back(item.bounds);
      continue;
    }
    const DrawItem& old = previous[it->second];
    matched[it->second] = true;
    bool same = old.identity == item.identity && SDL_RectEquals(&old.bounds, &item.bounds) &&
                old.op == item.op;
    // An item drawn before one it used to follow may now cover it differently.
    bool reordered = any && it->second < latest;
    if (!same || reordered) {
      damage.push_back(old.bounds);
      damage.push_back(item.bounds);
    }
    if (!reordered) latest = std::max(latest, it->second);
    any = true;
  }
  for (size_t i = 0; i < previous.size(); ++i)
    if (!matched[i]) damage.push_back(previous[i].bounds);
  return damage;
}

std::vector<SDL_Rect> mergeDamage(std::vector<SDL_Rect> rects, SDL_Point output) {
  const SDL_Rect screen{0, 0, output.x, output.y};
  std::vector<SDL_Rect> out;
  for (SDL_Rect r : rects) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &screen, &clipped)) out.push_back(clipped);
  }
  // So many, or so large, that joining them would cost more than drawing everything.
  int64_t covered = 0;
  for (const SDL_Rect& r : out) covered += area(r);
  if (out.size() > 512 || covered >= 3 * area(screen)) return {screen};
  // Two rectangles become one when their union costs little more than the pair: fewer
  // passes over the list, and no pixel drawn twice where they overlap.
  constexpr int64_t kSlack = 64 * 64;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size();) {
        SDL_Rect u = unite(out[i], out[j]);
        if (area(u) <= area(out[i]) + area(out[j]) + kSlack) {
          out[i] = u;
          out[j] = out.back();
          out.pop_back();
          joined = true;
          j = i + 1;  // the grown rectangle may now reach ones it passed
        } else {
          ++j;
        }
      }
  }
  int64_t total = 0;
  for (const SDL_Rect& r : out) total += area(r);
  if (total * 10 >= area(screen) * 6 || out.size() > 256) return {screen};
  return out;
}

}  // namespace engine::sdl
