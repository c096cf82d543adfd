#include "common/save_codec.h"

#include "common/json_object.h"
#include "common/save_cipher.h"
#include "common/save_record.h"

namespace tobbelkin {

LoadedSave decodeSave(std::string_view content, std::string_view keyText) {
  LoadedSave loaded;
  loaded.status = SaveStatus::unreadable;
  const auto plain = decipherSave(content, keyText);
  if (!plain) {
    loaded.error = "the content does not decipher";
    return loaded;
  }
  nlohmann::json record = parseJsonObject(*plain);
  if (!isUsableRecord(record)) {
    loaded.error = "the content is not a save record";
    return loaded;
  }
  loaded.status = SaveStatus::ok;
  loaded.record = std::move(record);
  return loaded;
}

std::string encodeSave(const nlohmann::json& record, std::string_view keyText) {
  // Text that came from a file was checked when it was read, so dump cannot throw; replace
  // keeps it that way for text set in code.
  return encipherSave(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                      keyText);
}

}  // namespace tobbelkin
