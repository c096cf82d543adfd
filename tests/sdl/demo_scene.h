// A scene that shows every drawing feature of the device layer at known places, for the
// headless end-to-end test and for looking at by eye (`engine_sdl_demo`).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace engine::sdl::demo {

// Where the demo puts things, in content units, so the test can look there.
inline constexpr double kRedRectX = 60, kRedRectY = 60;      // a solid red square's centre
inline constexpr double kJoinedX = 360, kJoinedY = 440;      // "بببب", left-anchored
inline constexpr double kIsolatedX = 560, kIsolatedY = 440;  // a lone "ب", left-anchored
inline constexpr double kArabicSize = 40;
inline constexpr double kButtonX = 660, kButtonY = 60;  // tapping it plays the beep

// Writes the demo's pictures and sound into `dir` (they are drawn by code, not stored),
// registers the scene "demo" and goes there.
void boot(Engine& engine, const std::string& dir);

}  // namespace engine::sdl::demo
