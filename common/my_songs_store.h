// The child's songs on the device: the file "mysongs.json" beside the save, read once a
// run and written the way the save is (replaceDocument: a new temporary file, flushed,
// renamed over the old). A damaged or oversized file is logged once and left alone until
// the child records again, when a fresh list replaces it; a file from a newer version is
// never read and never written over (the songs of this run then live only in memory).
#pragma once

#include <string>

#include "music/recording.h"

namespace engine {
class Engine;
}

namespace tobbelkin {

inline constexpr const char* kMySongsFileName = "mysongs.json";
inline constexpr const char* kMySongsTempName = "mysongs.json.tmp";

class MySongsStore {
 public:
  explicit MySongsStore(engine::Engine& engine);

  // Oldest first; read from the file at the first call of the run.
  const MySongs& songs();
  // Keeps a new song (the oldest goes at a sixth) and writes the file; false when the file
  // could not be written or is a newer version's, the song being kept for this run anyway.
  bool add(Recording song);

 private:
  void load();
  bool write();

  engine::Engine& engine_;
  bool loaded_ = false;
  bool newerFile_ = false;  // a newer version's: never written over
  bool writeFailureLogged_ = false;
  MySongs songs_;
};

}  // namespace tobbelkin
