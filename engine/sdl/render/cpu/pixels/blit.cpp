#include "engine/sdl/render/cpu/pixels/blit.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/sdl/render/cpu/pixels/pixel_loops.h"

namespace engine::sdl {
namespace {

using namespace pixels;

constexpr double kPi = 3.14159265358979323846;

// The part of `frame` that may be drawn on: all of it, or what `clip` leaves of it;
// false when that is nothing.
bool drawnArea(const SDL_Surface* frame, const SDL_Rect* clip, SDL_Rect& area) {
  area = {0, 0, frame->w, frame->h};
  return !clip || SDL_IntersectRect(&area, clip, &area);
}

uint32_t* rowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
}

// Pixel for pixel: the picture's top left corner lands on (x0, y0).
void blendCopy(const Pixels& p, int x0, int y0, const Tint& tint, SDL_Surface* frame,
               const SDL_Rect& box) {
  for (int y = box.y; y < box.y + box.h; ++y) {
    const uint32_t* src = p.data + size_t(y - y0) * p.stride + (box.x - x0);
    runLoops<&PixelLoops::blendRow>(0, box.w, src, rowOf(frame, y) + box.x, tint);
  }
}

// The steps k of a walk from `start` by `step` within [first, last) that land strictly
// inside (lo, hi), narrowing first and last; only narrows the work, so rounding here
// costs nothing but a pixel tested. `perStep` is 1 / step (any value when step is 0).
void narrow(double start, double step, double perStep, double lo, double hi, int& first,
            int& last) {
  if (step == 0) {
    if (!(start > lo && start < hi)) last = first;
    return;
  }
  double k0 = (lo - start) * perStep, k1 = (hi - start) * perStep;
  if (k0 > k1) std::swap(k0, k1);
  first = std::max(first, int(std::clamp(std::floor(k0), -1.0, 1e9)));
  last = std::min(last, int(std::clamp(std::ceil(k1), -1.0, 1e9)) + 1);
}

// x rounded to the nearest integer, halves away from zero (as std::lround, inline).
inline int32_t rounded(double x) {
  return int32_t(x < 0 ? x - 0.5 : x + 0.5);
}

// Each frame pixel of `box` takes the bilinear sample of the picture at the inverse of
// its centre.
void blendMapped(const Pixels& p, const Affine& toFrame, const Tint& tint, SDL_Surface* frame,
                 const SDL_Rect& box) {
  const Affine inv = toFrame.inverse();
  constexpr double kOne = 65536;
  const int32_t du = rounded(inv.a * kOne), dv = rounded(inv.b * kOne);
  const double perU = inv.a == 0 ? 0 : 1 / inv.a, perV = inv.b == 0 ? 0 : 1 / inv.b;
  for (int y = box.y; y < box.y + box.h; ++y) {
    // Sample coordinates are picture pixel centres: the picture's pixel (0, 0) is at 0.
    Point start = inv.apply(Point{box.x + 0.5, y + 0.5});
    double u = start.x - 0.5, v = start.y - 0.5;
    int first = 0, last = box.w;
    narrow(u, inv.a, perU, -1, p.w, first, last);
    narrow(v, inv.b, perV, -1, p.h, first, last);
    if (first >= last) continue;
    // Pixel i of the row samples at (fu, fv) + (i - first) (du, dv).
    const Walk walk{rounded((u + first * inv.a) * kOne), rounded((v + first * inv.b) * kOne), du,
                    dv};
    // Where all four texels lie inside the picture: the bounds are tested only at the ends.
    int lo = 0, hi = last - first;
    narrow(walk.fu / kOne, inv.a, perU, 0, p.w - 1, lo, hi);
    narrow(walk.fv / kOne, inv.b, perV, 0, p.h - 1, lo, hi);
    while (lo < hi && !walk.inside(lo, p.w, p.h)) ++lo;
    while (hi > lo && !walk.inside(hi - 1, p.w, p.h)) --hi;
    if (lo >= hi) lo = hi = last - first;
    uint32_t* dst = rowOf(frame, y) + box.x + first;
    auto checked = [&](int from, int to) {
      for (int i = from; i < to; ++i)
        dst[i] = sampledOver(p, walk.fu + i * walk.du, walk.fv + i * walk.dv, tint, dst[i]);
    };
    checked(0, lo);
    runLoops<&PixelLoops::sampleRow>(lo, hi, p, walk, tint, dst);
    checked(hi, last - first);
  }
}

// An upright picture scaled (no turn, no mirror): each frame pixel whose centre lies in the
// picture's box takes the bilinear sample there, held to the picture's edge pixels at its
// rim, as a copy resized to the box ends; pictures laid edge to edge then meet with neither a
// seam nor a soft rim between them.
void blendUpright(const Pixels& p, const Affine& toFrame, const Tint& tint, SDL_Surface* frame,
                  const SDL_Rect& area) {
  // The pixels whose centres lie in [tx, tx + a w) x [ty, ty + d h).
  const int x0 = std::max(area.x, int(std::ceil(toFrame.tx - 0.5)));
  const int x1 = std::min(area.x + area.w, int(std::ceil(toFrame.tx + toFrame.a * p.w - 0.5)));
  const int y0 = std::max(area.y, int(std::ceil(toFrame.ty - 0.5)));
  const int y1 = std::min(area.y + area.h, int(std::ceil(toFrame.ty + toFrame.d * p.h - 0.5)));
  if (x0 >= x1 || y0 >= y1) return;
  constexpr double kOne = 65536;
  const double perX = 1 / toFrame.a, perY = 1 / toFrame.d;
  // The last sample that still has its four texels inside: within 1/65536 of the edge pixel.
  const int32_t uMax = (p.w - 1) * 65536 - 1, vMax = (p.h - 1) * 65536 - 1;
  const int32_t du = rounded(perX * kOne);
  const int32_t fu = rounded(((x0 + 0.5 - toFrame.tx) * perX - 0.5) * kOne);
  // Pixels [lo, hi) of a row sample inside; those before and after are held to the edge.
  const int n = x1 - x0;
  const int lo = std::clamp(fu >= 0 ? 0 : int((-int64_t(fu) + du - 1) / du), 0, n);
  const int hi = std::clamp(fu > uMax ? 0 : int((int64_t(uMax) - fu) / du) + 1, lo, n);
  for (int y = y0; y < y1; ++y) {
    const double v = (y + 0.5 - toFrame.ty) * perY - 0.5;
    const int32_t fv = std::clamp(rounded(v * kOne), 0, vMax);
    uint32_t* dst = rowOf(frame, y) + x0;
    for (int i = 0; i < lo; ++i) dst[i] = sampledOver(p, 0, fv, tint, dst[i]);
    runLoops<&PixelLoops::sampleRow>(lo, hi, p, Walk{fu, fv, du, 0}, tint, dst);
    for (int i = hi; i < n; ++i) dst[i] = sampledOver(p, uMax, fv, tint, dst[i]);
  }
}

bool isUpright(const Affine& m) {
  return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
}

bool isWholeShift(const Affine& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
         m.ty == std::floor(m.ty);
}

}  // namespace

SDL_Rect opaqueCore(const SDL_Surface* picture) {
  SDL_Rect best{0, 0, 0, 0};
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return best;
  // Row by row, the height of the opaque column above each pixel; the largest rectangle
  // under that skyline, found with a stack of rising heights.
  const int w = picture->w;
  std::vector<int> height(size_t(w) + 1, 0), stack;
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                        size_t(y) * picture->pitch);
    for (int x = 0; x < w; ++x) height[x] = row[x] >> 24 == 255 ? height[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {  // height[w] stays 0: it empties the stack
      while (!stack.empty() && height[stack.back()] >= height[x]) {
        int h = height[stack.back()];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        if (int64_t(h) * (x - left) > int64_t(best.w) * best.h) best = {left, y - h + 1, x - left, h};
      }
      stack.push_back(x);
    }
  }
  return best;
}

void coveredSpan(const Affine& toFrame, const SDL_Rect& core, int y, int& left, int& right) {
  left = right = 0;
  if (core.w < 2 || core.h < 2 || toFrame.determinant() == 0) return;
  // A pixel is covered when all four texels of its sample lie in the core: u in
  // [x0, x0 + w - 1), v likewise. The margin outweighs the fixed-point walk's rounding.
  constexpr double kMargin = 0.01;
  const Affine inv = toFrame.inverse();
  double lo = -1e9, hi = 1e9;  // of frame x + 0.5
  auto within = [&](double start, double step, double min, double max) {
    min += kMargin, max -= kMargin;
    if (step == 0) {
      if (start < min || start > max) lo = 1, hi = 0;
      return;
    }
    double a = (min - start) / step, b = (max - start) / step;
    lo = std::max(lo, std::min(a, b));
    hi = std::min(hi, std::max(a, b));
  };
  // Pixel x samples at u = inv.a (x + 0.5) + inv.c (y + 0.5) + inv.tx - 0.5, v likewise.
  within(inv.c * (y + 0.5) + inv.tx - 0.5, inv.a, core.x, core.x + core.w - 1);
  within(inv.d * (y + 0.5) + inv.ty - 0.5, inv.b, core.y, core.y + core.h - 1);
  if (lo > hi) return;
  left = int(std::ceil(lo - 0.5));
  right = int(std::floor(hi - 0.5)) + 1;
  if (left >= right) left = right = 0;
}

bool canBlendOnto(const SDL_Surface* frame) {
  const SDL_PixelFormat* f = frame ? frame->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Amask == 0 && f->Rmask == 0xFF0000 &&
         f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

Affine copyMap(int w, int h, const SDL_FRect& dst, double degrees, bool mirrored) {
  double sx = w > 0 ? dst.w / w : 0, sy = h > 0 ? dst.h / h : 0;
  // Picture pixels to a box about the origin, mirrored, turned, then moved to dst's centre.
  Affine toBox{sx, 0, 0, sy, -dst.w / 2.0, -dst.h / 2.0};
  Affine mirror{mirrored ? -1.0 : 1.0, 0, 0, 1, 0, 0};
  double rad = degrees * kPi / 180;
  double cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
  Affine turn{cs, sn, -sn, cs, dst.x + dst.w / 2.0, dst.y + dst.h / 2.0};
  return turn * mirror * toBox;
}

void premultiply(SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  for (int y = 0; y < picture->h; ++y) {
    uint32_t* row = rowOf(picture, y);
    for (int x = 0; x < picture->w; ++x) {
      uint32_t p = row[x], a = p >> 24;
      if (a == 255) continue;
      row[x] = a << 24 | mul255((p >> 16) & 255, a) << 16 | mul255((p >> 8) & 255, a) << 8 |
               mul255(p & 255, a);
    }
  }
}

SurfacePtr premultipliedPart(const SDL_Surface* picture, const SDL_Rect& part) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || part.x < 0 ||
      part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > picture->w ||
      part.y + part.h > picture->h)
    return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  for (int y = 0; y < part.h; ++y)
    std::memcpy(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch,
                static_cast<const Uint8*>(picture->pixels) + size_t(part.y + y) * picture->pitch +
                    size_t(part.x) * 4,
                size_t(part.w) * 4);
  premultiply(out.get());
  return out;
}

uint32_t straightPixel(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
}

void straighten(SDL_Surface* picture) {
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  for (int y = 0; y < picture->h; ++y) {
    uint32_t* row = rowOf(picture, y);
    for (int x = 0; x < picture->w; ++x) row[x] = straightPixel(row[x]);
  }
}

void blendRow(const uint32_t* src, uint32_t* dst, int n) {
  static const Tint none(SDL_Color{255, 255, 255, 255});
  runLoops<&PixelLoops::blendRow>(0, n, src, dst, none);
}

void blendPicture(const SDL_Surface* picture, const Affine& toFrame, Uint8 alpha,
                  SDL_Surface* frame, const SDL_Rect* clip) {
  blendPicture(picture, toFrame, SDL_Color{255, 255, 255, alpha}, frame, clip);
}

void blendPicture(const SDL_Surface* picture, const Affine& toFrame, SDL_Color tint,
                  SDL_Surface* frame, const SDL_Rect* clip) {
  if (!picture || !frame || tint.a == 0 || picture->w <= 0 || picture->h <= 0 ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888 || !canBlendOnto(frame) ||
      toFrame.determinant() == 0)
    return;
  Bounds on = toFrame.apply(Bounds{0, 0, double(picture->w), double(picture->h)});
  SDL_Rect box{int(std::floor(on.xMin)), int(std::floor(on.yMin)), 0, 0};
  box.w = int(std::ceil(on.xMax)) - box.x;
  box.h = int(std::ceil(on.yMax)) - box.y;
  SDL_Rect area{0, 0, frame->w, frame->h};
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return;
  if (!SDL_IntersectRect(&box, &area, &box)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  Pixels p{static_cast<const uint32_t*>(picture->pixels), picture->w, picture->h,
           picture->pitch / 4};
  if (isWholeShift(toFrame))
    blendCopy(p, int(toFrame.tx), int(toFrame.ty), Tint(tint), frame, box);
  else if (isUpright(toFrame) && p.w > 1 && p.h > 1)
    blendUpright(p, toFrame, Tint(tint), frame, area);
  else
    blendMapped(p, toFrame, Tint(tint), frame, box);
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void fillRect(SDL_Surface* frame, const SDL_FRect& area, SDL_Color color, const SDL_Rect* clip) {
  if (!frame || color.a == 0 || !canBlendOnto(frame) || !(area.w > 0) || !(area.h > 0)) return;
  SDL_Rect bounds;
  if (!drawnArea(frame, clip, bounds)) return;
  // Cut to whole pixels first (which keeps each pixel's coverage), so that a rectangle
  // far larger than the frame turns into integers safely.
  const double x0 = std::max<double>(area.x, bounds.x);
  const double x1 = std::min<double>(double(area.x) + area.w, bounds.x + bounds.w);
  const double y0 = std::max<double>(area.y, bounds.y);
  const double y1 = std::min<double>(double(area.y) + area.h, bounds.y + bounds.h);
  if (!(x0 < x1) || !(y0 < y1)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t opaque =
      0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | uint32_t(color.b);
  // The colour at the part of its alpha that covers a pixel, premultiplied.
  auto at = [&](double coverage) {
    return scaled(opaque, factor(uint32_t(std::lround(color.a * coverage))));
  };
  auto cover = [](int p, double lo, double hi) {
    return std::min(p + 1.0, hi) - std::max<double>(p, lo);
  };
  // Pixels [left, right) of a row are covered whole; at most one on either side in part.
  const int first = int(std::floor(x0)), last = int(std::ceil(x1));
  const int left = std::min(int(std::ceil(x0)), last), right = std::max(int(std::floor(x1)), left);
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
    const double cy = cover(y, y0, y1);
    uint32_t* row = rowOf(frame, y);
    for (int x = first; x < left; ++x) row[x] = over(row[x], at(cy * cover(x, x0, x1)));
    runLoops<&PixelLoops::fillRow>(left, right, row, at(cy));
    for (int x = std::max(right, first); x < last; ++x)
      row[x] = over(row[x], at(cy * cover(x, x0, x1)));
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void fillGradient(SDL_Surface* frame, const SDL_FRect& area, SDL_Color top, SDL_Color bottom,
                  const SDL_Rect* clip) {
  if (!frame || !(area.h > 0)) return;
  SDL_Rect bounds;
  if (!drawnArea(frame, clip, bounds)) return;
  const double y0 = std::max<double>(area.y, bounds.y);
  const double y1 = std::min<double>(double(area.y) + area.h, bounds.y + bounds.h);
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
    const double t = std::clamp((y + 0.5 - area.y) / area.h, 0.0, 1.0);
    const double a = top.a + (bottom.a - top.a) * t;
    auto channel = [&](Uint8 from, Uint8 to) {
      if (a <= 0) return Uint8(0);
      const double premultiplied = from * top.a + (to * bottom.a - from * top.a) * t;
      return Uint8(std::clamp(std::lround(premultiplied / a), 0L, 255L));
    };
    const SDL_Color c{channel(top.r, bottom.r), channel(top.g, bottom.g),
                      channel(top.b, bottom.b), Uint8(std::lround(a))};
    const double from = std::max<double>(y, y0), to = std::min<double>(y + 1, y1);
    fillRect(frame, SDL_FRect{area.x, float(from), area.w, float(to - from)}, c, clip);
  }
}

namespace {

// The share of a pixel inside a straight edge whose normal is the unit vector (nx, ny),
// the pixel's centre lying `inside` within it (negative: outside).
double edgeCover(double inside, double nx, double ny) {
  double a = std::abs(nx), b = std::abs(ny);
  if (a < b) std::swap(a, b);
  double u = inside + (a + b) / 2;  // 0 .. a + b across the pixel
  if (u <= 0) return 0;
  if (u >= a + b) return 1;
  if (u < b) return u * u / (2 * a * b);
  if (u <= a) return (u - b / 2) / a;
  double v = a + b - u;
  return 1 - v * v / (2 * a * b);
}

// Straight `c` at `share` of its alpha, premultiplied, as doubles 0..255.
struct Premultiplied {
  double a, r, g, b;
};
Premultiplied share(SDL_Color c, double part) {
  double k = c.a / 255.0 * part;
  return {255 * k, c.r * k, c.g * k, c.b * k};
}

uint32_t packed(const Premultiplied& p) {
  auto byte = [](double v) { return uint32_t(std::clamp(v + 0.5, 0.0, 255.0)); };
  return byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
}

}  // namespace

void blendCircle(SDL_Surface* frame, Point centre, double radius, double strokeWidth,
                 SDL_Color fill, SDL_Color stroke, const SDL_Rect* clip) {
  const bool filled = fill.a > 0, stroked = stroke.a > 0 && strokeWidth > 0;
  if (!frame || !canBlendOnto(frame) || !(radius >= 0) || (!filled && !stroked)) return;
  SDL_Rect area;
  if (!drawnArea(frame, clip, area)) return;
  const double outer = stroked ? radius + strokeWidth / 2 : radius;
  const double inner = stroked ? radius - strokeWidth / 2 : radius;
  // Pixels whose centres lie within `solid` of the centre are inside the disc whole and
  // clear of the ring: the fill alone, or nothing.
  const double solid = inner - 0.75;
  const double reach = outer + 1;
  const int top = std::max(area.y, int(std::floor(centre.y - reach)));
  const int bottom = std::min(area.y + area.h, int(std::ceil(centre.y + reach)));
  if (top >= bottom) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t inside = filled ? packed(share(fill, 1)) : 0;
  for (int y = top; y < bottom; ++y) {
    const double dy = y + 0.5 - centre.y;
    if (std::abs(dy) >= reach) continue;
    const double half = std::sqrt(reach * reach - dy * dy);
    const int first = std::max(area.x, int(std::floor(centre.x - half)));
    const int last = std::max(first, std::min(area.x + area.w, int(std::ceil(centre.x + half))));
    int left = last, right = last;  // [left, right): the solid middle of the row
    if (solid > std::abs(dy)) {
      const double in = std::sqrt(solid * solid - dy * dy);
      left = std::clamp(int(std::ceil(centre.x - in - 0.5)), first, last);
      right = std::clamp(int(std::floor(centre.x + in - 0.5)) + 1, left, last);
    }
    uint32_t* row = rowOf(frame, y);
    auto edge = [&](int x) {
      const double dx = x + 0.5 - centre.x, d = std::sqrt(dx * dx + dy * dy);
      // Wholly outside, or (a ring alone) wholly in its hole.
      if (d >= outer + 0.75 || (!filled && d <= inner - 0.75)) return;
      const double nx = d > 0 ? dx / d : 1, ny = d > 0 ? dy / d : 0;
      Premultiplied p{0, 0, 0, 0};
      if (filled) p = share(fill, edgeCover(radius - d, nx, ny));
      if (stroked) {
        double ring = edgeCover(outer - d, nx, ny) - (inner > 0 ? edgeCover(inner - d, nx, ny) : 0);
        Premultiplied s = share(stroke, ring);
        double under = 1 - s.a / 255;
        p = {s.a + p.a * under, s.r + p.r * under, s.g + p.g * under, s.b + p.b * under};
      }
      if (p.a > 0) row[x] = over(row[x], packed(p));
    };
    for (int x = first; x < left; ++x) edge(x);
    if (filled) runLoops<&PixelLoops::fillRow>(left, right, row, inside);
    for (int x = right; x < last; ++x) edge(x);
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

void blendPart(const SDL_Surface* picture, const SDL_Rect& part, SDL_Point at, bool mirrored,
               Uint8 alpha, SDL_Surface* frame, const SDL_Rect* clip) {
  if (!picture || !frame || alpha == 0 || SDL_MUSTLOCK(picture) ||
      picture->format->format != SDL_PIXELFORMAT_ARGB8888 || !canBlendOnto(frame))
    return;
  // What of the part lies inside the picture, and where that lands (outside is clear).
  const SDL_Rect whole{0, 0, picture->w, picture->h};
  SDL_Rect from;
  if (!SDL_IntersectRect(&part, &whole, &from)) return;
  SDL_Rect box{mirrored ? at.x + (part.x + part.w) - (from.x + from.w) : at.x + from.x - part.x,
               at.y + from.y - part.y, from.w, from.h};
  SDL_Rect area;
  if (!drawnArea(frame, clip, area) || !SDL_IntersectRect(&box, &area, &box)) return;
  if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return;
  const uint32_t k = factor(alpha);
  const int step = mirrored ? -1 : 1;
  const int stride = picture->pitch / 4;
  for (int y = box.y; y < box.y + box.h; ++y) {
    const int sx = mirrored ? part.x + part.w - 1 - (box.x - at.x) : part.x + (box.x - at.x);
    const uint32_t* src =
        static_cast<const uint32_t*>(picture->pixels) + size_t(part.y + (y - at.y)) * stride + sx;
    runLoops<&PixelLoops::blendStraightRow>(0, box.w, src, step, rowOf(frame, y) + box.x, k);
  }
  if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
}

}  // namespace engine::sdl
