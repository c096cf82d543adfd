// The two tap handlers that every building of the town shares: the blocker on a building's
// body (a tap there reaches nothing behind it) and the open/close toggle of shutters,
// doors and the attic window.
#pragma once

#include "engine/core/display_object.h"
#include "engine/core/ref.h"

namespace tobbelkin::magic {

class Town;

// Logs "bloqueando!" and consumes every tap on `body`, paused or not.
void addTapBlocker(Town& town, engine::DisplayObject& body);

// `closed` shows the closed state at opacity 1 and turns to 0.01 (still touchable) when
// open. `open`, when given, is the picture shown while open. The object's `name` tells a
// door ("puerta") and the attic ("atico": its open picture is the toggled one, and showing
// it lets a butterfly out) from a window.
void addToggle(Town& town, engine::DisplayObject& closed,
               engine::Ref<engine::DisplayObject> open = nullptr);

}  // namespace tobbelkin::magic
