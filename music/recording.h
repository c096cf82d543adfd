// A tune the child played in free play, kept note by note with the millisecond it came,
// the name it sounded and the voice it sounded in, and the last few of them ("my songs")
// with their file text. Nothing here touches the engine, so the file's reader is tested
// and fuzzed on its own.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tobbelkin {

// A recording stops by itself after a minute or at its 200th note.
inline constexpr int kRecordingMaxMs = 60000;
inline constexpr int kRecordingMaxNotes = 200;
// The child's songs kept on the device; a sixth pushes the oldest out.
inline constexpr int kMySongsKept = 5;

struct RecordedNote {
  int ms = 0;         // since the recording began
  std::string name;   // as sounded ("C3", "F#4"): a name both banks play
  std::string voice;  // "gato" or "piano"
  bool operator==(const RecordedNote&) const = default;
};

struct Recording {
  std::string date;  // the local day it was made, "YYYY-MM-DD"
  std::vector<RecordedNote> notes;
  bool operator==(const Recording&) const = default;

  // The melody as a note string ("C3*E3*G3"), for the modes that read songs as text.
  std::string noteString() const;
  int lengthMs() const { return notes.empty() ? 0 : notes.back().ms; }
};

// Keeps the notes of one recording while it runs; knows its limits but no clock.
class Recorder {
 public:
  void start(int64_t now);
  // Keeps a note played at `now`; false (and nothing kept) when not recording or the
  // recording is already full or past its minute.
  bool add(std::string_view name, std::string_view voice, int64_t now);
  // Whether the next note would be refused: the caller stops the recording then.
  bool full(int64_t now) const;
  // Ends the recording and hands over what was played (nothing when it was empty).
  std::optional<std::vector<RecordedNote>> stop();
  bool recording() const { return recording_; }
  int64_t startedAt() const { return start_; }

 private:
  bool recording_ = false;
  int64_t start_ = 0;
  std::vector<RecordedNote> notes_;
};

// The newest last.
using MySongs = std::deque<Recording>;
// Adds a recording, dropping the oldest beyond kMySongsKept.
void keepSong(MySongs& songs, Recording song);

// The file "mysongs.json": {"version": 1, "songs": [{"date": ..., "notes": [[ms, name,
// voice], ...]}, ...]}.
inline constexpr int kMySongsVersion = 1;
// Five songs of 200 notes take about 25 KB: anything far larger is not one of ours.
inline constexpr size_t kMaxMySongsBytes = 256 * 1024;

struct DecodedSongs {
  enum class Status { ok, damaged, newer };
  Status status = Status::damaged;
  MySongs songs;      // when ok
  std::string error;  // why not, for the log
};

// Never throws. Damaged: not JSON, not an object, no whole number "version", or a song or
// a note that is not as written (unknown name or voice, times going backwards or past the
// minute, too many notes or songs). Newer: a version above ours, whatever the rest holds.
DecodedSongs decodeMySongs(std::string_view text);
std::string encodeMySongs(const MySongs& songs);

}  // namespace tobbelkin
