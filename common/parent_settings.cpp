/*
 * Turns the JSON save record into typed parent settings and back, and keeps the day's play count
 * in the same record. Reading checks each field by itself, so one damaged value does not cost the
 * others. countPlay builds on playedMsOn, so both agree on which day a count belongs to. Nothing
 * here writes to disk; the caller saves.
 */
#include "common/parent_settings.h"

#include <algorithm>
#include <cmath>

namespace tobbelkin {

namespace {

using nlohmann::json;

// Out-of-range numbers are pulled in rather than dropped: 1.5 reads as 1 and -0.2 as 0.
double fraction(const json& record, const char* key, double fallback) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : fallback;
}

bool flag(const json& record, const char* key, bool fallback) {
  const auto it = record.find(key);
  return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int timerMinutes(const json& record) {
  const auto it = record.find("playMinutes");
  if (it == record.end() || !it->is_number_integer()) return 0;
  // Kept wide for the comparison, so a huge number cannot shrink into a valid choice.
  const auto v = it->get<long long>();
  for (int choice : kPlayTimerChoices)
    if (choice == v) return choice;
  return 0;  // a value no grown-up could have chosen: off
}

}  // namespace

ParentSettings readParentSettings(const json& record) {
  ParentSettings s;
  if (!record.is_object()) return s;
  s.volume = fraction(record, "volume", s.volume);
  s.notesVolume = fraction(record, "notesVolume", s.notesVolume);
  s.effectsVolume = fraction(record, "effectsVolume", s.effectsVolume);
  s.playMinutes = timerMinutes(record);
  s.keepInApp = flag(record, "keepInApp", s.keepInApp);
  s.askRating = flag(record, "askRating", s.askRating);
  s.babyMode = flag(record, "babyMode", s.babyMode);
  s.noteShapes = flag(record, "noteShapes", s.noteShapes);
  return s;
}

// The record must be an object or null, since a string key on another JSON type throws.
void writeParentSettings(json& record, const ParentSettings& s) {
  record["volume"] = s.volume;
  record["notesVolume"] = s.notesVolume;
  record["effectsVolume"] = s.effectsVolume;
  record["playMinutes"] = s.playMinutes;
  record["keepInApp"] = s.keepInApp;
  record["askRating"] = s.askRating;
  record["babyMode"] = s.babyMode;
  record["noteShapes"] = s.noteShapes;
}

// Only top-level keys are compared; a nested object already there is not filled in.
void gainNewKeys(json& record, const json& defaults) {
  if (!record.is_object() || !defaults.is_object()) return;
  for (const auto& [key, value] : defaults.items())
    if (!record.contains(key)) record[key] = value;
}

long long playedMsOn(const json& record, const DateTime& today) {
  if (!record.is_object()) return 0;
  const auto it = record.find("playedToday");
  if (it == record.end() || !it->is_object()) return 0;
  const json& day = *it;
  const auto number = [&day](const char* key) {
    const auto v = day.find(key);
    // -1 matches no real year or day, and as "ms" it is clamped to 0 below.
    return v != day.end() && v->is_number() ? v->get<double>() : -1.0;
  };
  if (number("year") != today.year || number("yday") != today.yday) return 0;
  // Capped at one day, 24 * 3600 * 1000 ms, before the cast.
  return static_cast<long long>(std::clamp(number("ms"), 0.0, 86400000.0));
}

void countPlay(json& record, const DateTime& today, long long ms) {
  const long long played = playedMsOn(record, today) + ms;
  record["playedToday"] = {{"year", today.year}, {"yday", today.yday}, {"ms", played}};
}

json afreshRecord(const json& record, const json& defaults) {
  json fresh = defaults;
  // A key the record lacks keeps whatever the defaults hold.
  for (const char* kept : {"userid", "starts", "lastrun", "playedToday"})
    if (auto it = record.find(kept); it != record.end()) fresh[kept] = *it;
  return fresh;
}

}  // namespace tobbelkin
