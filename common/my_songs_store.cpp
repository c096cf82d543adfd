/*
 * Keeps the recorded songs in memory and mirrors them to one file. songs() and add() both load
 * first, so the list handed out or rewritten starts from what could be read.
 */
#include "common/my_songs_store.h"

#include "common/save_file.h"
#include "engine/core/engine.h"

namespace tobbelkin {

MySongsStore::MySongsStore(engine::Engine& engine) : engine_(engine) {}

const MySongs& MySongsStore::songs() {
  if (!loaded_) load();
  return songs_;
}

void MySongsStore::load() {
  // Set before the read, so a file that is absent or refused is not tried again; the list then
  // stays as constructed.
  loaded_ = true;
  const engine::DocumentRead read =
      engine_.services.files.readDocument(kMySongsFileName, kMaxMySongsBytes);
  if (read.status == engine::DocumentRead::Status::absent) return;
  if (read.status != engine::DocumentRead::Status::ok) {
    engine_.log.info(std::string(kMySongsFileName) + ": ignored, " + read.reason);
    return;
  }
  DecodedSongs decoded = decodeMySongs(read.bytes);
  if (decoded.status == DecodedSongs::Status::ok) {
    songs_ = std::move(decoded.songs);
    return;
  }
  newerFile_ = decoded.status == DecodedSongs::Status::newer;
  engine_.log.info(std::string(kMySongsFileName) + ": ignored, " + decoded.error);
}

bool MySongsStore::add(Recording song) {
  // Without this load a newer version's file would go unnoticed and be replaced.
  if (!loaded_) load();
  keepSong(songs_, std::move(song));
  return !newerFile_ && write();
}

bool MySongsStore::write() {
  std::string error;
  if (replaceDocument(engine_.services.files, kMySongsFileName, kMySongsTempName,
                      encodeMySongs(songs_), &error))
    return true;
  if (!writeFailureLogged_) engine_.log.info("cannot keep the song: " + error);
  writeFailureLogged_ = true;
  return false;
}

}  // namespace tobbelkin
