// The save file "purrbox.dat" in the documents folder: reading it into a record and
// writing a record over it atomically (a temporary file in the same folder, then a rename),
// so a crash or a full disk during a save never leaves a broken or empty file behind.
#pragma once

#include <cstddef>
#include <string>

#include "common/save_codec.h"

namespace engine {
class Files;
}

namespace tobbelkin {

inline constexpr const char* kSaveFileName = "purrbox.dat";
inline constexpr const char* kSaveTempName = "purrbox.dat.tmp";
// A record is a few hundred bytes: anything over a megabyte is not one.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

class SaveFile {
 public:
  // `keyText` is the MD5 hex of the build's pass phrase.
  SaveFile(engine::Files& files, std::string keyText);

  // noFile when there is none, inaccessible when it is there but cannot be read (not a
  // regular file, over kMaxSaveFileBytes, no permission, a read error); see decodeSave for
  // the rest.
  LoadedSave load() const;
  // Returns false (with `error` set) when the file could not be written; the old file is
  // then left as it was.
  bool save(const nlohmann::json& record, std::string* error = nullptr) const;

 private:
  engine::Files& files_;
  std::string keyText_;
};

}  // namespace tobbelkin
