/*
 * Takes queued notes from a source and plays them in order, each traced before the listeners hear
 * it. Also maps key velocity to volume.
 */
#include "engine/core/midi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {

// "on 60 100", "off 60".
std::string describe(const MidiNote& note) {
  std::string text = note.on ? "on " : "off ";
  text += std::to_string(note.key);
  if (note.on) {
    text += ' ';
    text += std::to_string(note.velocity);
  }
  return text;
}

}  // namespace

float velocityVolume(int velocity) {
  constexpr double kRangeDb = 24;
  const double v = std::clamp(velocity, 1, 127) / 127.0;
  // Linear in decibels: velocity 127 gives 0 dB and 1.0, 64 about -11.9 dB and 0.25, 1 about -23.8
  // dB and 0.06. Zero is clamped to 1.
  return float(std::pow(10.0, -kRangeDb * (1 - v) / 20));
}

void playMidi(Engine& engine, const MidiNote& note) {
  if (engine.trace.enabled()) engine.trace.write("midi", describe(note));
  engine.input.midi(note);
}

int pumpMidi(Engine& engine, MidiInput& source) {
  thread_local std::vector<MidiNote> notes;
  notes.clear();
  source.takeNotes(notes);
  for (const MidiNote& note : notes) playMidi(engine, note);
  return int(notes.size());
}

}  // namespace engine
