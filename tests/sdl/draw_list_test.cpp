// What is drawn of each item where others hide it: against a brute-force check, pixel by
// pixel, on frames of random items (some opaque in parts, some not), and the pieces a
// small fixture gives.
#include "engine/sdl/render/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using engine::sdl::DrawItem;
using engine::sdl::OpaqueRows;
using engine::sdl::Piece;
using engine::sdl::visibleParts;

namespace {

// An item drawn at (x, y), w x h, opaque in each row over `rows` (none: see-through).
DrawItem item(int x, int y, int w, int h, const OpaqueRows* rows) {
  DrawItem it;
  it.dst = SDL_FRect{float(x), float(y), float(w), float(h)};
  it.bounds = SDL_Rect{x, y, w, h};
  it.opaque = rows;
  return it;
}

bool opaqueAt(const DrawItem& it, int x, int y) {
  if (!it.opaque) return false;
  int row = y - int(it.dst.y);
  if (row < 0 || row >= int(it.opaque->size())) return false;
  const auto& run = (*it.opaque)[row];
  return x >= int(it.dst.x) + run.left && x < int(it.dst.x) + run.right;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
  return SDL_RectEquals(&a, &b);
}

bool inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Every pixel of `clip` that an item (or the background, -1) would show is in exactly one
// of its pieces; a pixel left out lies under an opaque pixel of an item drawn later.
void expectExact(const std::vector<DrawItem>& items, const SDL_Rect& clip,
                 const std::vector<Piece>& pieces) {
  int last = -2;
  for (const Piece& p : pieces) {
    EXPECT_GE(p.item, last) << "pieces out of drawing order";
    last = p.item;
  }
  for (int i = -1; i < int(items.size()); ++i) {
    const SDL_Rect area = i < 0 ? clip : items[i].bounds;
    for (int y = clip.y; y < clip.y + clip.h; ++y)
      for (int x = clip.x; x < clip.x + clip.w; ++x) {
        if (!inside(area, x, y)) continue;
        int times = 0;
        for (const Piece& p : pieces) times += p.item == i && inside(p.rect, x, y);
        bool hidden = false;
        for (int j = i + 1; j < int(items.size()) && !hidden; ++j)
          hidden = opaqueAt(items[j], x, y);
        ASSERT_LE(times, 1) << "item " << i << " drawn twice at " << x << "," << y;
        ASSERT_TRUE(times == 1 || hidden) << "item " << i << " missing at " << x << "," << y;
      }
  }
  for (const Piece& p : pieces) {
    SDL_Rect within;
    EXPECT_TRUE(SDL_IntersectRect(&p.rect, &clip, &within) && SDL_RectEquals(&within, &p.rect));
  }
}

TEST(VisibleParts, DrawsEveryShownPixelOnceOnRandomFrames) {
  std::mt19937 random(7);
  auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<OpaqueRows> rows(8);
    std::vector<DrawItem> items;
    for (int i = 0; i < 8; ++i) {
      // Runs that wander a little from row to row, as a picture's edges do, and now and
      // then a row with none.
      int w = between(1, 50), h = between(1, 40), left = between(0, w / 2),
          right = between(left, w);
      for (int y = 0; y < h; ++y) {
        int l = std::min(w, left + between(0, 2)), r = std::max(l, right - between(0, 2));
        rows[i].push_back(between(0, 30) ? engine::sdl::OpaqueRun{l, r} : engine::sdl::OpaqueRun{});
      }
      // One draw a statement (a call's arguments come in the compiler's order).
      const OpaqueRows* opaque = between(0, 3) ? &rows[i] : nullptr;
      const int y = between(-10, 50);
      items.push_back(item(between(-10, 70), y, w, h, opaque));
    }
    SDL_Rect clip{between(0, 20), between(0, 15), between(1, 60), between(1, 45)};
    std::vector<Piece> pieces;
    visibleParts(items, clip, pieces);
    expectExact(items, clip, pieces);
  }
}

TEST(VisibleParts, AnOpaqueItemHidesWhatLiesUnderItAndABandItOnlyPartlyCovers) {
  // A see-through sky under an opaque ground over its lower half; the ground's top edge
  // falls inside a band of rows, where the sky is still drawn.
  OpaqueRows ground(20, {0, 64});
  std::vector<DrawItem> items;
  items.push_back(item(0, 0, 64, 64, nullptr));
  items.push_back(item(0, 44, 64, 20, &ground));
  std::vector<Piece> pieces;
  visibleParts(items, SDL_Rect{0, 0, 64, 64}, pieces);
  expectExact(items, {0, 0, 64, 64}, pieces);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].item, -1);
  EXPECT_TRUE(same(pieces[0].rect, {0, 0, 64, 48}));
  EXPECT_EQ(pieces[1].item, 0);
  EXPECT_TRUE(same(pieces[1].rect, {0, 0, 64, 48}));
  EXPECT_EQ(pieces[2].item, 1);
  EXPECT_TRUE(same(pieces[2].rect, {0, 44, 64, 20}));
}

}  // namespace

namespace {

using engine::sdl::redrawnParts;

// Two frames of a see-through picture (object 1) and an opaque card (object 2) over it.
std::vector<DrawItem> frame(int pictureX, bool pictureInFront, const OpaqueRows& card) {
  std::vector<DrawItem> items;
  items.push_back(item(0, 0, 40, 40, &card));
  items.back().object = 2;
  DrawItem picture = item(pictureX, 10, 10, 10, nullptr);
  picture.object = 1;
  picture.identity = uint64_t(pictureX);
  items.insert(pictureInFront ? items.end() : items.begin(), std::move(picture));
  return items;
}

TEST(RedrawnParts, OnlyWhereAChangedItemShowsInEitherFrame) {
  const OpaqueRows card(40, {0, 40});
  const SDL_Rect screen{0, 0, 64, 48};
  std::vector<Piece> pieces;
  struct Case {
    const char* what;
    int fromX, toX;
    bool inFront;
    bool redraws;
  };
  const Case cases[] = {
      {"still", 10, 10, false, false},
      {"moving behind the card", 10, 20, false, false},
      {"moving in front of it: where it was and where it is", 10, 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto before = frame(c.fromX, c.inFront, card), after = frame(c.toX, c.inFront, card);
    // Bands of 8 rows: the picture's 10 rows at y 10 touch the bands of rows 8 to 24.
    int64_t redrawn = redrawnParts(before, after, screen, false, pieces);
    EXPECT_EQ(redrawn > 0, c.redraws);
    if (!c.redraws) continue;
    EXPECT_EQ(redrawn, 16 * 20);
    // The picture is drawn whole where it is now; the card only where the picture was.
    int64_t picture = 0, cardShown = 0;
    for (const Piece& p : pieces)
      (p.item == 1 ? picture : cardShown) += int64_t(p.rect.w) * p.rect.h;
    EXPECT_EQ(picture, 10 * 10);
    EXPECT_GT(cardShown, 0);
    EXPECT_LE(cardShown, 16 * 20);
  }
  EXPECT_EQ(redrawnParts({}, {}, screen, true, pieces), 64 * 48) << "whole";
}

}  // namespace
