// The save record's rules: usable records, migration, day counting, launch counting.
#include "common/save_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tobbelkin {
namespace {

using nlohmann::json;

// Days of the year count from 1, so 364 is 30 December in an ordinary year and 366 exists only in
// a leap year.
DateTime date(int year, int yday) {
  DateTime t;
  t.year = year;
  t.yday = yday;
  return t;
}

TEST(SaveRecord, TemplateHoldsTheDefaults) {
  const json record = save_template(date(2026, 120), "abc");
  EXPECT_DOUBLE_EQ(record["savever"].get<double>(), 1.42);
  EXPECT_EQ(record["starts"], 0);
  EXPECT_EQ(record["rated"], false);
  EXPECT_EQ(record["numdays"], 0);
  EXPECT_EQ(record["lang"], "");
  EXPECT_EQ(record["nomenclatura"], "Do");
  EXPECT_EQ(record["music"], true);
  EXPECT_EQ(record["userid"], "abc");
  EXPECT_EQ(record["lastrun"]["year"], 2026);
  EXPECT_EQ(record["lastrun"]["yday"], 120);
  EXPECT_FALSE(record.contains("showRateCounter"));
  EXPECT_TRUE(isUsableRecord(record));
}

TEST(SaveRecord, UserIdIsTheMd5OfTheLaunchTimeAndAFraction) {
  const std::string id = makeUserId(1234, 0.5);
  // 32 hex digits are the 128 bits of an MD5; with the launch time held at 1234, the fraction
  // alone must change the id.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(id, makeUserId(1234, 0.25));
}

TEST(SaveRecord, RecordsWithoutTheKeysTheBootReadsAreUnusable) {
  const json good = save_template(date(2026, 1), "u");
  EXPECT_TRUE(isUsableRecord(good));
  // Each key is erased from a fresh copy, so the refusal can only come from that one key.
  for (const char* key : {"savever", "starts", "lastrun"}) {
    json broken = good;
    broken.erase(key);
    EXPECT_FALSE(isUsableRecord(broken)) << key;
  }
  // Two values that are not objects, then four records with a single defect each. The last keeps
  // lastrun as an object but without its yday, so the check has to look inside it.
  const json wrongTypes[] = {
      json::array(),
      json("text"),
      [&] {
        json r = good;
        r["savever"] = "1.42";
        return r;
      }(),
      [&] {
        json r = good;
        r["starts"] = nullptr;
        return r;
      }(),
      [&] {
        json r = good;
        r["lastrun"] = 5;
        return r;
      }(),
      [&] {
        json r = good;
        r["lastrun"].erase("yday");
        return r;
      }(),
  };
  for (const json& r : wrongTypes) EXPECT_FALSE(isUsableRecord(r)) << r.dump();
}

TEST(SaveRecord, AnOlderRecordIsMigratedKeepingOnlyItsCountersAndLanguage) {
  const json defaults = save_template(date(2026, 10), "new-id");
  // Starting from the defaults and changing the fields checked below to other values shows which
  // side each migrated value came from: "Do" is a reset, "fr" was carried over.
  json old = defaults;
  old["savever"] = 1.41;
  old["nomenclatura"] = "C";
  old["music"] = false;
  old["starts"] = 7;
  old["rated"] = true;
  old["lang"] = "fr";
  old["userid"] = "old-id";
  old["showRateCounter"] = 3;
  old["something"] = "else";

  ASSERT_TRUE(needsMigration(old, defaults));
  const json migrated = migrate(old, defaults);
  EXPECT_EQ(migrated["nomenclatura"], "Do");
  EXPECT_EQ(migrated["music"], true);
  EXPECT_EQ(migrated["starts"], 7);
  EXPECT_EQ(migrated["rated"], true);
  EXPECT_EQ(migrated["lang"], "fr");
  // The user id survives as well, so a migrated player keeps the same identity.
  EXPECT_EQ(migrated["userid"], "old-id");
  EXPECT_DOUBLE_EQ(migrated["savever"].get<double>(), 1.42);
  EXPECT_FALSE(migrated.contains("showRateCounter"));
  EXPECT_FALSE(migrated.contains("something"));
  EXPECT_FALSE(needsMigration(defaults, defaults));
}

TEST(SaveRecord, DaysCountEveryYearAs365Days) {
  struct Case {
    DateTime previous, now;
    int days;
  };
  // The count is the year difference times 365 plus the difference in yday: 365 + 3 - 364 = 4 in
  // the first case. In the second, 365 + 1 - 366 = 0, so the step out of a leap year's last day
  // counts as no day.
  const Case cases[] = {
      {date(2025, 364), date(2026, 3), 4},  // 30 December to 3 January
      {date(2024, 366), date(2025, 1), 0},  // 31 December of a leap year to 1 January
      {date(2026, 50), date(2026, 50), 0},   {date(2026, 50), date(2026, 80), 30},
      {date(2026, 80), date(2026, 50), -30},  // the clock went back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daysBetween(dateRecord(c.previous), c.now), c.days)
        << c.previous.year << "/" << c.previous.yday << " -> " << c.now.year << "/" << c.now.yday;
  }
}

TEST(SaveRecord, CountingALaunchRaisesStartsAndMovesLastrun) {
  json record = save_template(date(2025, 364), "u");
  record["starts"] = 2;
  DateTime now = date(2026, 3);
  now.hour = 9;
  // The returned days equal the stored numdays and are measured from the old lastrun, so they have
  // to be worked out before lastrun is moved to now.
  EXPECT_EQ(countLaunch(record, now), 4);
  EXPECT_EQ(record["starts"], 3);
  EXPECT_EQ(record["numdays"], 4);
  EXPECT_EQ(record["lastrun"], dateRecord(now));
}

// A counter from a tampered or damaged file is brought into a sane range before it is
// raised: it never overflows, never wraps back to 0 and never goes negative.
TEST(SaveRecord, CountingSurvivesOddNumbersFromAFile) {
  // A fraction ends as a whole number (2.5 gives 3), a negative counter restarts from 0 and so
  // gives 1, and anything too large stops at kMaxCount. The largest unsigned value would turn into
  // -1 if it were read as signed. The last row reaches the cap exactly.
  const struct {
    json stored;
    std::int64_t counted;
  } cases[] = {
      {2, 3},
      {2.5, 3},
      {-5, 1},
      {-1e300, 1},
      {1e300, kMaxCount},
      {std::numeric_limits<std::int64_t>::max(), kMaxCount},
      {std::numeric_limits<std::uint64_t>::max(), kMaxCount},
      {kMaxCount - 1, kMaxCount},
  };
  for (const auto& c : cases) {
    json record = save_template(date(2026, 1), "u");
    record["starts"] = c.stored;
    // A year far beyond any integer type: converting such a double to an integer directly is
    // undefined in C++. The resulting day count is not checked here, only that the launch is still
    // counted correctly.
    record["lastrun"]["year"] = 1e300;
    countLaunch(record, date(2026, 1));
    // The type is checked first because get would also convert a floating-point value without
    // complaint.
    ASSERT_TRUE(record["starts"].is_number_integer()) << c.stored;
    EXPECT_EQ(record["starts"].get<std::int64_t>(), c.counted) << c.stored;
  }
}

}  // namespace
}  // namespace tobbelkin
