// The monkey: a toddler on fast-forward. Seeded random taps, touches of several fingers
// in every order (moved without began, ended twice), slides, back presses, suspend and
// resume, thrown at one scene over several launches that share their documents. It
// checks that the display tree and the timers stay bounded, that the save file always
// decodes and counts every launch, and that the app still answers a tap at the end.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tobbelkin::reliability {

struct MonkeyPlan {
  std::string scene;
  uint32_t seed = 1;
  int64_t simulatedMs = 180000;  // in all, over the launches
  int64_t launchMs = 180000;     // at most this long per launch
};

struct MonkeyReport {
  std::string failure;  // empty when every check held
  int launches = 0;
  int64_t simulatedMs = 0;
  int64_t homeMs = 0;  // of those, in the scene it was sent to
  long actions = 0;
  size_t peakObjects = 0, peakTimers = 0;
  size_t peakRegistered = 0;  // ids in table_timers
  int linksOpened = 0;  // gates passed by chance
  size_t soundsStarted = 0;
  std::set<std::string> scenesVisited;
};

MonkeyReport runMonkey(const MonkeyPlan& plan);

// Every scene the app registers.
std::vector<std::string> registeredScenes();

}  // namespace tobbelkin::reliability
