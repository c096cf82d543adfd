/*
 * Builds, checks, migrates and updates the save record as plain JSON. A record from a file has to
 * pass isUsableRecord first, because needsMigration and countLaunch read its keys with at(), which
 * throws when one is missing. countLaunch then raises the counter and moves the date on, using
 * savedCount and daysBetween to bring odd numbers from the file into range.
 */
#include "common/save_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/save_cipher.h"

namespace tobbelkin {
namespace {

using nlohmann::json;

bool isNumber(const json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_number();
}

}  // namespace

json dateRecord(const DateTime& t) {
  return json{{"year", t.year}, {"month", t.month}, {"day", t.day},
              {"hour", t.hour}, {"min", t.minute},  {"sec", t.second},
              {"yday", t.yday}, {"wday", t.wday},   {"isdst", t.isdst}};
}

std::string makeUserId(long long msSinceLaunch, double randomFraction) {
  char fraction[32];
  // 17 significant digits tell any two doubles apart. 1234 ms and 0.5 give the MD5 of "12340.5".
  std::snprintf(fraction, sizeof fraction, "%.17g", randomFraction);
  return md5Hex(std::to_string(msSinceLaunch) + fraction);
}

json save_template(const DateTime& now, const std::string& userid) {
  return json{{"savever", kSaveVersion},
              {"userid", userid},
              {"starts", 0},
              {"rated", false},
              {"lastrun", dateRecord(now)},
              {"numdays", 0},
              {"lang", ""},
              {"nomenclatura", "Do"},
              {"music", true},
              // The grown-ups' settings (see parent_settings.h).
              {"volume", 1},
              {"notesVolume", 1},
              {"effectsVolume", 1},
              {"playMinutes", 0},
              {"keepInApp", false},
              {"askRating", true},
              {"babyMode", false},
              {"noteShapes", true},
              {"playedToday", {{"year", now.year}, {"yday", now.yday}, {"ms", 0}}}};
}

bool isUsableRecord(const json& record) {
  if (!record.is_object() || !isNumber(record, "savever") || !isNumber(record, "starts")) {
    return false;
  }
  auto lastrun = record.find("lastrun");
  return lastrun != record.end() && lastrun->is_object() && isNumber(*lastrun, "year") &&
         isNumber(*lastrun, "yday");
}

bool needsMigration(const json& record, const json& defaults) {
  // An equal or newer version is not migrated.
  return record.at("savever").get<double>() < defaults.at("savever").get<double>();
}

json migrate(const json& old, const json& defaults) {
  // `savever` comes from the defaults, so a migrated record does not ask for migration again.
  // `lastrun` does too, so the days are counted from the defaults' date.
  json fresh = defaults;
  for (const char* kept : {"rated", "starts", "lang", "userid"}) {
    if (auto it = old.find(kept); it != old.end()) fresh[kept] = *it;
  }
  return fresh;
}

std::int64_t savedCount(const json& value) {
  // Unsigned is tested first because is_number_integer is true for it as well, and a value above
  // the signed range would turn negative there.
  if (value.is_number_unsigned())
    return std::int64_t(std::min<std::uint64_t>(value.get<std::uint64_t>(), kMaxCount));
  if (value.is_number_integer())
    return std::clamp<std::int64_t>(value.get<std::int64_t>(), 0, kMaxCount);
  if (!value.is_number()) return 0;
  const double v = value.get<double>();
  return v > 0 ? std::int64_t(std::min(v, double(kMaxCount))) : 0;
}

void raiseCount(json& counter) {
  // A key just created by operator[] is null and counts as 0, so it becomes 1. At kMaxCount the
  // counter stays where it is.
  counter = std::min(savedCount(counter) + 1, kMaxCount);
}

int daysBetween(const json& previous, const DateTime& now) {
  // Every year counts 365 days, so across the end of a leap year the count is a day short.
  // Out-of-range numbers from a tampered file are clamped so the sum cannot overflow.
  auto field = [&](const char* key) {
    const double v = previous.at(key).get<double>();
    return static_cast<long long>(v < -1e6 ? -1e6 : (v > 1e6 ? 1e6 : v));
  };
  // From day 364 of 2023 to day 2 of 2024: 365 + (2 - 364) = 3. The result is negative when the
  // clock was set back. With the clamped fields it stays near 367 million at most for an ordinary
  // date, which fits an int.
  const long long days = (now.year - field("year")) * 365 + (now.yday - field("yday"));
  return static_cast<int>(days);
}

int countLaunch(json& record, const DateTime& now) {
  raiseCount(record["starts"]);
  // Must come before `lastrun` is overwritten below, or the difference would always be 0.
  const int numdays = daysBetween(record.at("lastrun"), now);
  record["numdays"] = numdays;
  record["lastrun"] = dateRecord(now);
  return numdays;
}

}  // namespace tobbelkin
