// The plain events that input hands to listeners. Coordinates are content units.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class DisplayObject;

enum class Phase { began, moved, ended, cancelled };

struct TouchEvent {
  Phase phase = Phase::began;
  int id = 0;                       // the finger; a mouse is finger 0
  double x = 0, y = 0;              // where the finger is now
  double xStart = 0, yStart = 0;    // where it went down
  int64_t time = 0;                 // clock ms
  DisplayObject* target = nullptr;  // the object receiving it; nullptr for app-wide listeners
};

struct TapEvent {
  double x = 0, y = 0;
  int numTaps = 1;
  DisplayObject* target = nullptr;
};

struct KeyEvent {
  std::string keyName{};  // "back", "m", "k", ...
  bool down = true;
};

enum class SystemEvent { suspend, resume };

const char* phaseName(Phase phase);  // "began", "moved", "ended", "cancelled"

}  // namespace engine
