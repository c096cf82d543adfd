// Arbitrary save-file content: reading it never crashes or hangs, and whatever it gives,
// the boot's next steps (migration, counting the launch, saving) work on the result.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_record.h"

namespace {

const std::string kKey = tobbelkin::md5Hex("fuzzing pass phrase");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobbelkin;
  if (size == 0) return 0;
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Odd first byte: the rest is taken as the record's plain text and enciphered, so the
  // JSON and record checks are reached; even: the rest is the file content as it stands.
  if (data[0] & 1) content = encipherSave(content, kKey);

  LoadedSave loaded = decodeSave(content, kKey);
  DateTime now;
  now.year = 2026;
  now.yday = 3;
  nlohmann::json defaults = save_template(now, makeUserId(5, 0.5));
  nlohmann::json record = loaded.status == SaveStatus::ok ? loaded.record : defaults;
  if (needsMigration(record, defaults)) record = migrate(record, defaults);
  countLaunch(record, now);
  const LoadedSave again = decodeSave(encodeSave(record, kKey), kKey);
  if (again.status != SaveStatus::ok || again.record != record) std::abort();
  return 0;
}
