// The save file "purrbox.dat" in the documents folder: reading it into a record and
// writing a record over it atomically (a temporary file in the same folder, then a rename),
// so a crash or a full disk during a save never leaves a broken or empty file behind. Its
// backup, the last record read whole, is written the same way; a damaged save is moved
// aside under a name of its own rather than written over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "common/save_codec.h"

namespace engine {
class Files;
}

namespace tobbelkin {

inline constexpr const char* kSaveFileName = "purrbox.dat";
inline constexpr const char* kSaveTempName = "purrbox.dat.tmp";
// The last record read whole, kept beside the save for the day the save is found damaged.
inline constexpr const char* kSaveBackupName = "purrbox.dat.bak";
inline constexpr const char* kSaveBackupTempName = "purrbox.dat.bak.tmp";
// A record is a few hundred bytes: anything over a megabyte is not one.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

// Replaces the document `name` with `bytes` the safe way: written whole as `tempName` beside
// it, flushed, then renamed over it, so a crash or a full disk mid-write leaves the old file
// whole. False (the temporary file removed, `error` set) when it could not be done.
bool replaceDocument(engine::Files& files, const char* name, const char* tempName,
                     const std::string& bytes, std::string* error);

class SaveFile {
 public:
  // `keyText` is the MD5 hex of the build's pass phrase.
  SaveFile(engine::Files& files, std::string keyText);

  // noFile when there is none, inaccessible when it is there but cannot be read (not a
  // regular file, over kMaxSaveFileBytes, no permission, a read error); see decodeSave for
  // the rest.
  LoadedSave load() const;
  // The backup, read as the save is.
  LoadedSave loadBackup() const;
  // Returns false (with `error` set) when the file could not be written; the old file is
  // then left as it was.
  bool save(const nlohmann::json& record, std::string* error = nullptr) const;
  // Keeps `record`, just read whole, as the backup.
  bool keepBackup(const nlohmann::json& record, std::string* error = nullptr) const;
  // Moves the save aside as "purrbox.dat.damaged-<stamp>" (or -2, -3 ... when that is
  // taken; nothing is ever written over) and returns the name it took, or nothing with
  // `error` set.
  std::optional<std::string> setAside(const std::string& stamp, std::string* error) const;

 private:
  LoadedSave read(const char* name) const;
  bool write(const char* name, const char* tempName, const nlohmann::json& record,
             std::string* error) const;

  engine::Files& files_;
  std::string keyText_;
};

}  // namespace tobbelkin
