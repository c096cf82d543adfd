// The save file "purrbox.dat" in the documents folder: reading it into a record and
// writing a record over it atomically (a temporary file in the same folder, then a rename),
// so a crash or a full disk during a save never leaves a broken or empty file behind.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Files;
}

namespace tobbelkin {

inline constexpr const char* kSaveFileName = "purrbox.dat";

class SaveFile {
 public:
  enum class Status { noFile, unreadable, ok };
  struct Loaded {
    Status status = Status::noFile;
    nlohmann::json record;  // an object when status is ok, null otherwise
    std::string error;      // why it could not be used, for the debug log
  };

  // `keyText` is the MD5 hex of the build's pass phrase.
  SaveFile(engine::Files& files, std::string keyText);

  // Never throws: content that does not decipher, is not a JSON object, is nested absurdly
  // deep or lacks savever, starts or lastrun comes back as unreadable.
  Loaded load() const;
  // Returns false (with `error` set) when the file could not be written; the old file is
  // then left as it was.
  bool save(const nlohmann::json& record, std::string* error = nullptr) const;

 private:
  engine::Files& files_;
  std::string keyText_;
};

}  // namespace tobbelkin
