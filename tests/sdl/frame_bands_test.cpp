// A software frame cut into bands and drawn by several threads: the bands cover every row
// once, the heavy rows get the narrow bands and are handed out first, and the painters
// draw each band of each frame once, whether the caller ends the frame early or not.
#include "engine/sdl/render/cpu/frame_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/sdl/render/cpu/frame_painters.h"

using engine::sdl::Band;
using engine::sdl::FrameBands;
using engine::sdl::FramePainters;

namespace {

struct Work {
  SDL_Rect rect;
  int perPixel;
};

struct Case {
  const char* what;
  int height, count;
  std::vector<Work> work;
};

std::vector<Band> byRow(std::vector<Band> bands) {
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
  return bands;
}

TEST(FrameBands, CoverEveryRowOnceHeaviestFirst) {
  const std::vector<Case> cases = {
      {"even work", 720, 16, {{{0, 0, 1280, 720}, 1}}},
      {"a height that is no whole number of strips", 725, 8, {{{0, 0, 1280, 725}, 1}}},
      {"more bands asked for than there are strips", 40, 16, {{{0, 0, 100, 40}, 3}}},
      {"no work at all", 720, 8, {}},
      {"work only in the middle", 720, 8, {{{0, 300, 1280, 40}, 8}}},
      {"work past the frame", 100, 4, {{{0, -50, 10, 400}, 1}}},
      {"heavy dust low down over a light town",
       720,
       16,
       {{{0, 0, 1280, 720}, 1}, {{200, 500, 800, 200}, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameBands bands;
    bands.start(c.height);
    for (const Work& w : c.work) bands.add(w.rect, w.perPixel);
    const std::vector<Band> cut = bands.cut(c.count);
    ASSERT_FALSE(cut.empty());
    EXPECT_LE(int(cut.size()), c.count);
    for (size_t i = 1; i < cut.size(); ++i) EXPECT_GE(cut[i - 1].work, cut[i].work);
    int row = 0;
    for (const Band& band : byRow(cut)) {
      EXPECT_EQ(band.top, row);
      EXPECT_GT(band.bottom, band.top);
      row = band.bottom;
    }
    EXPECT_EQ(row, c.height);
  }
}

TEST(FrameBands, HeavyRowsGetNarrowBandsOfAboutEqualWork) {
  FrameBands bands;
  bands.start(720);
  bands.add({0, 0, 1280, 720}, 1);    // the town, copied
  bands.add({0, 560, 1280, 160}, 8);  // the dust, sampled
  const int64_t total = 1280LL * 720 + 8LL * 1280 * 160;
  const int64_t strip = 9LL * 1280 * 16;  // the heaviest strip's work
  const std::vector<Band> cut = byRow(bands.cut(8));
  ASSERT_EQ(cut.size(), 8u);
  for (const Band& band : cut) EXPECT_LE(band.work, total / 8 + strip);
  EXPECT_LT(cut.back().bottom - cut.back().top, cut.front().bottom - cut.front().top);
}

// Counts, for each band, how often it was drawn in one frame, and whether any band was
// still being drawn once the frame had returned.
struct Tally {
  explicit Tally(int bands)
      : drawn(size_t(bands)), helpersDraw(bands > 1 && FramePainters::available() > 1) {}
  // A band that takes a while, so that the helpers wake in time to draw some: the
  // caller's first waits (a bounded number of turns) until a helper has begun one.
  void draw(int band, bool onCaller) {
    if (frameOver) ++afterTheFrame;
    if (!onCaller) ++byHelpers;
    for (int turn = 0; onCaller && helpersDraw && byHelpers == 0 && turn < 100000; ++turn)
      std::this_thread::yield();
    for (std::atomic<int> work{0}; work.fetch_add(1, std::memory_order_relaxed) < 5000;) {
    }
    ++drawn[size_t(band)];
    if (onCaller) ++onCallerCount;
    if (frameOver) ++afterTheFrame;
  }
  std::vector<std::atomic<int>> drawn;
  const bool helpersDraw;
  std::atomic<int> onCallerCount{0}, byHelpers{0}, afterTheFrame{0};
  std::atomic<bool> frameOver{false};
};

TEST(FramePainters, DrawEachBandOfEachFrameOnce) {
  FramePainters painters;
  for (int bands : {1, 2, 7, 40}) {
    for (int frame = 0; frame < 50; ++frame) {
      Tally tally(bands);
      const bool drawn = painters.paint(bands, [&](int band, bool onCaller) {
        tally.draw(band, onCaller);
        return true;
      });
      tally.frameOver = true;
      ASSERT_TRUE(drawn);
      for (int band = 0; band < bands; ++band)
        ASSERT_EQ(tally.drawn[size_t(band)], 1) << bands << " bands, frame " << frame;
      EXPECT_EQ(tally.afterTheFrame, 0);
    }
  }
}

TEST(FramePainters, ACallerThatEndsTheFrameStopsIt) {
  FramePainters painters;
  for (int frame = 0; frame < 50; ++frame) {
    Tally tally(24);
    const bool drawn = painters.paint(24, [&](int band, bool onCaller) {
      tally.draw(band, onCaller);
      return !onCaller;  // the loop ends the frame at its first hand-over
    });
    tally.frameOver = true;
    // Ended, unless the helpers took every band before the caller took one.
    EXPECT_EQ(drawn, tally.onCallerCount == 0);
    EXPECT_EQ(tally.afterTheFrame, 0);
    for (const auto& times : tally.drawn) EXPECT_LE(times, 1);
  }
  // The next frame is drawn whole.
  Tally tally(24);
  EXPECT_TRUE(painters.paint(24, [&](int band, bool onCaller) {
    tally.draw(band, onCaller);
    return true;
  }));
  for (const auto& times : tally.drawn) EXPECT_EQ(times, 1);
}

TEST(FramePainters, TurnedOffTheCallerDrawsEveryBand) {
  FramePainters::allow(false);
  EXPECT_EQ(FramePainters::available(), 1);
  FramePainters painters;
  Tally tally(9);
  painters.paint(9, [&](int band, bool onCaller) {
    tally.draw(band, onCaller);
    return true;
  });
  FramePainters::allow(true);
  EXPECT_EQ(tally.onCallerCount, 9);
}

}  // namespace
