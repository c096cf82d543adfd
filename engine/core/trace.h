// The trace: one line per event, "<ms> <kind> <detail>", with the kinds log, scene,
// sound, stop, save, url and exit. Tests and reviewers read it: keep the format stable.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Clock;

class Trace {
 public:
  using Sink = std::function<void(const std::string& line)>;  // without the newline

  explicit Trace(const Clock& clock) : clock_(clock) {}
  void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  bool enabled() const { return !sinks_.empty(); }
  void write(const std::string& kind, const std::string& detail);
  // "<ms> <kind> <detail>"; line breaks in the detail become spaces.
  static std::string format(int64_t ms, const std::string& kind, const std::string& detail);

 private:
  const Clock& clock_;
  std::vector<Sink> sinks_;
};

}  // namespace engine
