// The parent area: one panel behind the parental gate with every setting a grown-up
// needs, none more than a tap away: the volume of everything and of notes and effects
// apart, the music switch, the play timer, keeping the child in the app, asking for a
// rating, baby mode, the notes' shapes, starting afresh (after a second confirmation),
// and where to put MIDI files for songs. It lies above everything, like the gate, and
// takes every touch while open.
//
// The settings in force live in the save record (see parent_settings.h) and are applied
// at once: the volume cap to the mixed output, the notes' and effects' levels to each new
// sound, full screen to the device.
#pragma once

#include <functional>

#include "common/parent_settings.h"

namespace tobbelkin {

class Context;

struct ParentAreaHooks {
  std::function<void(bool on)> music;  // the music switch was flipped: the tune follows
  std::function<void()> closed;        // the area closed (its opener unlocks)
};

// Opens the gate, and the area once the gate is passed. False when a gate or the area is
// open already.
bool openParentAreaThroughGate(Context& ctx, ParentAreaHooks hooks);
// Opens the area at once (after the gate, or in tests).
void openParentArea(Context& ctx, ParentAreaHooks hooks);
bool parentAreaOpen(Context& ctx);
// Closes it without its `closed` hook (the clean-up between scenes).
void closeParentArea(Context& ctx);

// The settings in force in this run.
const ParentSettings& parentSettings(Context& ctx);
// Puts `settings` into the record and into force; saves the record when `save`.
void applyParentSettings(Context& ctx, const ParentSettings& settings, bool save = true);

// The one way the app itself ends (the menu's quit dialog, the window's close button):
// at once, or with "keep my child in the app" on, only once a grown-up has passed the gate.
void leaveApp(Context& ctx);

// Where the parts of the area lie, in content units, for tests and scripts.
struct ParentAreaLayout {
  static constexpr double kRowsTop = 88, kRowStep = 37.5;
  static constexpr double kControlsX = 520;  // the centre of the controls' column
  static constexpr double kStepWidth = 56;   // a volume bar's or a timer choice's pitch
  // The songs folder's button: on the last row, in the labels' column.
  static constexpr double kSongFolderX = 195;
  enum Row {
    volume,
    notes,
    effects,
    music,
    timer,
    keepInApp,
    askRating,
    babyMode,
    noteShapes,
    afresh
  };
  static double rowY(Row row) { return kRowsTop + kRowStep * static_cast<int>(row); }
  // The i-th of six choices on a row (volume steps, timer minutes).
  static double choiceX(int i) { return kControlsX + (i - 2.5) * kStepWidth; }
};

}  // namespace tobbelkin
