// A whole launch on an arbitrary save file: the boot never crashes or hangs, always reaches
// the first scene, and leaves a usable record that the file holds as the memory does.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/testing/test_app.h"
#include "common/save_cipher.h"
#include "common/save_file.h"
#include "common/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tobbelkin;
  if (size == 0) return 0;
  std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Odd first byte: the rest is the record's plain text, enciphered with the test key, so
  // the record checks and the migration are reached.
  if (data[0] & 1) content = encipherSave(content, md5Hex(testing::kTestPassphrase));

  testing::TestAppOptions options;
  options.documents[kSaveFileName] = content;
  testing::TestApp app(options);
  nlohmann::json record = app.ctx().game.data;
  nlohmann::json saved = app.savedRecord();
  if (app.scene() != "cat-splash" || !isUsableRecord(record) || !saved.is_object()) std::abort();
  // The language is chosen after the last save of the boot: it stays in memory only.
  record.erase("lang");
  saved.erase("lang");
  if (saved != record) std::abort();
  return 0;
}
