// The songs the melodic modes offer: the book's, then one for each MIDI file a grown-up
// put in the "songs" folder of the app's data folder, read once at launch (in name
// order, at most kMaxFileSongs). A file that gives no melody is skipped with one log
// line naming it and why.
#pragma once

#include <string>
#include <vector>

#include "common/context.h"
#include "music/song_book.h"

namespace tobbelkin {

inline constexpr const char* kSongsFolder = "songs";
inline constexpr size_t kMaxFileSongs = 100;

class SongList {
 public:
  explicit SongList(Context& ctx);
  const std::vector<Song>& songs() const { return songs_; }
  // What the folder gave, for the parent area: the songs made from files, and the MIDI
  // files refused.
  size_t fromFiles() const { return fromFiles_; }
  size_t skipped() const { return skipped_; }

 private:
  std::vector<Song> songs_;
  size_t fromFiles_ = 0, skipped_ = 0;
};

// The whole list, the book's songs first (numbered from 1 as the book is).
inline const std::vector<Song>& songList(Context& ctx) { return ctx.perRun<SongList>().songs(); }
inline const SongList& songFolder(Context& ctx) { return ctx.perRun<SongList>(); }

// A song's title from its file name: the name without its extension, '_' read as a space.
std::string titleFromFileName(const std::string& fileName);

}  // namespace tobbelkin

