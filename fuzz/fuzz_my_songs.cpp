// Arbitrary text as the child's songs file: reading never crashes, hangs or throws, and
// whatever it reads as whole songs is written and read back to the very same songs.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "music/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobbelkin;
  const DecodedSongs read = decodeMySongs({reinterpret_cast<const char*>(data), size});
  if (read.status != DecodedSongs::Status::ok) {
    if (!read.songs.empty() || read.error.empty()) std::abort();  // refused means empty
    return 0;
  }
  if (read.songs.size() > size_t(kMySongsKept)) std::abort();
  for (const Recording& song : read.songs) {
    if (song.notes.empty() || song.notes.size() > size_t(kRecordingMaxNotes)) std::abort();
    if (song.lengthMs() > kRecordingMaxMs) std::abort();
  }
  const DecodedSongs again = decodeMySongs(encodeMySongs(read.songs));
  if (again.status != DecodedSongs::Status::ok || again.songs != read.songs) std::abort();
  return 0;
}
