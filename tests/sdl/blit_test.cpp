// The frame blends against a slow reference that samples the picture in floating point:
// alphas, clipping at the frame's edges and a clip rectangle, mirroring, turns, and
// pictures too small to cover a pixel centre; the fill of one colour against the area
// each pixel has inside the rectangle; a sheet's part copied pixel for pixel; discs and
// rings against their area in each pixel, counted on a fine grid.
#include "engine/sdl/render/cpu/pixels/blit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdl/render/cpu/pixels/pixel_loops.h"
#include "engine/sdl/sdl_ptr.h"
#include "tests/support/frame_pixels.h"

using namespace engine;
using engine::sdl::blendPicture;
using engine::sdl::copyMap;
using engine::sdl::SurfacePtr;

namespace {

// The cases place their shapes against this size: a 12 by 9 copy at {34, 26} runs off the right
// and bottom edges, and one at {50, 40} misses the frame altogether.
constexpr int kFrameW = 40, kFrameH = 30;

using tobbelkin::test::pixel;

SurfacePtr rampFrame() {
  return tobbelkin::test::rampFrame(kFrameW, kFrameH);
}

// `draw` onto a ramp frame by each set of blend loops this processor has: every set must
// give the bytes of the scalar loops, which are returned.
SurfacePtr drawnByEveryLoopSet(const std::function<void(SDL_Surface*)>& draw) {
  namespace px = engine::sdl::pixels;
  const std::vector<std::string> names = px::pixelLoopNames();
  EXPECT_TRUE(px::usePixelLoops("scalar"));
  // The scalar loops draw first and set the bytes the others are held to. Each set then gets a
  // fresh ramp, since blending onto an already drawn frame would count the picture twice.
  SurfacePtr reference = rampFrame();
  draw(reference.get());
  for (const std::string& name : names) {
    SCOPED_TRACE(name + " loops");
    EXPECT_TRUE(px::usePixelLoops(name));
    SurfacePtr frame = rampFrame();
    draw(frame.get());
    // Compares to the byte, alpha included, with no tolerance: the tests' tolerances are for the
    // distance from the floating-point reference, not for differences between sets of loops.
    EXPECT_EQ(0, std::memcmp(frame->pixels, reference->pixels, size_t(frame->pitch) * kFrameH));
  }
  // The chosen set outlives this call, so the first name is put back; otherwise the last set tried
  // would serve whatever is drawn next.
  px::usePixelLoops(names.front());
  return reference;
}

// A picture whose alpha and colours vary, with a clear border whose colour (magenta)
// must never bleed into the edges; straight alpha (blendPicture is given it premultiplied).
SurfacePtr picture(int w, int h) {
  SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A picture of one or two pixels a side would be all border, so clear and invisible; the
      // one-pixel and two-pixel cases therefore get none.
      bool border = w > 2 && h > 2 && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
      // Takes 0 to 199 off full alpha, so `a` never falls below 56 inside the border. At (1, 1) it
      // is 255 - 48 = 207.
      uint32_t a = border ? 0 : 255 - uint32_t((x * 37 + y * 11) % 200);
      uint32_t rgb = border ? 0xFF00FF : uint32_t(x * 20) << 16 | uint32_t(255 - y * 15) << 8 | 90;
      pixel(p.get(), x, y) = a << 24 | rgb;
    }
  return p;
}

// The straight-alpha texel as premultiplied doubles, clear outside the picture.
struct Sample {
  // `a` runs from 0 to 1 and the colours from 0 to 255, already multiplied by it. A clear texel
  // thus adds nothing to a weighted sum, whatever its colour, which keeps the magenta border out
  // of the reference.
  double a = 0, r = 0, g = 0, b = 0;
};
// Coordinates outside the picture are expected: along its edges the bilinear sample takes some of
// its four texels from there, which fades the edge out.
Sample texel(SDL_Surface* p, int x, int y) {
  if (x < 0 || y < 0 || x >= p->w || y >= p->h) return {};
  uint32_t v = pixel(p, x, y);
  double a = (v >> 24) / 255.0;
  return {a, a * ((v >> 16) & 255), a * ((v >> 8) & 255), a * (v & 255)};
}

// What a frame pixel should become: the bilinear sample at its centre's inverse, its
// colour times `tint` (red, green and blue of 255), over it.
uint32_t reference(SDL_Surface* pic, const Affine& toFrame, int alpha, SDL_Color tint, uint32_t d,
                   int x, int y) {
  // Goes backwards, from the centre of the frame pixel to the point of the picture that lands on
  // it, so the map must have an inverse.
  Point q = toFrame.inverse().apply(Point{x + 0.5, y + 0.5});
  // Texel centres lie at halves too; taking 0.5 off puts them on whole numbers. For a copy at {5,
  // 4} in its own size, frame pixel (5, 4) gives u = v = 0, which is texel (0, 0) alone.
  double u = q.x - 0.5, v = q.y - 0.5;
  // Floor rather than a plain cast, which would round towards zero. With the copy shifted to x =
  // 5.5, frame pixel 5 gives u = -0.5: x0 must be -1 and fx 0.5, half clear outside and half texel
  // 0.
  int x0 = int(std::floor(u)), y0 = int(std::floor(v));
  double fx = u - x0, fy = v - y0;
  Sample s;
  auto add = [&](int tx, int ty, double w) {
    Sample t = texel(pic, tx, ty);
    s.a += w * t.a, s.r += w * t.r, s.g += w * t.g, s.b += w * t.b;
  };
  // The four weights add up to 1, so a point amid equal texels gives that same texel back.
  add(x0, y0, (1 - fx) * (1 - fy));
  add(x0 + 1, y0, fx * (1 - fy));
  add(x0, y0 + 1, (1 - fx) * fy);
  add(x0 + 1, y0 + 1, fx * fy);
  double k = alpha / 255.0;
  auto channel = [&](double c, int shift) {
    double t = (shift == 16 ? tint.r : shift == 8 ? tint.g : tint.b) / 255.0;
    // The sample is premultiplied, so its colour is scaled by `k` but not by its alpha again. The
    // tint changes the colour and not how much of the frame shows through. An opaque 200 at alpha
    // 128 over 100 gives 100.4 + 49.8, rounded to 150.
    double out = c * t * k + ((d >> shift) & 255) * (1 - s.a * k);
    return uint32_t(std::clamp(std::lround(out), 0L, 255L)) << shift;
  };
  // The frame keeps its own alpha byte. The picture test compares whole pixels when it counts
  // changes, so a different alpha here would count as one.
  return (d & 0xFF000000u) | channel(s.r, 16) | channel(s.g, 8) | channel(s.b, 0);
}

// The largest difference among blue, green and red, in steps of 0 to 255; the alpha byte is left
// out.
int worstChannel(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return worst;
}

// `w` and `h` size the picture and `dst` is where all of it goes before turning, so a `dst` of
// another size scales it. A turn is about the centre of `dst` and can carry corners outside it.
struct Case {
  std::string name;
  int w, h;
  SDL_FRect dst;
  double degrees;
  bool mirrored;
  int alpha;
  int tolerance;  // in channel steps: the fixed-point blend rounds down a little
  SDL_Color tint{255, 255, 255, 255};  // its alpha is left out: `alpha` gives it
};

class BlendPictureTest : public ::testing::TestWithParam<Case> {};

// Every set of loops the same bytes, near the floating-point reference.
TEST_P(BlendPictureTest, MatchesTheReferenceAndLeavesTheRestAlone) {
  const Case& c = GetParam();
  SurfacePtr pic = picture(c.w, c.h), before = rampFrame();
  Affine map = copyMap(c.w, c.h, c.dst, c.degrees, c.mirrored);
  // A second copy, because premultiply changes the surface in place while the reference needs the
  // straight alpha of `pic`.
  SurfacePtr premultiplied = picture(c.w, c.h);
  engine::sdl::premultiply(premultiplied.get());
  const SDL_Color t = c.tint;
  SurfacePtr frame = drawnByEveryLoopSet([&](SDL_Surface* f) {
    // White goes through the overload that takes an alpha alone and other tints through the one
    // that takes a colour, so the table of cases exercises both.
    if (t.r == 255 && t.g == 255 && t.b == 255)
      blendPicture(premultiplied.get(), map, Uint8(c.alpha), f, nullptr);
    else
      blendPicture(premultiplied.get(), map, SDL_Color{t.r, t.g, t.b, Uint8(c.alpha)}, f, nullptr);
  });
  int worst = 0, changed = 0, meant = 0;
  for (int y = 0; y < kFrameH; ++y)
    for (int x = 0; x < kFrameW; ++x) {
      uint32_t d = pixel(before.get(), x, y), got = pixel(frame.get(), x, y);
      uint32_t want = reference(pic.get(), map, c.alpha, c.tint, d, x, y);
      worst = std::max(worst, worstChannel(got, want));
      changed += got != d;
      meant += want != d;
    }
  EXPECT_LE(worst, c.tolerance);
  // At alpha 3 a blend moves a channel by 3 steps at most, so a tolerance of 2 alone would say
  // little about the faint case. This asks that something is drawn when the reference says so, and
  // nothing when it does not.
  EXPECT_EQ(changed > 0, meant > 0);
}

// Every x86-64 has SSE2 and every arm64 NEON: a build whose table lost its loops would
// test the scalar ones against themselves.
TEST(PixelLoops, TheProcessorsVectorLoopsAreInTheTable) {
  const std::vector<std::string> names = engine::sdl::pixels::pixelLoopNames();
  ASSERT_FALSE(names.empty());
  // With the scalar loops last, the first name, which drawnByEveryLoopSet leaves chosen, is a
  // vector set wherever the table has one.
  EXPECT_EQ("scalar", names.back());
#if defined(__x86_64__)
  EXPECT_NE(std::find(names.begin(), names.end(), "sse2"), names.end());
#elif defined(__aarch64__)
  EXPECT_NE(std::find(names.begin(), names.end(), "neon"), names.end());
#endif
  // An unknown name must be refused and reported: drawnByEveryLoopSet relies on the returned value
  // to know that the set it names is the one drawing.
  EXPECT_FALSE(engine::sdl::pixels::usePixelLoops("no such loops"));
}

// The tolerance is 2 steps where picture and frame pixels match one to one, 3 where the picture is
// sampled, and 0 where nothing may change, through alpha 0 or a place outside the frame. The names
// end up in the test names, so they hold letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(
    Blits, BlendPictureTest,
    ::testing::Values(
        // Pixel for pixel.
        Case{"whole_opaque", 12, 9, {5, 4, 12, 9}, 0, false, 255, 2},
        Case{"whole_half", 12, 9, {5, 4, 12, 9}, 0, false, 128, 2},
        Case{"whole_faint", 12, 9, {5, 4, 12, 9}, 0, false, 3, 2},
        Case{"whole_clear", 12, 9, {5, 4, 12, 9}, 0, false, 0, 0},
        Case{"past_top_left", 12, 9, {-5, -3, 12, 9}, 0, false, 200, 2},
        Case{"past_bottom_right", 12, 9, {34, 26, 12, 9}, 0, false, 200, 2},
        Case{"wholly_outside", 12, 9, {50, 40, 12, 9}, 0, false, 255, 0},
        // Sixteen pixels a row by the widest loop, four by the next, one alone.
        Case{"whole_odd_width", 21, 5, {2, 3, 21, 5}, 0, false, 200, 2},
        // Sampled.
        Case{"half_pixel_shift", 12, 9, {5.5f, 4.25f, 12, 9}, 0, false, 255, 3},
        Case{"mirrored", 12, 9, {5, 4, 12, 9}, 0, true, 255, 3},
        Case{"turned_90", 12, 9, {10, 8, 12, 9}, 90, false, 255, 3},
        Case{"turned_45", 12, 9, {10, 8, 12, 9}, 45, false, 180, 3},
        Case{"turned_minus_30_mirrored", 12, 9, {10, 8, 12, 9}, -30, true, 255, 3},
        Case{"turned_and_scaled", 12, 9, {8, 6, 20, 14}, 30, false, 255, 3},
        Case{"turned_wider_than_the_frame", 48, 26, {-4, 2, 48, 26}, 11, false, 230, 3},
        Case{"turned_across_the_edge", 12, 9, {-4, 24, 12, 9}, 45, false, 255, 3},
        // Tinted, as a grey puff of dust or a coloured label.
        Case{"whole_tinted", 12, 9, {5, 4, 12, 9}, 0, false, 255, 2, {204, 204, 204, 255}},
        Case{"whole_tinted_half", 12, 9, {5, 4, 12, 9}, 0, false, 128, 2, {255, 90, 0, 255}},
        Case{"turned_tinted", 48, 26, {-4, 2, 48, 26}, 30, false, 200, 3, {40, 160, 250, 255}},
        Case{"one_pixel", 1, 1, {3.3f, 2.7f, 1, 1}, 20, false, 255, 3},
        Case{"smaller_than_a_pixel", 2, 2, {3.3f, 2.7f, 0.4f, 0.4f}, 20, false, 255, 3}),
    [](const auto& info) { return info.param.name; });

TEST(BlendPicture, DrawsOnlyInsideTheClipRectangle) {
  SurfacePtr pic = picture(20, 20), frame = rampFrame(), before = rampFrame();
  engine::sdl::premultiply(pic.get());
  // Lies wholly inside the turned copy: its farthest corner, (18, 5), is 9.2 pixels from the
  // copy's centre (12, 12), less than half the 20-pixel side. On all four sides it is therefore
  // the clip that stops the drawing, not the picture's edge.
  const SDL_Rect clip{10, 5, 8, 6};
  blendPicture(pic.get(), copyMap(20, 20, {2, 2, 20, 20}, 30, false), 255, frame.get(), &clip);
  int inside = 0;
  for (int y = 0; y < kFrameH; ++y)
    for (int x = 0; x < kFrameW; ++x) {
      bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      bool changed = pixel(frame.get(), x, y) != pixel(before.get(), x, y);
      if (!in) {
        EXPECT_FALSE(changed) << x << "," << y;
      }
      inside += changed;
    }
  // A blend that drew nothing at all would pass the checks above.
  EXPECT_GT(inside, 0);
}

TEST(BlendPicture, DrawsNothingForAnEmptyPictureOrAFlatMap) {
  SurfacePtr frame = rampFrame(), before = rampFrame();
  SurfacePtr empty(SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr pic = picture(6, 6);
  blendPicture(empty.get(), copyMap(0, 0, {3, 3, 0, 0}, 0, false), 255, frame.get(), nullptr);
  // Zero width presses the picture onto a line. Such a map has no inverse, so there is no point of
  // the picture to sample for a frame pixel.
  blendPicture(pic.get(), copyMap(6, 6, {3, 3, 0, 6}, 45, false), 255, frame.get(), nullptr);
  EXPECT_EQ(0, std::memcmp(frame->pixels, before->pixels, size_t(frame->pitch) * kFrameH));
}

// What covering `coverage` of a frame pixel `d` with `color` at its alpha should give.
uint32_t coveredBy(SDL_Color color, double coverage, uint32_t d) {
  // Coverage acts as a further factor on alpha: at alpha 200, a pixel half inside the shape takes
  // the colour with a weight of 0.39 and keeps 0.61 of the frame.
  double a = color.a / 255.0 * coverage;
  auto channel = [&](int c, int shift) {
    double out = c * a + ((d >> shift) & 255) * (1 - a);
    return uint32_t(std::clamp(std::lround(out), 0L, 255L)) << shift;
  };
  return (d & 0xFF000000u) | channel(color.r, 16) | channel(color.g, 8) | channel(color.b, 0);
}

TEST(FillRect, CoversEachPixelByTheAreaInsideTheRectangle) {
  const SDL_Rect* none = nullptr;
  // Falls inside the rectangle it cuts, which reaches from 4.3 to 17.5 across and from 3.6 to 13.3
  // down. The fractional edges are all cut away, so the pixels that remain are fully covered.
  const SDL_Rect clip{6, 4, 9, 7};
  const struct {
    const char* what;
    SDL_FRect area;
    SDL_Color color;
    const SDL_Rect* clip;
  } cases[] = {
      {"whole pixels", {4, 3, 13, 9}, {255, 0, 0, 179}, none},
      {"fractional edges", {4.3f, 3.6f, 13.2f, 9.7f}, {20, 200, 90, 255}, none},
      {"within one pixel", {7.2f, 5.1f, 0.5f, 0.6f}, {255, 255, 255, 255}, none},
      {"one pixel wide, edges inside two", {7.5f, 5, 1, 5}, {0, 0, 0, 200}, none},
      {"past every edge", {-3.5f, -2.25f, 50, 40}, {0, 0, 0, 179}, none},
      {"far larger than the frame", {-1e6f, -1e6f, 2e6f, 2e6f}, {10, 20, 30, 128}, none},
      {"clipped", {4.3f, 3.6f, 13.2f, 9.7f}, {255, 128, 0, 255}, &clip},
      {"faint", {4.3f, 3.6f, 13.2f, 9.7f}, {255, 255, 255, 3}, none},
      {"clear", {4, 3, 13, 9}, {255, 255, 255, 0}, none},
      {"wholly outside", {41, 3, 13, 9}, {255, 255, 255, 255}, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr before = rampFrame();
    SurfacePtr frame = drawnByEveryLoopSet(
        [&](SDL_Surface* f) { engine::sdl::fillRect(f, c.area, c.color, c.clip); });
    // The length of pixel `p`, from p to p + 1, that lies between `lo` and `hi`, or 0 when they do
    // not meet. With edges at 4.3 and 17.5, pixel 4 has 0.7 and pixel 17 has 0.5.
    auto overlap = [](int p, double lo, double hi) {
      return std::max(0.0, std::min(p + 1.0, hi) - std::max<double>(p, lo));
    };
    int worst = 0;
    for (int y = 0; y < kFrameH; ++y)
      for (int x = 0; x < kFrameW; ++x) {
        bool clipped = c.clip && (x < c.clip->x || y < c.clip->y || x >= c.clip->x + c.clip->w ||
                                  y >= c.clip->y + c.clip->h);
        // The area is width times height, as the sides are upright: the corner pixel (4, 3) of the
        // fractional case has 0.7 * 0.4 = 0.28. The far edges are added in double, so the
        // reference does not round them to a float.
        double coverage = clipped ? 0
                                  : overlap(x, c.area.x, double(c.area.x) + c.area.w) *
                                        overlap(y, c.area.y, double(c.area.y) + c.area.h);
        uint32_t d = pixel(before.get(), x, y);
        uint32_t got = pixel(frame.get(), x, y), want = coveredBy(c.color, coverage, d);
        worst = std::max(worst, worstChannel(got, want));
        // The tolerance below would let a stray step or two pass, so pixels outside the shape must
        // match exactly.
        if (coverage == 0) {
          EXPECT_EQ(got, d) << x << "," << y;
        }
      }
    EXPECT_LE(worst, 2);
  }
}

// The straight-alpha texel of `pic` at (sx, sy) within `part` over `d`, at alpha / 255.
uint32_t straightOver(SDL_Surface* pic, const SDL_Rect& part, int sx, int sy, int alpha,
                      uint32_t d) {
  // A part may reach beyond its picture; what is missing leaves the frame as it was. The part {10,
  // 8, 16, 12} of an 18 by 14 picture has 8 real columns and 6 real rows.
  bool inside = sx >= std::max(part.x, 0) && sy >= std::max(part.y, 0) &&
                sx < std::min(part.x + part.w, pic->w) && sy < std::min(part.y + part.h, pic->h);
  if (!inside) return d;
  uint32_t s = pixel(pic, sx, sy);
  // The two alphas are combined and rounded to a whole byte before blending. At alpha 3 a texel of
  // 207 comes to 2.4 and is blended as 2.
  auto a = Uint8(std::lround((s >> 24) * alpha / 255.0));
  SDL_Color c{Uint8(s >> 16), Uint8(s >> 8), Uint8(s), a};
  return coveredBy(c, 1, d);
}

TEST(BlendPart, CopiesThePartPixelForPixelMirroredOrNot) {
  const SDL_Rect clip{8, 6, 10, 9};
  const struct {
    const char* what;
    SDL_Rect part;
    // Where the top left corner of the part's rectangle goes in the frame, mirrored or not, even
    // when that corner lies outside the picture.
    SDL_Point at;
    bool mirrored;
    int alpha;
    const SDL_Rect* clip;
  } cases[] = {
      {"a part", {3, 2, 13, 9}, {5, 4}, false, 255, nullptr},
      {"mirrored", {3, 2, 13, 9}, {5, 4}, true, 255, nullptr},
      {"faded", {3, 2, 13, 9}, {5, 4}, false, 128, nullptr},
      {"mirrored and faint", {3, 2, 13, 9}, {5, 4}, true, 3, nullptr},
      {"narrower than four", {5, 1, 3, 9}, {5, 4}, true, 255, nullptr},
      {"past the top left", {0, 0, 18, 14}, {-7, -5}, false, 255, nullptr},
      {"mirrored past the left and bottom", {0, 0, 18, 14}, {-6, 22}, true, 200, nullptr},
      {"mirrored past the right", {2, 0, 15, 14}, {31, 3}, true, 255, nullptr},
      {"part beyond the picture", {10, 8, 16, 12}, {5, 4}, true, 255, nullptr},
      {"clipped", {0, 0, 18, 14}, {5, 4}, true, 255, &clip},
      {"clear", {0, 0, 18, 14}, {5, 4}, false, 0, nullptr},
  };
  // Given to blendPart with straight alpha, unlike the pictures for blendPicture, which are
  // premultiplied first.
  SurfacePtr pic = picture(18, 14);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr before = rampFrame();
    SurfacePtr frame = drawnByEveryLoopSet([&](SDL_Surface* f) {
      engine::sdl::blendPart(pic.get(), c.part, c.at, c.mirrored, Uint8(c.alpha), f, c.clip);
    });
    int worst = 0;
    for (int y = 0; y < kFrameH; ++y)
      for (int x = 0; x < kFrameW; ++x) {
        bool clipped = c.clip && (x < c.clip->x || y < c.clip->y || x >= c.clip->x + c.clip->w ||
                                  y >= c.clip->y + c.clip->h);
        int dx = x - c.at.x;
        // Mirroring reverses the columns within the part, not within the picture: for the part {3,
        // 2, 13, 9}, the first frame column shows column 15 and the last shows column 3. For a
        // part beyond the picture's right edge, the missing columns come first.
        int sx = c.mirrored ? c.part.x + c.part.w - 1 - dx : c.part.x + dx;
        int sy = c.part.y + (y - c.at.y);
        // Judged by the part's full rectangle; texels of it that the picture lacks are left to
        // straightOver.
        bool onPart = dx >= 0 && dx < c.part.w && y >= c.at.y && y < c.at.y + c.part.h;
        uint32_t d = pixel(before.get(), x, y), got = pixel(frame.get(), x, y);
        uint32_t want =
            clipped || !onPart ? d : straightOver(pic.get(), c.part, sx, sy, c.alpha, d);
        worst = std::max(worst, worstChannel(got, want));
        if (clipped || !onPart) {
          EXPECT_EQ(got, d) << x << "," << y;
        }
      }
    EXPECT_LE(worst, 2);
  }
}

TEST(BlendCircle, CoversEachPixelByTheAreaOfDiscAndRingInIt) {
  const SDL_Rect clip{12, 6, 9, 11};
  const struct {
    const char* what;
    Point centre;
    double radius, line;
    SDL_Color fill, stroke;
    const SDL_Rect* clip;
    // The loop takes the edge as straight across a pixel (small circles bend), and the
    // grid's count is off by a level or two itself.
    int tolerance;
  } cases[] = {
      {"a disc", {17.3, 14.6}, 9.4, 0, {255, 200, 0, 255}, {}, nullptr, 3},
      {"a ring", {17.3, 14.6}, 9.4, 3, {}, {255, 255, 255, 255}, nullptr, 4},
      {"disc and ring", {17.3, 14.6}, 9.4, 2.5, {0, 0, 255, 255}, {255, 0, 0, 255}, nullptr, 5},
      {"see-through", {17.3, 14.6}, 9.4, 2.5, {0, 0, 255, 100}, {255, 0, 0, 160}, nullptr, 3},
      {"a hairline ring", {17.5, 14.5}, 9, 0.4, {}, {255, 255, 255, 255}, nullptr, 6},
      {"a ring wider than its disc", {17.3, 14.6}, 2, 6, {}, {255, 255, 255, 255}, nullptr, 4},
      {"a small dot", {17.3, 14.6}, 1.5, 0, {255, 255, 255, 255}, {}, nullptr, 10},
      {"past the top left", {2.2, 1.7}, 9.4, 3, {0, 255, 0, 255}, {255, 0, 0, 255}, nullptr, 3},
      {"clipped", {17.3, 14.6}, 9.4, 3, {0, 255, 0, 255}, {255, 0, 0, 255}, &clip, 3},
      {"wholly outside", {70, 14}, 9, 3, {0, 255, 0, 255}, {255, 0, 0, 255}, nullptr, 0},
  };
  // Each pixel is tested at 16 by 16 points, so one point more or less shifts its coverage by
  // 1/256, about one channel step at full contrast.
  constexpr int kGrid = 16;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr before = rampFrame();
    SurfacePtr frame = drawnByEveryLoopSet([&](SDL_Surface* f) {
      engine::sdl::blendCircle(f, c.centre, c.radius, c.line, c.fill, c.stroke, c.clip);
    });
    int worst = 0;
    for (int y = 0; y < kFrameH; ++y)
      for (int x = 0; x < kFrameW; ++x) {
        double disc = 0, ring = 0;
        for (int j = 0; j < kGrid; ++j)
          for (int i = 0; i < kGrid; ++i) {
            // Distance from the circle's centre to the middle of a grid cell. Disc and ring are
            // counted apart, as a point near the edge can belong to both.
            double d = std::hypot(x + (i + 0.5) / kGrid - c.centre.x,
                                  y + (j + 0.5) / kGrid - c.centre.y);
            disc += d < c.radius;
            ring += std::abs(d - c.radius) < c.line / 2;
          }
        disc /= kGrid * kGrid;
        ring /= kGrid * kGrid;
        bool clipped = c.clip && (x < c.clip->x || y < c.clip->y || x >= c.clip->x + c.clip->w ||
                                  y >= c.clip->y + c.clip->h);
        uint32_t d = pixel(before.get(), x, y), got = pixel(frame.get(), x, y);
        // The pixel's nearest point to the centre.
        double nx = std::clamp(c.centre.x, double(x), x + 1.0) - c.centre.x;
        double ny = std::clamp(c.centre.y, double(y), y + 1.0) - c.centre.y;
        // Decided by distance and not by an empty count, since the grid can miss a sliver in a
        // pixel's corner. Nothing may be drawn when even the nearest point is at or past the
        // ring's outer edge.
        bool outside = std::hypot(nx, ny) >= c.radius + c.line / 2;
        if (clipped || outside) {
          EXPECT_EQ(got, d) << x << "," << y;
          continue;
        }
        // The ring over the disc, as one shape.
        double as = c.stroke.a / 255.0 * ring, af = c.fill.a / 255.0 * disc;
        // The ring hides its share of the disc, and the disc adds to what is left. With alphas 160
        // and 100 and both covering the pixel, 0.63 + 0.39 * 0.37 gives 0.77.
        double a = as + af * (1 - as);
        auto channel = [&](int stroke, int fill, int shift) {
          // Both colours are already weighted here, so the frame is added by 1 - `a` without
          // multiplying them by `a` again.
          double premultiplied = stroke * as + fill * af * (1 - as);
          double out = premultiplied + ((d >> shift) & 255) * (1 - a);
          return uint32_t(std::clamp(std::lround(out), 0L, 255L)) << shift;
        };
        uint32_t want = (d & 0xFF000000u) | channel(c.stroke.r, c.fill.r, 16) |
                        channel(c.stroke.g, c.fill.g, 8) | channel(c.stroke.b, c.fill.b, 0);
        worst = std::max(worst, worstChannel(got, want));
      }
    EXPECT_LE(worst, c.tolerance);
  }
}

// A puff: opaque colours within a soft edge `soft` pixels wide (straight alpha).
SurfacePtr softEdged(int w, int h, int soft) {
  SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance to the nearest side, 0 for the outermost pixels.
      int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      // With `soft` at 5, alpha climbs 0, 51, 102, 153, 204 and is full from the sixth pixel in. A
      // 30 by 22 picture is then opaque over 20 by 12 pixels from (5, 5).
      uint32_t a = edge >= soft ? 255 : uint32_t(255 * edge / soft);
      // For the 30 by 22 picture used here, red reaches 232 and green 231, so neither spills into
      // the channel above.
      pixel(p.get(), x, y) = a << 24 | uint32_t(x * 8) << 16 | uint32_t(y * 11) << 8 | 0x70;
    }
  return p;
}

TEST(OpaqueCore, IsTheLargestRectangleOfFullyOpaquePixels) {
  SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_ARGB8888));
  auto paint = [&](SDL_Rect r, uint32_t argb) { SDL_FillRect(p.get(), &r, argb); };
  paint({0, 0, 12, 10}, 0x00000000);
  // With no opaque pixel yet, the answer must be an empty rectangle.
  const SDL_Rect none = engine::sdl::opaqueCore(p.get());
  EXPECT_TRUE(SDL_RectEmpty(&none));
  paint({2, 1, 5, 4}, 0xFF102030);     // 20 pixels
  paint({10, 0, 1, 10}, 0xFF102030);   // 10, taller but smaller
  // Lies directly under the first rectangle and is as wide, so counting it would stretch the
  // answer to 5 by 7 from the same corner.
  paint({2, 5, 5, 3}, 0xFE102030);     // nearly opaque does not count
  SDL_Rect core = engine::sdl::opaqueCore(p.get());
  EXPECT_TRUE((core.x == 2 && core.y == 1 && core.w == 5 && core.h == 4))
      << core.x << "," << core.y << " " << core.w << "x" << core.h;
}

// The pixels a turned, mirrored or scaled copy covers from its opaque core come out the
// same whatever lay beneath them; and there are some.
TEST(CoveredSpan, HidesOnlyWhatTheCopyPaintsOver) {
  struct {
    const char* what;
    SDL_FRect dst;
    double degrees;
    bool mirrored;
  } cases[] = {
      {"upright", {4, 3, 30, 22}, 0, false},
      {"turned", {5, 4, 30, 22}, 33, false},
      {"turned a quarter", {5, 4, 30, 22}, 90, false},
      {"mirrored and turned", {5, 4, 30, 22}, -70, true},
      {"shrunk and turned", {8, 6, 21, 15}, 150, false},
      {"past the left edge", {-9, 4, 30, 22}, 20, false},
  };
  SurfacePtr pic = softEdged(30, 22, 5);
  engine::sdl::premultiply(pic.get());
  const SDL_Rect core = engine::sdl::opaqueCore(pic.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Affine map = copyMap(pic->w, pic->h, c.dst, c.degrees, c.mirrored);
    // The same copy goes onto two different backgrounds. Where it paints at full strength both
    // frames agree; where anything beneath shows through, they can differ.
    SurfacePtr onRamp = rampFrame(), onBlack = rampFrame();
    // Zero clears the alpha byte as well, which is why the comparison below looks at the three
    // colours alone.
    SDL_FillRect(onBlack.get(), nullptr, 0);
    blendPicture(pic.get(), map, 255, onRamp.get(), nullptr);
    blendPicture(pic.get(), map, 255, onBlack.get(), nullptr);
    int covered = 0;
    for (int y = 0; y < kFrameH; ++y) {
      int left = 0, right = 0;
      // The span runs from `left` up to but not including `right`, for one frame row. Both start
      // at 0, so a row that is not filled in counts as empty.
      engine::sdl::coveredSpan(map, core, y, left, right);
      // The span follows from the map and the core alone, without the frame's size, so it can
      // begin before the left edge or end past the right one.
      for (int x = std::max(left, 0); x < std::min(right, kFrameW); ++x, ++covered)
        EXPECT_EQ(pixel(onRamp.get(), x, y) & 0xFFFFFF, pixel(onBlack.get(), x, y) & 0xFFFFFF)
            << x << "," << y;
    }
    // Empty spans would satisfy the comparison without testing anything. The bound is loose:
    // upright, the core holds 240 pixels.
    EXPECT_GT(covered, 40);
  }
}

// Follows the picture's origin through the map. The copy's centre is (12, 21), so the origin
// starts 2 left of it and 1 above; a quarter turn clockwise, with y growing downwards, puts it 1
// right and 2 above, at (13, 19).
TEST(CopyMap, TurnsClockwiseAboutTheCentreAfterMirroring) {
  struct {
    double degrees;
    bool mirrored;
    Point topLeftLands;
  } cases[] = {
      {0, false, {10, 20}},
      {0, true, {14, 20}},    // mirrored left to right
      {90, false, {13, 19}},  // clockwise on screen: the top left goes to the top right
      {180, false, {14, 22}},
  };
  for (const auto& c : cases) {
    Point p = copyMap(4, 2, {10, 20, 4, 2}, c.degrees, c.mirrored).apply(Point{0, 0});
    EXPECT_NEAR(p.x, c.topLeftLands.x, 1e-9) << c.degrees << " " << c.mirrored;
    EXPECT_NEAR(p.y, c.topLeftLands.y, 1e-9) << c.degrees << " " << c.mirrored;
  }
}

}  // namespace
