// Launching the app: the save record settled and counted, the file written safely, the
// first scene entered.
#include <gtest/gtest.h>

#include "app/testing/test_app.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_file.h"

namespace tobbelkin::testing {
namespace {

using nlohmann::json;

// Encodes a record with the key the test app reads with, the MD5 hex of the test pass phrase. A
// record encoded with another phrase counts as unusable, which
// AnUnusableFileStartsLikeAFirstLaunch relies on.
std::string enciphered(const json& record) {
  return encodeSave(record, md5Hex(kTestPassphrase));
}

// A record of the current version whose values differ from a first launch's where it matters: 4
// starts become 5 when it is read, but 1 when it is dropped for the defaults. Its last run, day
// 70, lies three days before the test app's default date.
json record142() {
  return json{{"savever", 1.42},
              {"userid", "u-1"},
              {"starts", 4},
              {"rated", false},
              {"lastrun", {{"year", 2026}, {"yday", 70}}},
              {"numdays", 0},
              {"lang", "fr"},
              {"nomenclatura", "C"},
              {"music", false}};
}

// The options are taken by value, so the caller's own set does not gain the file.
TestAppOptions withSave(const std::string& content, TestAppOptions options = {}) {
  options.documents[kSaveFileName] = content;
  return options;
}

TEST(Boot, FirstLaunchWritesTheFileTwiceAndCountsOneStart) {
  TestApp app;
  // Two saves mark a launch that had to make or migrate its record; one that finds a current
  // record saves once.
  EXPECT_EQ(app.saveCount(), 2);
  const json saved = app.savedRecord();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["starts"], 1);
  EXPECT_EQ(saved["numdays"], 0);
  EXPECT_EQ(saved["rated"], false);
  EXPECT_EQ(saved["lang"], "");  // chosen in memory, saved with a later save
  EXPECT_EQ(app.ctx().game.data["lang"], "en");
  EXPECT_EQ(saved["userid"].get<std::string>().size(), 32u);
  EXPECT_TRUE(app.logged("Tobbelkin ver: 2.41"));
  EXPECT_EQ(app.scene(), "cat-splash");
  // The splash is the only scene entered, with no other on the way to it.
  EXPECT_EQ(app.trace("scene").size(), 1u);
}

TEST(Boot, TheFileIsReplacedWholeAndNoTemporaryFileStays) {
  TestApp app;
  EXPECT_EQ(app.documents().size(), 1u);
  EXPECT_EQ(app.documents().count(kSaveFileName), 1u);
  // Every write went to the temporary file, which was then renamed over the record.
  for (const std::string& name : app.platform.files.written()) EXPECT_EQ(name, kSaveTempName);
}

TEST(Boot, ACurrentRecordKeepsEveryKeyAndIsSavedOnce) {
  json record = record142();
  // A key that record142() does not have, nested besides, to show that a current record is carried
  // over whole and not rebuilt from a list of known keys.
  record["mascota"] = {{"nombre", "Michi"}};
  TestApp app(withSave(enciphered(record)));
  EXPECT_EQ(app.saveCount(), 1);
  const json saved = app.savedRecord();
  EXPECT_EQ(saved["mascota"]["nombre"], "Michi");
  EXPECT_EQ(saved["starts"], 5);
  EXPECT_EQ(saved["nomenclatura"], "C");
  EXPECT_EQ(saved["music"], false);
  EXPECT_EQ(saved["userid"], "u-1");
}

TEST(Boot, An141RecordIsMigrated) {
  // Migration keeps some values and resets others. The starts (4 + 1 = 5), rating, language and
  // user id carry over; the note naming goes from "C" to "Do" and the music from off to on;
  // showRateCounter is dropped.
  json old = record142();
  old["savever"] = 1.41;
  old["showRateCounter"] = 2;
  // Set to true because a first launch stores false: only a value that was really carried over can
  // pass the check below.
  old["rated"] = true;
  TestApp app(withSave(enciphered(old)));
  EXPECT_EQ(app.saveCount(), 2);
  const json saved = app.savedRecord();
  EXPECT_DOUBLE_EQ(saved["savever"].get<double>(), 1.42);
  EXPECT_EQ(saved["nomenclatura"], "Do");
  EXPECT_EQ(saved["music"], true);
  EXPECT_EQ(saved["starts"], 5);
  EXPECT_EQ(saved["rated"], true);
  EXPECT_EQ(saved["lang"], "fr");
  EXPECT_EQ(saved["userid"], "u-1");
  EXPECT_FALSE(saved.contains("showRateCounter"));
}

// A record older than the grown-ups' settings gains them with their defaults, whether it is
// read as it is (1.42, every old key kept) or migrated (1.41); a record that has them keeps
// the grown-up's choices, and a damaged value reads as its default.
TEST(Boot, AnOlderRecordGainsTheGrownUpsSettingsWithTheirDefaults) {
  json withChoices = record142();
  withChoices["volume"] = 0.4;
  withChoices["playMinutes"] = 20;
  withChoices["keepInApp"] = "yes";  // damaged: off
  const struct {
    const char* what;
    json record;
    double volume;
    int playMinutes;
    const char* nomenclatura;
  } cases[] = {{"1.42 without them", record142(), 1, 0, "C"},
               {"1.41", [] { auto r = record142(); r["savever"] = 1.41; return r; }(), 1, 0, "Do"},
               {"1.42 with them", withChoices, 0.4, 20, "C"}};
  // Each round boots a fresh app. The user id and the 5 starts show that the old record was used,
  // as a fallback to the defaults would give 1 start.
  for (const auto& c : cases) {
    TestApp app(withSave(enciphered(c.record)));
    const json saved = app.savedRecord();
    EXPECT_DOUBLE_EQ(saved["volume"].get<double>(), c.volume) << c.what;
    // None of the three records holds the notes or effects volume, so both must come out as 1 in
    // each round.
    EXPECT_DOUBLE_EQ(saved["notesVolume"].get<double>(), 1) << c.what;
    EXPECT_DOUBLE_EQ(saved["effectsVolume"].get<double>(), 1) << c.what;
    EXPECT_EQ(saved["playMinutes"], c.playMinutes) << c.what;
    EXPECT_EQ(saved["askRating"], true) << c.what;
    EXPECT_TRUE(saved.contains("keepInApp")) << c.what;
    EXPECT_EQ(saved["nomenclatura"], c.nomenclatura) << c.what;
    EXPECT_EQ(saved["userid"], "u-1") << c.what;
    EXPECT_EQ(saved["starts"], 5) << c.what;
    // The loaded volume must also reach the audio device, which holds it as a float; 0.4 is
    // therefore narrowed before it is compared.
    EXPECT_FLOAT_EQ(app.platform.audio.masterVolume(), float(c.volume)) << c.what;
    // The damaged "yes" is judged by its effect: the device must not be kept in the app, just as
    // for the records that lack the setting.
    EXPECT_FALSE(app.platform.device.fullscreenKept) << c.what;
  }
}

TEST(Boot, DaysSinceTheLastLaunch) {
  struct Case {
    int lastYear, lastYday;
    engine::LocalDateTime today;
    int numdays;
  };
  // The expected counts take each year as 365 days: 365 + 3 - 364 = 4, 365 + 1 - 366 = 0 and,
  // within one year, 73 - 73 = 0.
  const Case cases[] = {
      {2025, 364, {2026, 1, 3, 9, 0, 0, 3}, 4},   // 30 December to 3 January
      {2024, 366, {2025, 1, 1, 9, 0, 0, 1}, 0},   // across a leap year's end: a day short
      {2026, 73, {2026, 3, 14, 9, 0, 0, 73}, 0},  // the same day
  };
  for (const Case& c : cases) {
    json record = record142();
    record["lastrun"] = {{"year", c.lastYear}, {"yday", c.lastYday}};
    TestAppOptions options;
    options.date = c.today;
    TestApp app(withSave(enciphered(record), options));
    EXPECT_EQ(app.savedRecord()["numdays"], c.numdays) << c.lastYear << "/" << c.lastYday;
    // The launch also stamps today's date, from which the next launch counts.
    EXPECT_EQ(app.savedRecord()["lastrun"]["yday"], c.today.yearDay);
    EXPECT_EQ(app.savedRecord()["lastrun"]["year"], c.today.year);
  }
}

TEST(Boot, AnUnusableFileStartsLikeAFirstLaunch) {
  json noStarts = record142();
  noStarts.erase("starts");
  json noLastrun = record142();
  noLastrun.erase("lastrun");
  // These are turned down for different reasons: text that is no save, records lacking a key the
  // launch needs, a record under another pass phrase, and one that decodes to an array instead of
  // an object.
  const std::string contents[] = {
      "other text entirely",
      "",
      enciphered(noStarts),
      enciphered(noLastrun),
      encodeSave(record142(), md5Hex("another build's pass phrase")),
      enciphered(json::array({1, 2})),
  };
  for (const std::string& content : contents) {
    TestApp app(withSave(content));
    // The same two saves and single start as a launch with no file at all; the text is cut to 30
    // characters to keep a failure message short.
    EXPECT_EQ(app.saveCount(), 2) << content.substr(0, 30);
    EXPECT_EQ(app.savedRecord()["starts"], 1) << content.substr(0, 30);
    EXPECT_EQ(app.scene(), "cat-splash");
  }
}

TEST(Boot, AFailingDiskNeverStopsTheLaunchNorHarmsTheOldFile) {
  const std::string old = enciphered(record142());
  for (bool failRenames : {false, true}) {
    TestAppOptions options;
    // The launch is held back so that the disk can be made to fail before the first read or write.
    options.boot = false;
    TestApp app(withSave(old, options));
    // Exactly one kind of failure is on in each round: first the writing of the temporary file,
    // then its renaming over the record.
    app.platform.files.setFailWrites(!failRenames);
    app.platform.files.setFailRenames(failRenames);
    app.bootApp();
    EXPECT_EQ(app.saveCount(), 0);
    EXPECT_EQ(app.documents().at(kSaveFileName), old);
    // In the rename round the temporary file had already been written, so its absence shows that
    // the failed save cleared it away.
    EXPECT_EQ(app.documents().count(kSaveTempName), 0u);
    EXPECT_EQ(app.ctx().game.data["starts"], 5);  // counted in memory all the same
    EXPECT_EQ(app.scene(), "cat-splash");
  }
}

// A record that is there but cannot be read (permissions, a read error, a file too large
// to be one) may be whole: the run goes on with the defaults and never writes over it.
TEST(Boot, AFileThatCannotBeReadIsKeptAndTheRunGoesOnWithTheDefaults) {
  const std::string old = enciphered(record142());
  // One byte over the limit, the smallest size that must be refused.
  const std::string huge(kMaxSaveFileBytes + 1, 'A');
  for (const bool tooLarge : {false, true}) {
    TestAppOptions options;
    options.boot = false;
    TestApp app(withSave(tooLarge ? huge : old, options));
    // Reads fail only in the first round; in the second the disk works and the size alone must
    // stop the file from being used.
    app.platform.files.setFailReads(!tooLarge);
    app.bootApp();
    app.ctx().common.saveData();  // as the settings would
    EXPECT_EQ(app.saveCount(), 0) << tooLarge;
    EXPECT_EQ(app.documents().at(kSaveFileName), tooLarge ? huge : old) << tooLarge;
    // The stored 4 starts would have given 5, so 1 shows that the run went on from the defaults.
    EXPECT_EQ(app.ctx().game.data["starts"], 1) << tooLarge;
    EXPECT_EQ(app.scene(), "cat-splash");
    const auto& log = app.logLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.starts_with("purrbox.dat: "); }),
              1)
        << tooLarge;
  }
}

// A full disk fails every save alike: it is said once, not at every save; a failed
// rename is said too.
TEST(Boot, AFailingSaveIsLoggedOnceWithItsReason) {
  for (const bool failRenames : {false, true}) {
    TestAppOptions options;
    options.boot = false;
    TestApp app(options);
    app.platform.files.setFailWrites(!failRenames);
    app.platform.files.setFailRenames(failRenames);
    app.bootApp();
    // There is no record here, so the launch itself already tried to save; these five further
    // tries must not add a line to the one it logged.
    for (int i = 0; i < 5; ++i) app.ctx().common.saveData();
    const auto& log = app.logLines();
    const auto failures = std::count_if(log.begin(), log.end(), [](const std::string& l) {
      return l.starts_with("cannot save: ");
    });
    EXPECT_EQ(failures, 1) << failRenames;
    const std::string expected = failRenames
                                     ? "cannot save: purrbox.dat: cannot be replaced (Read-only file system)"
                                     : "cannot save: purrbox.dat.tmp: cannot be written (No space left on device)";
    EXPECT_TRUE(app.logged(expected)) << failRenames;
  }
}

TEST(Boot, ASecondLaunchCountsOnFromTheFirst) {
  TestApp first;
  // The second app starts from the files the first one left, so it finds a current record and
  // needs one save where the first needed two.
  TestApp second(first.relaunchOptions());
  EXPECT_EQ(second.saveCount(), 1);
  EXPECT_EQ(second.savedRecord()["starts"], 2);
  EXPECT_EQ(second.savedRecord()["userid"], first.savedRecord()["userid"]);
}

TEST(Boot, TheSimulatorListsTheRecordAndWritesTheDebugLog) {
  TestAppOptions options = withSave(enciphered(record142()));
  options.simulator = true;
  TestApp simulator(options);
  const std::string rule(65, '-');
  // The rule of 65 dashes is logged exactly twice in the simulator; the release app below must not
  // log it at all.
  EXPECT_EQ(std::count(simulator.logLines().begin(), simulator.logLines().end(), rule), 2);
  EXPECT_TRUE(simulator.logged("Loading save file"));
  EXPECT_TRUE(simulator.logged("restart"));
  EXPECT_TRUE(simulator.logged("Ultima ejecución hace: 3 dias"));

  // The same record without the simulator flag, so the flag alone accounts for the missing lines.
  TestApp release(withSave(enciphered(record142())));
  EXPECT_FALSE(release.logged(rule));
  EXPECT_FALSE(release.logged("restart"));
  EXPECT_FALSE(release.logged("Loading save file"));
}

TEST(Boot, TheStepsComeInTheirOrder) {
  TestAppOptions options;
  options.simulator = true;
  options.language = "es";
  TestApp app(options);
  // Each step's line, in the order the launch writes them (other lines may come between).
  const std::vector<std::string> steps = {
      "Tobbelkin ver: 2.41",
      "restart",
      "Loading save file",
      "File error: purrbox.dat: No such file or directory",
      "Ultima ejecución hace: 0 dias",
      "Idioma movil: es Default i18n: es",
      "Current language: es",
  };
  const auto& lines = app.logLines();
  auto at = lines.begin();
  for (const std::string& step : steps) {
    // Each search goes on from the previous hit, so a step logged before its predecessor is not
    // found and the test stops there. The steps all differ, so no line can serve for two of them.
    at = std::find(at, lines.end(), step);
    ASSERT_NE(at, lines.end()) << "missing or out of order: " << step;
  }
  // The language is chosen after the launch was counted and saved, before the first scene.
  EXPECT_EQ(app.saveCount(), 2);
  EXPECT_EQ(app.savedRecord()["lang"], "");
  EXPECT_EQ(app.scene(), "cat-splash");
}

TEST(Boot, SceneAndModeFlags) {
  TestAppOptions options;
  options.startScene = "piano";
  options.modo = "guiado";
  TestApp app(options);
  EXPECT_EQ(app.scene(), "piano");
  EXPECT_EQ(app.ctx().game.modo, "guiado");
  // A scene name that is not registered falls back to the normal first scene instead of failing
  // the launch.
  options.startScene = "no-such-scene";
  TestApp unknown(options);
  EXPECT_EQ(unknown.scene(), "cat-splash");
}

TEST(Boot, AppleBuildsAskForTheirDeviceSettings) {
  TestAppOptions options;
  options.store = "apple";
  TestApp apple(options);
  const auto& asked = apple.platform.device.options;
  for (auto option :
       {engine::DeviceOption::mediaPlaybackAudio, engine::DeviceOption::hideHomeIndicator,
        engine::DeviceOption::deferEdgeGestures}) {
    EXPECT_NE(std::find(asked.begin(), asked.end(), option), asked.end());
  }
  // The counterpart: with the default store the media playback option must not be asked for.
  TestApp google;
  const auto& plain = google.platform.device.options;
  EXPECT_EQ(std::find(plain.begin(), plain.end(), engine::DeviceOption::mediaPlaybackAudio),
            plain.end());
}

}  // namespace
}  // namespace tobbelkin::testing
