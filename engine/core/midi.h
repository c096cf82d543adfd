// Notes from a MIDI keyboard. A source (the device's MIDI ports, or a fake in tests)
// queues what arrives on its own thread; the loop takes the queue between events and
// hands each note to the input's MIDI listeners, so scenes hear notes on the loop thread
// as they hear touches.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

struct MidiNote {
  bool on = true;    // false: a note-off (a note-on of velocity 0 is one too)
  int key = 60;      // 0..127, middle C = 60
  int velocity = 0;  // 1..127 for a note-on
};

class MidiInput {
 public:
  virtual ~MidiInput() = default;
  // Moves the notes that arrived since the last call, in order, into `notes`.
  virtual void takeNotes(std::vector<MidiNote>& notes) = 0;
  // Looks for keyboards plugged in or unplugged since the last look.
  virtual void rescan() {}
  // The names of the keyboards listened to, for the log.
  virtual std::vector<std::string> ports() const { return {}; }
  // The MIDI system went away (a JACK server stopped) and its keyboards with it, their
  // keys let go: once its notes are taken, the source is done with.
  virtual bool lost() const { return false; }
};

// A note's loudness for a playback's volume: 24 dB from the softest to the hardest press,
// so that a light touch is soft but never lost.
float velocityVolume(int velocity);

// Hands a note to the engine's input, with a "midi" trace line.
void playMidi(Engine& engine, const MidiNote& note);
// Plays every queued note; returns how many.
int pumpMidi(Engine& engine, MidiInput& source);

}  // namespace engine
