// An Engine on fakes in one line: `TestPlatform p; p.engine.advance(100);`
#pragma once

#include "engine/core/engine.h"
#include "engine/testing/fake_metrics.h"
#include "engine/testing/fake_midi.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"

namespace engine::testing {

struct TestPlatform {
  // `metrics`, when given, sizes pictures and lays out texts in place of the fake (a
  // test of real text layout passes the device layer's).
  explicit TestPlatform(EngineConfig config = {}, Metrics* metrics = nullptr);

  RecordingAudio audio;
  MemoryFiles files;
  FixedDevice device;
  FakeMetrics metrics;
  FakeMidi midi;  // the loop takes its notes when a test calls pumpMidi
  Engine engine;  // last: built on the fakes above

  // Lines written to the trace ("<ms> <kind> <detail>"), and those of one kind.
  std::vector<std::string> traceLines;
  std::vector<std::string> trace(const std::string& kind) const;
  // Every log line (debug ones too when debug is on).
  std::vector<std::string> logLines;
};

}  // namespace engine::testing
