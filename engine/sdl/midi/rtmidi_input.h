// MIDI keyboards through RtMidi (the ALSA sequencer or JACK): every source port is
// listened to; rescan() opens ports that came and closes ports that went, so a keyboard
// plugged in later is found at the next look, and one unplugged lets its held keys go.
// RtMidi calls back on its own threads; notes wait in a locked queue for the loop.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/midi.h"
#include "engine/sdl/midi/midi_queue.h"

class RtMidiIn;

namespace engine::sdl {

class RtMidiInput : public MidiInput {
 public:
  enum class Api { alsa, jack };
  using LogLine = std::function<void(const std::string&)>;
  using Wake = MidiQueue::Wake;  // called on RtMidi's thread when a note is queued
  struct JackWatch;              // hears a JACK server stop

  // Empty when the API cannot be opened (no sequencer, no JACK server), with one log line.
  static std::unique_ptr<RtMidiInput> open(Api api, std::string clientName, LogLine log, Wake wake);
  ~RtMidiInput() override;

  void takeNotes(std::vector<MidiNote>& notes) override;
  void rescan() override;
  std::vector<std::string> ports() const override;
  bool lost() const override { return lost_; }

 private:
  struct Port;
  RtMidiInput(Api api, std::string clientName, LogLine log, Wake wake, std::unique_ptr<RtMidiIn> probe,
              std::unique_ptr<JackWatch> jack);
  void received(Port& port, const std::vector<unsigned char>& message);
  void closePort(size_t index);

  Api api_;
  std::string clientName_;
  LogLine log_;
  MidiQueue queue_;
  std::unique_ptr<RtMidiIn> probe_;  // lists the ports, opens none
  std::vector<std::unique_ptr<Port>> ports_;
  std::unique_ptr<JackWatch> jack_;  // JACK: hears the server stop
  bool lost_ = false;
};

// The note a keyboard's message plays, on any channel (a note-on of velocity 0 is a
// note-off); nothing for the rest a keyboard sends (controllers, pressure, program
// changes): only a note is a child's press.
std::optional<MidiNote> noteFromMessage(const std::vector<unsigned char>& message);

// "alsa", "jack" or "none" from PREFIX_MIDI (else the ALSA sequencer, then JACK).
std::vector<RtMidiInput::Api> midiApisToTry(const std::string& envPrefix);

}  // namespace engine::sdl
