#include "common/save_file.h"

#include "engine/core/files.h"

namespace tobbelkin {

SaveFile::SaveFile(engine::Files& files, std::string keyText)
    : files_(files), keyText_(std::move(keyText)) {}

LoadedSave SaveFile::load() const {
  const auto content = files_.readDocument(kSaveFileName);
  if (!content) {
    LoadedSave missing;
    missing.error = std::string(kSaveFileName) + ": no such file, or it cannot be read";
    return missing;
  }
  return decodeSave(*content, keyText_);
}

bool SaveFile::save(const nlohmann::json& record, std::string* error) const {
  // Written beside the file and renamed over it: a crash or a full disk mid-write leaves
  // the previous file whole.
  if (!files_.writeDocument(kSaveTempName, encodeSave(record, keyText_))) {
    if (error) *error = std::string(kSaveFileName) + ": cannot be written";
    files_.removeDocument(kSaveTempName);
    return false;
  }
  if (!files_.renameDocument(kSaveTempName, kSaveFileName)) {
    if (error) *error = std::string(kSaveFileName) + ": cannot be replaced";
    files_.removeDocument(kSaveTempName);
    return false;
  }
  return true;
}

}  // namespace tobbelkin
