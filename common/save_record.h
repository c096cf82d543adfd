// The save record: its keys, the default record, the migration of older layouts and the
// counting of launches. Pure functions over JSON values; no files, no engine.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tobbelkin {

// The local date and time as the save record stores it ("lastrun").
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int yday = 1;  // day of the year, 1 for 1 January
  int wday = 1;  // day of the week, 1 for Sunday
  bool isdst = false;
};

inline constexpr double kSaveVersion = 1.42;

// The most a counter of the record (starts, showRateCounter) holds. A file may say
// anything: a counter is brought into 0 .. kMaxCount before it is raised, so the sum can
// neither overflow nor wrap back to 0. A child launching the app a hundred times a day
// reaches it in 27 000 years.
inline constexpr std::int64_t kMaxCount = 1'000'000'000;

// The date record of the file: every field of `t` under its name (year, month, day, hour,
// min, sec, yday, wday, isdst).
nlohmann::json dateRecord(const DateTime& t);

// The default record. `userid` is the MD5 hex of the launch's milliseconds followed by a
// random fraction (see makeUserId); `lastrun` is `now`.
nlohmann::json save_template(const DateTime& now, const std::string& userid);
std::string makeUserId(long long msSinceLaunch, double randomFraction);

// A record the boot can use: an object with a numeric `savever`, a numeric `starts` and a
// `lastrun` object with numeric `year` and `yday`. Anything else counts as unreadable.
bool isUsableRecord(const nlohmann::json& record);

// True when `record` has an older layout than `defaults` and must be migrated.
bool needsMigration(const nlohmann::json& record, const nlohmann::json& defaults);

// A new record made from `defaults` that keeps the old record's rated, starts, lang and
// userid; every other key takes the default and unknown keys of the old record are dropped.
nlohmann::json migrate(const nlohmann::json& old, const nlohmann::json& defaults);

// A counter as the file holds it, brought into 0 .. kMaxCount (a fraction is cut off,
// anything that is not a number counts as 0).
std::int64_t savedCount(const nlohmann::json& value);
// The counter one higher, as a whole number, never past kMaxCount.
void raiseCount(nlohmann::json& counter);

// Whole days from the launch `previous` to `now`, counting every year as 365 days.
int daysBetween(const nlohmann::json& previousDateRecord, const DateTime& now);

// Counts a launch: starts + 1, numdays from lastrun, lastrun = now. Returns numdays.
int countLaunch(nlohmann::json& record, const DateTime& now);

}  // namespace tobbelkin
