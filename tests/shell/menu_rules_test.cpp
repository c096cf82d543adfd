#include "scenes/cat-menu/menu_rules.h"

#include <gtest/gtest.h>

namespace tobbelkin::cat_menu {
namespace {

TEST(MenuScroll, StepIsThreeTimesTheFactorRoundedHalfUp) {
  const struct {
    double scroll;
    int step;
  } cases[] = {{0.3, 1}, {0.38, 1}, {0.45, 1}, {0.5, 2}, {0.8, 2}, {0.9, 3}, {1, 3}, {1.6, 5}};
  for (const auto& c : cases) EXPECT_EQ(scrollStep(c.scroll), c.step) << c.scroll;
}

int neverCalled(int, int) {
  ADD_FAILURE() << "no random draw expected";
  return 0;
}

TEST(MenuScroll, NothingWrapsBeforeTheLimit) {
  for (auto rule : {WrapRule::fondo, WrapRule::nube, WrapRule::flor, WrapRule::pajaro}) {
    EXPECT_FALSE(wrappedX(rule, kWrapLimit, 1100, 0, neverCalled));
  }
}

TEST(MenuScroll, WrapRulesByName) {
  const double x = kWrapLimit - 1;
  EXPECT_EQ(wrappedX(wrapRuleFor("fondo"), x, 1100, 0, neverCalled), x + 3300);
  EXPECT_EQ(wrappedX(wrapRuleFor("flor"), x, 18, 1500, neverCalled), x + 2500);
  EXPECT_FALSE(wrappedX(wrapRuleFor("something"), x, 100, 0, neverCalled));
  EXPECT_FALSE(wrappedX(wrapRuleFor(""), x, 100, 0, neverCalled));

  int lo = 0, hi = 0;
  auto record = [&](int a, int b) {
    lo = a;
    hi = b;
    return b;
  };
  EXPECT_EQ(wrappedX(wrapRuleFor("nube"), x, 100, 0, record), 3200);
  EXPECT_EQ(std::pair(lo, hi), std::pair(1100, 3200));
  EXPECT_EQ(wrappedX(wrapRuleFor("pajaro"), x, 100, 0, record), 32000);
  EXPECT_EQ(std::pair(lo, hi), std::pair(11000, 32000));
}

// A row of three equal tiles, moved and wrapped as the tick does, never opens a gap.
TEST(MenuScroll, ARowOfThreeTilesNeverOpensAGap) {
  const double width = 1100;
  double right[3] = {360 + width / 2, 360 + 1.5 * width, 360 + 2.5 * width};
  const int step = scrollStep(0.38);
  for (int tick = 0; tick < 20000; ++tick) {
    for (double& r : right) {
      r -= step;
      if (auto x = wrappedX(WrapRule::fondo, r, width, 0, neverCalled)) r = *x;
    }
    double lo = std::min({right[0], right[1], right[2]});
    double hi = std::max({right[0], right[1], right[2]});
    ASSERT_EQ(hi - lo, 2 * width) << "tick " << tick;
    // The row spans [lo - width, hi] and always covers the widest safe area (-160..880).
    ASSERT_LE(lo - width, -160) << "tick " << tick;
    ASSERT_GE(hi, 880) << "tick " << tick;
  }
}

TEST(MenuSnow, FallsFromDay335) {
  EXPECT_FALSE(snowFalls(1));
  EXPECT_FALSE(snowFalls(334));  // 30 November of a common year
  EXPECT_TRUE(snowFalls(335));   // 1 December of a common year, 30 November of a leap year
  EXPECT_TRUE(snowFalls(366));
}

}  // namespace
}  // namespace tobbelkin::cat_menu
