#include "common/save_file.h"

#include "engine/core/files.h"

namespace tobbelkin {

SaveFile::SaveFile(engine::Files& files, std::string keyText)
    : files_(files), keyText_(std::move(keyText)) {}

LoadedSave SaveFile::load() const {
  const engine::DocumentRead read = files_.readDocument(kSaveFileName, kMaxSaveFileBytes);
  if (read.status == engine::DocumentRead::Status::ok) return decodeSave(read.bytes, keyText_);
  LoadedSave failed;
  failed.status = read.status == engine::DocumentRead::Status::absent ? SaveStatus::noFile
                                                                       : SaveStatus::inaccessible;
  failed.error = std::string(kSaveFileName) + ": " + read.reason;
  return failed;
}

bool SaveFile::save(const nlohmann::json& record, std::string* error) const {
  // Written beside the file and renamed over it: a crash or a full disk mid-write leaves
  // the previous file whole.
  if (auto written = files_.writeDocument(kSaveTempName, encodeSave(record, keyText_)); !written) {
    if (error) *error = std::string(kSaveTempName) + ": cannot be written (" + written.reason + ")";
    files_.removeDocument(kSaveTempName);
    return false;
  }
  if (auto renamed = files_.renameDocument(kSaveTempName, kSaveFileName); !renamed) {
    if (error) *error = std::string(kSaveFileName) + ": cannot be replaced (" + renamed.reason + ")";
    files_.removeDocument(kSaveTempName);
    return false;
  }
  return true;
}

}  // namespace tobbelkin
