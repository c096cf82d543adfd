/*
 * Turns the bytes of a MIDI file into a single line of note names joined by '*'. readMidiMelody
 * checks the header and hands each track chunk to readTrack, which sorts the note starts by
 * channel into voices. skyline then reduces each voice to its highest key at each tick, and the
 * voice with the most such ticks becomes the melody, folded into the piano's range and cut at
 * kMaxMidiMelodyNotes. Malformed data met on the way ends the reading with a reason and no notes.
 */
#include "music/midi_melody.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tobbelkin {
namespace {

constexpr int kLowestKey = 36;   // C2, the piano's first key
constexpr int kHighestKey = 59;  // B3, its last
constexpr int kDrumChannel = 9;  // General MIDI's channel 10
constexpr int kMaxTracks = 256;
// Tempos outside 10..1000 beats a minute are no music a child could follow: the file is
// broken or made to hurt.
constexpr uint32_t kSlowestTempo = 6'000'000;  // microseconds a beat
// A minute has 60,000,000 microseconds, so 1000 beats a minute is 60,000 a beat and 10 beats is
// 6,000,000.
constexpr uint32_t kFastestTempo = 60'000;

// The tick is absolute, counted from the start of the track.
struct Onset {
  uint64_t tick;
  int key;
};

// One melodic voice: a track, split by channel.
struct Voice {
  std::vector<Onset> onsets;
  std::string trackName;
};

// A cursor over bytes it does not own. A read that would pass the end gives nullopt, and the
// pieces from take point into the caller's buffer, which must outlive them.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t left() const { return bytes_.size() - at_; }
  bool done() const { return at_ >= bytes_.size(); }
  std::optional<uint8_t> byte() {
    if (done()) return std::nullopt;
    return uint8_t(bytes_[at_++]);
  }
  // Most significant byte first; count may be at most 4, or the top bytes would be shifted out.
  std::optional<uint32_t> big(int count) {
    if (left() < size_t(count)) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | uint8_t(bytes_[at_++]);
    return value;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  std::optional<uint32_t> varlen() {
    // The high bit of a byte says that another follows: 81 48 is 1 * 128 + 72 = 200. A fourth byte
    // that still has it set is refused.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = byte();
      if (!b) return std::nullopt;
      value = (value << 7) | (*b & 0x7f);
      if (!(*b & 0x80)) return value;
    }
    return std::nullopt;
  }
  std::optional<std::string_view> take(size_t count) {
    // Comparing with what is left, not adding count to at_, keeps a huge length from overflowing.
    if (left() < count) return std::nullopt;
    const std::string_view piece = bytes_.substr(at_, count);
    at_ += count;
    return piece;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

struct Failure {
  std::string why;
};

// Reads one track's events into its channels' voices; empty on success, else the reason.
std::optional<Failure> readTrack(std::string_view data, std::array<Voice, 16>& voices) {
  Reader in(data);
  uint64_t tick = 0;
  uint8_t status = 0;  // running status
  std::string name;
  while (!in.done()) {
    const auto delta = in.varlen();
    if (!delta) return Failure{"a bad event time"};
    // Times in the file are relative to the event before; 64 bits hold the sum where many large
    // deltas would overflow 32.
    tick += *delta;
    const auto first = in.byte();
    if (!first) return Failure{"a truncated event"};
    uint8_t b = *first;
    if (b == 0xff) {
      const auto type = in.byte();
      const auto length = in.varlen();
      if (!type || !length) return Failure{"a truncated meta event"};
      const auto body = in.take(*length);
      if (!body) return Failure{"a meta event longer than its track"};
      // Whatever follows the end event inside the chunk is ignored.
      if (*type == 0x2f) break;  // end of track
      if (*type == 0x03 && name.empty()) name = std::string(*body);
      if (*type == 0x51) {
        if (body->size() != 3) return Failure{"a tempo of the wrong size"};
        // The bytes go through uint8_t because a signed char would spread its sign over the higher
        // bits. 07 A1 20 is 500,000, or 120 beats a minute. The tempo is only checked, since the
        // melody keeps no timing.
        const uint32_t tempo = (uint32_t(uint8_t((*body)[0])) << 16) |
                               (uint32_t(uint8_t((*body)[1])) << 8) | uint8_t((*body)[2]);
        if (tempo < kFastestTempo || tempo > kSlowestTempo)
          return Failure{"an absurd tempo (" + std::to_string(tempo) + " us a beat)"};
      }
      continue;
    }
    if (b == 0xf0 || b == 0xf7) {
      const auto length = in.varlen();
      if (!length || !in.take(*length)) return Failure{"a system exclusive event longer than its track"};
      // The next event must bring its own status byte.
      status = 0;
      continue;
    }
    if (b >= 0xf0) return Failure{"a system message that has no place in a file"};
    uint8_t data1;
    if (b & 0x80) {
      status = b;
      const auto d = in.byte();
      if (!d) return Failure{"a truncated event"};
      data1 = *d;
    } else {
      // A first byte below 0x80 is already data and reuses the last status: after 90 3C 40, the
      // bytes 60 3E 40 mean 96 ticks later, key 62 on the same channel.
      if (status == 0) return Failure{"data with no status before it"};
      data1 = b;
    }
    const uint8_t kind = status & 0xf0;
    const int channel = status & 0x0f;
    uint8_t data2 = 0;
    // Program change and channel pressure carry one data byte; reading a second would swallow the
    // next event's time.
    if (kind != 0xc0 && kind != 0xd0) {
      const auto d = in.byte();
      if (!d) return Failure{"a truncated event"};
      data2 = *d;
    }
    if ((data1 | data2) & 0x80) return Failure{"a data byte out of range"};
    // A note-on with velocity 0 is a note-off by MIDI convention, so it starts nothing.
    if (kind == 0x90 && data2 > 0 && channel != kDrumChannel)
      voices[size_t(channel)].onsets.push_back({tick, data1});
  }
  // Set at the end because the name event may come after notes.
  for (auto& voice : voices) voice.trackName = name;
  return std::nullopt;
}

// The highest key of each onset time, in time order (a track's events are in order).
std::vector<int> skyline(const std::vector<Onset>& onsets) {
  std::vector<int> keys;
  // Equal ticks stand side by side, so one pass is enough: keys 60, 64, 67 at tick 0 and 62 at
  // tick 96 give 67, 62.
  for (size_t i = 0; i < onsets.size();) {
    int top = onsets[i].key;
    size_t j = i + 1;
    for (; j < onsets.size() && onsets[j].tick == onsets[i].tick; ++j) top = std::max(top, onsets[j].key);
    keys.push_back(top);
    i = j;
  }
  return keys;
}

}  // namespace

std::string foldedNoteName(int midiKey) {
  static constexpr const char* kNames[] = {"C", "C#", "D", "D#", "E", "F",
                                           "F#", "G", "G#", "A", "A#", "B"};
  // Whole octaves keep the pitch class: 72 comes down through 60 to 48, which is C3. The range
  // spans 24 keys, so a key raised into it never overshoots the top.
  int key = midiKey;
  while (key < kLowestKey) key += 12;
  while (key > kHighestKey) key -= 12;
  return std::string(kNames[key % 12]) + std::to_string(key / 12 - 1);
}

MidiMelody readMidiMelody(std::string_view bytes) {
  const auto refuse = [](std::string why) { return MidiMelody{false, {}, {}, std::move(why)}; };
  if (bytes.size() > kMaxMidiFileBytes) return refuse("larger than 1 MB");
  Reader in(bytes);
  const auto magic = in.take(4);
  if (!magic || *magic != "MThd") return refuse("not a MIDI file");
  const auto headerLength = in.big(4);
  // At least 6 bytes must be present, which is why the three fields below are read without a
  // check. A longer header has its remainder skipped.
  if (!headerLength || *headerLength < 6 || *headerLength > in.left())
    return refuse("a header of the wrong size");
  const auto format = in.big(2), tracks = in.big(2), division = in.big(2);
  if (*format > 2) return refuse("an unknown format " + std::to_string(*format));
  if (*tracks == 0 || *tracks > kMaxTracks) return refuse("an absurd track count " + std::to_string(*tracks));
  if ((*division & 0x7fff) == 0) return refuse("a time division of zero");
  in.take(*headerLength - 6);

  std::vector<Voice> voices;
  int tracksRead = 0;
  while (tracksRead < int(*tracks)) {
    const auto id = in.take(4);
    const auto length = in.big(4);
    if (!id || !length) return refuse("truncated after " + std::to_string(tracksRead) + " tracks");
    const auto data = in.take(*length);
    if (!data) return refuse("a chunk longer than the file");
    if (*id != "MTrk") continue;  // chunks of other kinds are skipped, as the format asks
    // Fresh for each track, so the same channel on two tracks makes two voices.
    std::array<Voice, 16> channels;
    if (auto failure = readTrack(*data, channels))
      return refuse(failure->why + " in track " + std::to_string(tracksRead + 1));
    for (auto& channel : channels)
      if (!channel.onsets.empty()) voices.push_back(std::move(channel));
    // Only track chunks count towards the header's number; a skipped chunk still uses up input, so
    // the loop ends.
    ++tracksRead;
  }

  // The busiest voice has the most onset times: a track of chords is not busier than
  // the tune above it just for striking three keys at once.
  const Voice* busiest = nullptr;
  size_t busiestCount = 0;
  std::vector<int> melody;
  for (const Voice& voice : voices) {
    std::vector<int> keys = skyline(voice.onsets);
    // On a tie the earlier voice stays. The pointer holds because voices no longer grows.
    if (keys.size() > busiestCount) {
      busiest = &voice;
      busiestCount = keys.size();
      melody = std::move(keys);
    }
  }
  if (!busiest) return refuse("no notes but drums, or none at all");
  MidiMelody result{true, {}, busiest->trackName, {}};
  const size_t count = std::min(melody.size(), kMaxMidiMelodyNotes);
  for (size_t i = 0; i < count; ++i) {
    // The separator goes between notes only: keys 60 and 62 become "C3*D3".
    if (i > 0) result.notes += '*';
    result.notes += foldedNoteName(melody[i]);
  }
  return result;
}

}  // namespace tobbelkin
