// Small Standard MIDI Files made by the tests: tracks written event by event (with or
// without running status), wrapped in a header of any format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tobbelkin::testing {

class MidiTrack {
 public:
  // A note on at `delta` ticks after the event before; `running` leaves the status out.
  MidiTrack& on(int key, int velocity = 90, uint32_t delta = 0, int channel = 0, bool running = false) {
    return event(delta, uint8_t(0x90 | channel), key, velocity, running);
  }
  MidiTrack& off(int key, uint32_t delta = 0, int channel = 0, bool running = false) {
    return event(delta, uint8_t(0x80 | channel), key, 0, running);
  }
  MidiTrack& program(int number, int channel = 0) {
    time(0);
    bytes_ += char(0xc0 | channel);
    bytes_ += char(number);
    return *this;
  }
  MidiTrack& tempo(uint32_t microsecondsPerBeat, uint32_t delta = 0) {
    return meta(0x51, {char(microsecondsPerBeat >> 16), char(microsecondsPerBeat >> 8), char(microsecondsPerBeat)}, delta);
  }
  MidiTrack& name(const std::string& text) { return meta(0x03, text); }
  MidiTrack& meta(int type, const std::string& body, uint32_t delta = 0) {
    time(delta);
    bytes_ += char(0xff);
    bytes_ += char(type);
    time(uint32_t(body.size()));
    bytes_ += body;
    return *this;
  }
  MidiTrack& raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }
  // The track's bytes, closed with an end-of-track event.
  std::string bytes() const { return bytes_ + std::string("\x00\xff\x2f\x00", 4); }
  // The track's bytes as they stand (a track cut short).
  const std::string& open() const { return bytes_; }

 private:
  MidiTrack& event(uint32_t delta, uint8_t status, int a, int b, bool running) {
    time(delta);
    if (!running) bytes_ += char(status);
    bytes_ += char(a);
    bytes_ += char(b);
    return *this;
  }
  void time(uint32_t value) {  // a variable-length quantity
    std::string out(1, char(value & 0x7f));
    while (value >>= 7) out.insert(out.begin(), char(0x80 | (value & 0x7f)));
    bytes_ += out;
  }
  std::string bytes_;
};

inline std::string bigEndian(uint32_t value, int count) {
  std::string out;
  for (int i = count - 1; i >= 0; --i) out += char(value >> (8 * i));
  return out;
}

inline std::string midiChunk(const std::string& id, const std::string& body) {
  return id + bigEndian(uint32_t(body.size()), 4) + body;
}

// A whole file of these track bodies (closed ones from MidiTrack::bytes()).
inline std::string midiFile(int format, const std::vector<std::string>& tracks, int division = 480) {
  std::string file = midiChunk("MThd", bigEndian(format, 2) + bigEndian(uint32_t(tracks.size()), 2) + bigEndian(division, 2));
  for (const std::string& track : tracks) file += midiChunk("MTrk", track);
  return file;
}

// A tune of the given keys, a quarter note each, on one channel.
inline MidiTrack tune(const std::vector<int>& keys, int channel = 0) {
  MidiTrack track;
  for (int key : keys) track.on(key, 90, 0, channel).off(key, 480, channel);
  return track;
}

}  // namespace tobbelkin::testing
