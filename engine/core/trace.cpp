/*
 * Stamps each event with the clock's time and hands the finished line to the sinks in the order
 * they were added.
 */
#include "engine/core/trace.h"

#include "engine/core/clock.h"

namespace engine {

std::string Trace::format(int64_t ms, const std::string& kind, const std::string& detail) {
  std::string line = std::to_string(ms) + " " + kind + " " + detail;
  // Scans the whole line, so breaks in the kind are replaced too.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

void Trace::write(const std::string& kind, const std::string& detail) {
  if (sinks_.empty()) return;
  std::string line = format(clock_.now(), kind, detail);
  for (auto& sink : sinks_) sink(line);
}

}  // namespace engine
