// The log: info lines are always written, debug lines only while debug is on. Sinks (the
// console, the trace writer) subscribe; with no sink the lines go nowhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { info, debug };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  void info(const std::string& message);
  void debug(const std::string& message);  // dropped unless debugEnabled()
  void setDebug(bool on) { debug_ = on; }
  bool debugEnabled() const { return debug_; }
  void addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

 private:
  void write(LogLevel level, const std::string& message);
  bool debug_ = false;
  std::vector<Sink> sinks_;
};

}  // namespace engine
