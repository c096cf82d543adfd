// What a grown-up sets behind the gate, as the save record keeps it: the volume of
// everything (a cap on the mixed output) and of notes and effects apart, the play timer,
// keeping the child in the app and asking for a rating; and the play time counted today.
// Pure functions over the record; a missing or damaged value reads as its default.
#pragma once

#include <array>
#include <nlohmann/json.hpp>

#include "common/save_record.h"

namespace tobbelkin {

// The choices of the play timer, in minutes of play a day; 0 is off.
inline constexpr std::array<int, 6> kPlayTimerChoices{0, 10, 20, 30, 45, 60};
// The volume steps a grown-up picks from, as fractions of full.
inline constexpr std::array<double, 6> kVolumeSteps{0, 0.2, 0.4, 0.6, 0.8, 1};

struct ParentSettings {
  double volume = 1;         // "volume": a cap on everything the app sounds
  double notesVolume = 1;    // "notesVolume": the piano's and the cats' notes
  double effectsVolume = 1;  // "effectsVolume": every other sound but the music
  int playMinutes = 0;       // "playMinutes": one of kPlayTimerChoices
  bool keepInApp = false;    // "keepInApp": full screen, and every way out asks the gate
  bool askRating = true;     // "askRating": the menu may offer the rating prompt
  bool babyMode = false;     // "babyMode": in guided learning any key plays the song's next note
  bool noteShapes = true;    // "noteShapes": keys, heads and marker carry their note's shape
  bool operator==(const ParentSettings&) const = default;
};

ParentSettings readParentSettings(const nlohmann::json& record);
void writeParentSettings(nlohmann::json& record, const ParentSettings& settings);

// The keys the default record has and `record` lacks are added with their default values
// (an older record gains the new settings); nothing it has is touched.
void gainNewKeys(nlohmann::json& record, const nlohmann::json& defaults);

// The play time counted on the local day of `today` ("playedToday": year, yday and ms);
// 0 on any other day.
long long playedMsOn(const nlohmann::json& record, const DateTime& today);
// Counts `ms` more of play on the day of `today` (a new day starts again from 0).
void countPlay(nlohmann::json& record, const DateTime& today, long long ms);

// Start afresh: the default record, keeping only the installation's own `userid`,
// `starts` and `lastrun`, and the play already counted today (forgetting it would give
// the child the day's time again).
nlohmann::json afreshRecord(const nlohmann::json& record, const nlohmann::json& defaults);

}  // namespace tobbelkin
