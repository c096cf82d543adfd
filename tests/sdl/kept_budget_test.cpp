/*
 * Checks a budget of kept copies: each is added with an age, a size in bytes and a callback that
 * drops it, and one call to enforce then brings the total under a cap where it can. The table
 * cases share a single test body, which compares the bytes left and the order in which the
 * callbacks ran. Separate tests cover how the cap follows from the screen size and what becomes of
 * a copy with no bytes.
 */
#include "engine/sdl/render/kept_budget.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace engine::sdl {
namespace {

struct Held {
  const char* name;
  // A larger age has gone longer undrawn, so 50 goes before 30. Age 0 is drawn this frame and
  // stays even when over the cap.
  uint64_t age;
  int64_t bytes;
};

struct Case {
  const char* what;
  std::vector<Held> held;
  int64_t cap;
  std::vector<std::string> dropped;  // in the order they go
  // May exceed cap: once the stale 5 bytes go, 100 + 50 remain against a cap of 60.
  int64_t left;
};

class KeptBudgetCases : public testing::TestWithParam<Case> {};

TEST_P(KeptBudgetCases, DropsTheLeastRecentlyDrawnUntilTheRestFit) {
  const Case& c = GetParam();
  KeptBudget budget;
  std::vector<std::string> dropped;
  for (const Held& h : c.held)
    budget.add(h.age, h.bytes, [&dropped, name = h.name] { dropped.push_back(name); });
  EXPECT_EQ(budget.enforce(c.cap), c.left);
  EXPECT_EQ(dropped, c.dropped);
  EXPECT_EQ(budget.held(), 0) << "the list is forgotten";
}

INSTANTIATE_TEST_SUITE_P(
    Copies, KeptBudgetCases,
    testing::Values(
        Case{"under the cap nothing goes", {{"a", 5, 10}, {"b", 9, 10}}, 20, {}, 20},
        Case{"the oldest go first, whatever the order handed in",
             {{"new", 1, 10}, {"oldest", 50, 10}, {"old", 20, 10}, {"older", 30, 10}},
             20,
             {"oldest", "older"},
             20},
        Case{"of the same age the largest goes first",
             {{"small", 7, 4}, {"large", 7, 30}, {"recent", 1, 30}},
             40,
             {"large"},
             34},
        Case{"what this frame draws stays over the cap",
             {{"drawn", 0, 100}, {"stale", 3, 5}, {"drawn too", 0, 50}},
             60,
             {"stale"},
             150},
        Case{"stops as soon as the rest fit",
             {{"a", 9, 10}, {"b", 8, 10}, {"c", 7, 10}, {"d", 6, 10}},
             25,
             {"a", "b"},
             20}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name;
      // GoogleTest refuses spaces and commas in a test name, so they are left out. Descriptions
      // must still differ without them.
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(KeptBudget, CapIsFourScreensAndNeverUnderTheFloor) {
  // Four screens at 4 bytes a pixel come to 132,710,400 bytes here.
  EXPECT_EQ(KeptBudget::capFor(3840 * 2160), int64_t(4) * 3840 * 2160 * 4);
  EXPECT_EQ(KeptBudget::capFor(320 * 240), KeptBudget::kFloorBytes);
}

TEST(KeptBudget, NothingOfNoSizeIsHeld) {
  KeptBudget budget;
  bool dropped = false;
  budget.add(40, 0, [&] { dropped = true; });
  EXPECT_EQ(budget.enforce(0), 0);
  EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace engine::sdl
