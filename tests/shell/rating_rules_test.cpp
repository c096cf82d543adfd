/*
 * Checks the rating rules as plain functions on JSON records and strings, with no app launched.
 * Tables of normal and odd values go through the check for showing the prompt, the counter of its
 * showings and the choice of link. A failing table row prints its input, which tells which rule
 * broke.
 */
#include "common/rating_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/save_record.h"

namespace tobbelkin {
namespace {

using nlohmann::json;

// Only the boolean true counts as an answer, so 1, "yes" and null in rated still let the prompt
// show. The array row is a record that is no object at all and must simply give false.
TEST(RatingRules, OpensFromTheThirdLaunchUntilAnswered) {
  const struct {
    json record;
    bool pause;
    bool shows;
  } cases[] = {
      {{{"starts", 1}, {"rated", false}}, false, false},
      {{{"starts", 2}, {"rated", false}}, false, false},
      {{{"starts", 3}, {"rated", false}}, false, true},
      {{{"starts", 40}, {"rated", false}}, false, true},
      {{{"starts", 3}, {"rated", false}}, true, false},  // a dialog holds the lock
      {{{"starts", 3}, {"rated", true}}, false, false},
      {{{"starts", 3}}, false, true},                      // never answered
      {{{"starts", "3"}}, false, false},                   // a damaged counter is no launch count
      {{{"starts", 3}, {"rated", nullptr}}, false, true},  // a damaged answer is no answer
      {{{"starts", 3}, {"rated", 1}}, false, true},
      {{{"starts", 3}, {"rated", "yes"}}, false, true},
      {json::array(), false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(mayShowRating(c.record, c.pause), c.shows) << c.record;
}

TEST(RatingRules, CounterStartsAtZeroThenCounts) {
  json record = {{"starts", 3}};
  countRateShowing(record);
  EXPECT_EQ(record["showRateCounter"], 1);
  countRateShowing(record);
  EXPECT_EQ(record["showRateCounter"], 2);
  // Text in the counter is taken as zero, so this showing counts as 1, like the first.
  record["showRateCounter"] = "junk";
  countRateShowing(record);
  EXPECT_EQ(record["showRateCounter"], 1);
}

// A tampered counter is brought into range first: the sum never overflows (the sanitized
// build stopped at every menu arrival) and never wraps back.
TEST(RatingRules, ATamperedCounterNeitherOverflowsNorGoesBack) {
  // -7 is raised to 0 and counts to 1. The largest unsigned value needs care: converted straight
  // to a signed 64-bit number it would become -1 and count as a low value instead of reaching
  // kMaxCount.
  const struct {
    json stored;
    std::int64_t counted;
  } cases[] = {
      {std::numeric_limits<std::int64_t>::max(), kMaxCount},
      {std::numeric_limits<std::uint64_t>::max(), kMaxCount},
      {-7, 1},
      {4.5, 5},
      {1e300, kMaxCount},
  };
  for (const auto& c : cases) {
    json record = {{"starts", 3}, {"showRateCounter", c.stored}};
    countRateShowing(record);
    EXPECT_EQ(record["showRateCounter"].get<std::int64_t>(), c.counted) << c.stored;
  }
}

TEST(RatingRules, LinkByTargetStoreThenTienda) {
  const RatingLinks links{"g", "a", "z", "x", "w"};
  // A store with its own link wins over tienda: google with xiaomi gives g, while none with xiaomi
  // gives x.
  const struct {
    const char* store;
    const char* tienda;
    const char* link;
  } cases[] = {{"google", "google", "g"},
               {"apple", "google", "a"},
               {"amazon", "google", "z"},
               {"none", "xiaomi", "x"},
               {"google", "xiaomi", "g"},
               {"samsung", "google", "w"},
               {"", "", "w"}};
  for (const auto& c : cases) {
    EXPECT_EQ(chooseRatingLink(links, c.store, c.tienda), c.link) << c.store << " " << c.tienda;
  }
}

TEST(RatingRules, BuildLinksAreSet) {
  const auto& links = buildRatingLinks();
  for (const auto* link : {&links.google, &links.apple, &links.amazon, &links.xiaomi, &links.web}) {
    EXPECT_FALSE(link->empty());
  }
}

}  // namespace
}  // namespace tobbelkin
