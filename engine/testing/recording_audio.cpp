/*
 * Derives the started playbacks by filtering the log for "play", repeats included.
 */
#include "engine/testing/recording_audio.h"

namespace engine::testing {

std::vector<std::string> RecordingAudio::started() const {
  std::vector<std::string> out;
  for (auto& c : calls_)
    if (c.op == "play") out.push_back(c.path);
  return out;
}

}  // namespace engine::testing
