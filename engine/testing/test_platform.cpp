/*
 * Builds the engine on the fakes and gathers its trace and log lines for tests to read.
 */
#include "engine/testing/test_platform.h"

namespace engine::testing {

TestPlatform::TestPlatform(EngineConfig config, Metrics* realMetrics)
    : engine(Services{audio, files, device, realMetrics ? *realMetrics : metrics}, config) {
  audio.setClock(&engine.clock);
  engine.trace.addSink([this](const std::string& line) { traceLines.push_back(line); });
  engine.log.addSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
}

std::vector<std::string> TestPlatform::trace(const std::string& kind) const {
  std::vector<std::string> out;
  for (auto& line : traceLines) {
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    // The space after the kind is compared too, so asking for "play" does not return "120 playing
    // x".
    if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0) out.push_back(line);
  }
  return out;
}

}  // namespace engine::testing
