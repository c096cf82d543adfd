/*
 * Builds the song list in one pass at construction: the book's songs first, then one song for each
 * MIDI file that can be read and holds a melody. Each file goes through a name check, the cap, the
 * read and the melody reader, and the first step that refuses it ends its turn without stopping
 * the others.
 */
#include "common/song_list.h"

#include <algorithm>

#include "common/context.h"
#include "music/midi_melody.h"

namespace tobbelkin {

// Only the last dot cuts: "Old_Song.v2.mid" gives "Old Song.v2". A name with no dot is kept whole,
// and ".mid" gives an empty title.
std::string titleFromFileName(const std::string& fileName) {
  std::string title = fileName.substr(0, fileName.find_last_of('.'));
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

namespace {

bool isMidiName(const std::string& name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == "mid" || ext == "midi" || ext == "kar";
}

}  // namespace

SongList::SongList(Context& ctx) : songs_(pianosongs()) {
  engine::Engine& engine = ctx.engine;
  auto skip = [&](const std::string& path, const std::string& why) {
    engine.log.info("song file skipped: " + path + " (" + why + ")");
    ++skipped_;
  };
  for (const std::string& name : engine.services.files.listDocuments(kSongsFolder)) {
    if (!isMidiName(name)) continue;
    const std::string path = std::string(kSongsFolder) + "/" + name;
    // The cap counts songs taken, so refused files use up no place. The loop goes on past it so
    // that each further MIDI file is still logged and counted.
    if (fromFiles_ == kMaxFileSongs) {
      skip(path, "more than " + std::to_string(kMaxFileSongs) + " songs");
      continue;
    }
    const engine::DocumentRead read = engine.services.files.readDocument(path, kMaxMidiFileBytes);
    if (read.status != engine::DocumentRead::Status::ok) {
      skip(path, read.reason);
      continue;
    }
    const MidiMelody melody = readMidiMelody(read.bytes);
    if (!melody.ok) {
      skip(path, melody.error);
      continue;
    }
    std::string title = titleFromFileName(name);
    if (title.empty()) title = melody.trackName;
    // Folded into the keyboard's octaves, every note has a key: guided learning offers it too.
    songs_.push_back({"easy", false, title, melody.notes});
    ++fromFiles_;
  }
}

}  // namespace tobbelkin
