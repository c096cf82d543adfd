// A damaged save file: the last good record, kept beside the save at every good read, is
// played on instead of the defaults, and the damaged file is kept under a dated name.
#include <gtest/gtest.h>

#include "app/testing/test_app.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_file.h"

namespace tobbelkin::testing {
namespace {

using nlohmann::json;

const std::string kKey = md5Hex(kTestPassphrase);

json settledRecord() {
  return json{{"savever", 1.42}, {"userid", "u-7"},  {"starts", 9},
              {"rated", true},   {"lastrun", {{"year", 2026}, {"yday", 70}}},
              {"numdays", 0},    {"lang", "fr"},     {"nomenclatura", "C"},
              {"music", false}};
}

// The ways a record is found damaged: cut short, one bit flipped, a field of the wrong type.
std::vector<std::pair<std::string, std::string>> damagedCopies(const std::string& good) {
  std::string flipped = good;
  flipped[flipped.size() / 3] ^= 0x01;
  json wrongType = settledRecord();
  wrongType["starts"] = "nine";
  return {{"truncated", good.substr(0, good.size() / 2)},
          {"a bit flipped", flipped},
          {"a field of the wrong type", encodeSave(wrongType, kKey)}};
}

size_t countStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return size_t(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.starts_with(start); }));
}

// A good read is kept as the backup: the record as it was read, before this launch's count.
TEST(SaveBackup, AGoodReadIsKeptBesideTheSave) {
  TestAppOptions options;
  options.documents[kSaveFileName] = encodeSave(settledRecord(), kKey);
  TestApp app(options);
  ASSERT_EQ(app.documents().count(kSaveBackupName), 1u);
  const LoadedSave backup = decodeSave(app.documents().at(kSaveBackupName), kKey);
  ASSERT_EQ(backup.status, SaveStatus::ok);
  EXPECT_EQ(backup.record, settledRecord());
  EXPECT_EQ(app.savedRecord()["starts"], 10);
  EXPECT_EQ(app.documents().count(kSaveBackupTempName), 0u);
}

TEST(SaveBackup, ADamagedSaveIsKeptAsideAndTheBackupPlayedOn) {
  const std::string good = encodeSave(settledRecord(), kKey);
  for (const auto& [how, damaged] : damagedCopies(good)) {
    ASSERT_NE(decodeSave(damaged, kKey).status, SaveStatus::ok) << how;
    TestAppOptions options;
    options.documents[kSaveFileName] = damaged;
    options.documents[kSaveBackupName] = good;
    TestApp app(options);
    const json saved = app.savedRecord();
    EXPECT_EQ(saved["starts"], 10) << how;
    EXPECT_EQ(saved["rated"], true) << how;
    EXPECT_EQ(saved["music"], false) << how;
    EXPECT_EQ(saved["nomenclatura"], "C") << how;
    EXPECT_EQ(app.ctx().game.data["lang"], "fr") << how;
    const std::string keptAs = std::string(kSaveFileName) + ".damaged-20260314-103000";
    ASSERT_EQ(app.documents().count(keptAs), 1u) << how;
    EXPECT_EQ(app.documents().at(keptAs), damaged) << how;
    // Said at the user's level, once, naming the file, the reason and what was done.
    EXPECT_EQ(countStartingWith(app.logLines(), "purrbox.dat is damaged ("), 1u) << how;
    EXPECT_TRUE(app.logged("purrbox.dat is damaged (" + decodeSave(damaged, kKey).error +
                           "), kept as " + keptAs + "; playing on the backup purrbox.dat.bak"))
        << how;
  }
}

// Only when the backup is damaged too (or missing) do the defaults apply.
TEST(SaveBackup, BothDamagedGiveTheDefaults) {
  const std::string good = encodeSave(settledRecord(), kKey);
  for (const auto& [how, damaged] : damagedCopies(good)) {
    TestAppOptions options;
    options.documents[kSaveFileName] = damaged;
    options.documents[kSaveBackupName] = damaged;
    TestApp app(options);
    EXPECT_EQ(app.savedRecord()["starts"], 1) << how;
    EXPECT_EQ(app.savedRecord()["rated"], false) << how;
    const std::string why = decodeSave(damaged, kKey).error;
    EXPECT_TRUE(app.logged("purrbox.dat is damaged (" + why +
                           "), kept as purrbox.dat.damaged-20260314-103000; purrbox.dat.bak is "
                           "damaged too (" + why + "); playing on the defaults"))
        << how;
  }
}

// A damaged copy kept earlier is never written over, even in the same second.
TEST(SaveBackup, KeptDamagedFilesAreNeverOverwritten) {
  const std::string first = "first damaged content", second = "second damaged content";
  TestAppOptions options;
  options.documents[kSaveFileName] = first;
  TestApp one(options);
  TestAppOptions again = one.relaunchOptions();
  again.documents[kSaveFileName] = second;
  TestApp two(again);
  const std::string stamp = std::string(kSaveFileName) + ".damaged-20260314-103000";
  ASSERT_EQ(two.documents().count(stamp), 1u);
  ASSERT_EQ(two.documents().count(stamp + "-2"), 1u);
  EXPECT_EQ(two.documents().at(stamp), first);
  EXPECT_EQ(two.documents().at(stamp + "-2"), second);
}

}  // namespace
}  // namespace tobbelkin::testing
