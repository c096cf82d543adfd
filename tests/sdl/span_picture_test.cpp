// A picture copied span by span, in pieces, gives the frame blendPicture gives it drawn
// whole: opaque runs, see-through pixels, short runs folded into a blend, clear gaps.
#include "engine/sdl/render/cpu/span_picture.h"

#include <gtest/gtest.h>

#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/sdl_ptr.h"
#include "tests/support/frame_pixels.h"

using engine::Affine;
using engine::sdl::SpanPicture;
using engine::sdl::SurfacePtr;

namespace {

constexpr int kW = 60, kH = 24;

using tobbelkin::test::pixel;

SurfacePtr rampFrame() {
  return tobbelkin::test::rampFrame(kW + 10, kH + 6);
}

// Rows of every kind: long opaque runs, long and short clear gaps, soft edges, and opaque
// runs too short to be copied on their own.
SurfacePtr mixedPicture() {
  SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int band = (x + y * 3) % 30;
      uint32_t a = band < 12   ? 255
                   : band < 16 ? 0
                   : band < 20 ? 40 + band * 9
                   : band < 23 ? 255
                               : 0;
      pixel(p.get(), x, y) = a << 24 | uint32_t(x * 4) << 16 | uint32_t(200 - y * 5) << 8 | 77;
    }
  return p;
}

void expectSameColours(SDL_Surface* got, SDL_Surface* want) {
  int differing = 0;
  for (int y = 0; y < got->h; ++y)
    for (int x = 0; x < got->w; ++x)
      differing += (pixel(got, x, y) & 0xFFFFFF) != (pixel(want, x, y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
}

TEST(SpanPicture, CopiedInPiecesShowsWhatTheWholeBlendShows) {
  SurfacePtr straight = mixedPicture();
  SpanPicture spans(straight.get());
  SurfacePtr premultiplied(SDL_ConvertSurfaceFormat(straight.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  engine::sdl::premultiply(premultiplied.get());
  SurfacePtr want = rampFrame(), got = rampFrame();
  engine::sdl::blendPicture(premultiplied.get(), Affine{1, 0, 0, 1, 4, 3}, 255, want.get(),
                            nullptr);
  const SDL_Rect pieces[] = {{0, 0, 70, 9}, {0, 9, 21, 5}, {21, 9, 49, 5}, {0, 14, 70, 16}};
  for (const SDL_Rect& piece : pieces) spans.copyTo(got.get(), 4, 3, &piece);
  expectSameColours(got.get(), want.get());
  // Its opaque rows hold only opaque pixels.
  for (int y = 0; y < kH; ++y)
    for (int x = spans.opaqueRows()[y].left; x < spans.opaqueRows()[y].right; ++x)
      ASSERT_EQ(pixel(straight.get(), x, y) >> 24, 255u) << x << "," << y;
}

TEST(SpanPicture, APictureThatDoesNotBlendIsCopiedWholeAndClipped) {
  SurfacePtr straight = mixedPicture();
  SDL_SetSurfaceBlendMode(straight.get(), SDL_BLENDMODE_NONE);
  SpanPicture spans(straight.get());
  SurfacePtr frame = rampFrame(), before = rampFrame();
  const SDL_Rect clip{10, 5, 30, 40};
  spans.copyTo(frame.get(), -5, 2, &clip);
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x) {
      bool in = x >= 10 && x < 40 && y >= 5 && y < 2 + kH;
      uint32_t want = in ? pixel(straight.get(), x + 5, y - 2) : pixel(before.get(), x, y);
      ASSERT_EQ(pixel(frame.get(), x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
    }
  EXPECT_EQ(spans.opaqueRows()[0].left, 0);
  EXPECT_EQ(spans.opaqueRows()[0].right, kW);
}

// A see-through layer (a room's, mostly clear) keeps only the pixels that show.
TEST(SpanPicture, AMostlyClearPictureKeepsOnlyWhatShows) {
  SurfacePtr layer(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(layer.get(), nullptr, 0);
  const SDL_Rect shown{150, 100, 40, 30};
  SDL_FillRect(layer.get(), &shown, 0xFF336699u);
  SpanPicture spans(layer.get());
  EXPECT_LT(spans.bytes(), 400 * 300 * 4 / 10);
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGB888));
  SDL_FillRect(frame.get(), nullptr, 0x000000u);
  spans.copyTo(frame.get(), 0, 0, nullptr);
  int wrong = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const SDL_Point p{x, y};
      wrong += (pixel(frame.get(), x, y) & 0xFFFFFF) !=
               (SDL_PointInRect(&p, &shown) ? 0x336699u : 0u);
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
