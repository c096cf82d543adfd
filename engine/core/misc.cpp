// Small pieces of the core with no home of their own: random numbers, names of enums,
// the trace format, the day of the year.
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/events.h"
#include "engine/core/paint.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/trace.h"

namespace engine {

// The distribution requires a <= b, hence the swap: (6, 1) draws from 1 to 6.
int Random::random(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(generator_);
}

double Random::unit() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
}

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::began:
      return "began";
    case Phase::moved:
      return "moved";
    case Phase::ended:
      return "ended";
    case Phase::cancelled:
      return "cancelled";
  }
  return "?";
}

// Names match exactly, case included; an unknown or empty one falls back to down.
GradientDirection gradientDirectionFromName(const std::string& name) {
  if (name == "up") return GradientDirection::up;
  if (name == "left") return GradientDirection::left;
  if (name == "right") return GradientDirection::right;
  return GradientDirection::down;
}

// Anything but "center" and "right", an empty name included, aligns left.
TextAlign textAlignFromName(const std::string& name) {
  if (name == "center") return TextAlign::center;
  if (name == "right") return TextAlign::right;
  return TextAlign::left;
}

// Line breaks become spaces so that one event stays on one line: 12, "key", "a\nb" gives "12 key a
// b".
std::string Trace::format(int64_t ms, const std::string& kind, const std::string& detail) {
  std::string line = std::to_string(ms) + " " + kind + " " + detail;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// With no sink it returns before any text is built or the clock is read.
void Trace::write(const std::string& kind, const std::string& detail) {
  if (sinks_.empty()) return;
  std::string line = format(clock_.now(), kind, detail);
  for (auto& sink : sinks_) sink(line);
}

int dayOfYear(int year, int month, int day) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12) return 1;
  return kBefore[month - 1] + day + (leap && month > 2 ? 1 : 0);
}

}  // namespace engine
