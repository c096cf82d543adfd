// From the save file's content to a usable record and back, without any file access.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tobbelkin {

// noFile: there is none; inaccessible: a file is there but could not be read (it must not
// be written over); unreadable: its content gives no record; ok.
enum class SaveStatus { noFile, inaccessible, unreadable, ok };

struct LoadedSave {
  SaveStatus status = SaveStatus::noFile;
  nlohmann::json record;  // an object when status is ok, null otherwise
  std::string error;      // why it could not be used, for the debug log
};

// Never throws: content that is not base64, does not decipher, is not a JSON object, is
// nested absurdly deep or lacks savever, starts or lastrun comes back as unreadable.
LoadedSave decodeSave(std::string_view content, std::string_view keyText);
// The file content for `record`: base64 of the enciphered JSON text.
std::string encodeSave(const nlohmann::json& record, std::string_view keyText);

}  // namespace tobbelkin
