// The save file "purrbox.dat" in the documents folder: reading it into a record and
// writing a record over it atomically (a temporary file in the same folder, then a rename),
// so a crash or a full disk during a save never leaves a broken or empty file behind.
#pragma once

#include <string>

#include "common/save_codec.h"

namespace engine {
class Files;
}

namespace tobbelkin {

inline constexpr const char* kSaveFileName = "purrbox.dat";
inline constexpr const char* kSaveTempName = "purrbox.dat.tmp";

class SaveFile {
 public:
  // `keyText` is the MD5 hex of the build's pass phrase.
  SaveFile(engine::Files& files, std::string keyText);

  // noFile when the file cannot be read; see decodeSave for the rest.
  LoadedSave load() const;
  // Returns false (with `error` set) when the file could not be written; the old file is
  // then left as it was.
  bool save(const nlohmann::json& record, std::string* error = nullptr) const;

 private:
  engine::Files& files_;
  std::string keyText_;
};

}  // namespace tobbelkin
