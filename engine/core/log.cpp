/*
 * Hands each line to the sinks in the order they were added; debug lines pass only while debug is
 * on.
 */
#include "engine/core/log.h"

namespace engine {

void Log::info(const std::string& message) {
  write(LogLevel::info, message);
}

void Log::debug(const std::string& message) {
  if (debug_) write(LogLevel::debug, message);
}

void Log::write(LogLevel level, const std::string& message) {
  for (auto& sink : sinks_) sink(level, message);
}

}  // namespace engine
