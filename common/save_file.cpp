/*
 * Reads the save and its backup into records and writes them back through a temporary file. Both
 * reads share read, which leaves the content to decodeSave, and both writes go through write,
 * encodeSave and replaceDocument. The object holds only the file access and the key text, so every
 * call works on the files as they are at that moment.
 */
#include "common/save_file.h"

#include "engine/core/files.h"

namespace tobbelkin {

// Only a reference to `files` is kept, so it must outlive this object.
SaveFile::SaveFile(engine::Files& files, std::string keyText)
    : files_(files), keyText_(std::move(keyText)) {}

LoadedSave SaveFile::read(const char* name) const {
  const engine::DocumentRead read = files_.readDocument(name, kMaxSaveFileBytes);
  if (read.status == engine::DocumentRead::Status::ok) return decodeSave(read.bytes, keyText_);
  LoadedSave failed;
  // Everything but a plain absence counts as inaccessible, so that a file that is there is not
  // mistaken for a first launch.
  failed.status = read.status == engine::DocumentRead::Status::absent ? SaveStatus::noFile
                                                                      : SaveStatus::inaccessible;
  failed.error = std::string(name) + ": " + read.reason;
  return failed;
}

LoadedSave SaveFile::load() const {
  return read(kSaveFileName);
}

LoadedSave SaveFile::loadBackup() const {
  return read(kSaveBackupName);
}

bool replaceDocument(engine::Files& files, const char* name, const char* tempName,
                     const std::string& bytes, std::string* error) {
  // The temporary file must be complete before the rename; until then `name` is untouched, so both
  // failure paths only have to remove the temporary file.
  if (auto written = files.writeDocument(tempName, bytes); !written) {
    if (error) *error = std::string(tempName) + ": cannot be written (" + written.reason + ")";
    files.removeDocument(tempName);
    return false;
  }
  if (auto renamed = files.renameDocument(tempName, name); !renamed) {
    if (error) *error = std::string(name) + ": cannot be replaced (" + renamed.reason + ")";
    files.removeDocument(tempName);
    return false;
  }
  return true;
}

bool SaveFile::write(const char* name, const char* tempName, const nlohmann::json& record,
                     std::string* error) const {
  return replaceDocument(files_, name, tempName, encodeSave(record, keyText_), error);
}

bool SaveFile::save(const nlohmann::json& record, std::string* error) const {
  return write(kSaveFileName, kSaveTempName, record, error);
}

bool SaveFile::keepBackup(const nlohmann::json& record, std::string* error) const {
  return write(kSaveBackupName, kSaveBackupTempName, record, error);
}

std::optional<std::string> SaveFile::setAside(const std::string& stamp, std::string* error) const {
  const std::string base = std::string(kSaveFileName) + ".damaged-" + stamp;
  // A handful of tries: more damaged saves within one second is no accident.
  engine::FileResult moved;
  // The names tried are the base, then "-2" to "-9". A rename that fails for any reason moves on
  // to the next, and `error` gets the reason of the last try.
  for (int n = 1; n <= 9; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    moved = files_.renameDocumentNoReplace(kSaveFileName, name);
    if (moved) return name;
  }
  if (error) *error = moved.reason;
  return std::nullopt;
}

}  // namespace tobbelkin
