// Choosing the interface language and its font at launch.
#include <gtest/gtest.h>

#include "app/testing/test_app.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "common/save_file.h"

namespace tobbelkin::testing {
namespace {

// Builds the launch options for a device language and, unless savedLang is empty, a save file that
// holds that language, encoded under the test passphrase's MD5 so the app can read it. The tests
// then launch the app and check that texts, font, i18n.language and the save data's "lang" agree.
// A saved language goes before the device's, and a code that is not supported ends as English.
TestAppOptions launch(const std::string& device, const std::string& savedLang) {
  TestAppOptions options;
  options.language = device;
  if (!savedLang.empty()) {
    nlohmann::json record{{"savever", 1.42},
                          {"starts", 1},
                          {"lastrun", {{"year", 2026}, {"yday", 70}}},
                          {"lang", savedLang}};
    options.documents[kSaveFileName] = encodeSave(record, md5Hex(kTestPassphrase));
  }
  return options;
}

TEST(Language, AnUnknownDeviceLanguageGivesEnglish) {
  TestApp app(launch("de", ""));
  const Context& ctx = app.ctx();
  EXPECT_EQ(ctx.L("Loading"), "Loading");
  EXPECT_EQ(ctx.L("ExitMenu"), "Back to the menu?");
  EXPECT_EQ(ctx.font_file, "fuente.ttf");
  EXPECT_EQ(ctx.font_size_offset, 0);
  // The device's "de" is tried first, which leaves the log line checked below; then "en" takes its
  // place in the save data too.
  EXPECT_EQ(ctx.game.data["lang"], "en");
  EXPECT_EQ(ctx.i18n.language, "en");
  EXPECT_TRUE(app.logged("locale/strings_de.json\tfile not found"));
}

TEST(Language, TheSavedLanguageWinsOverTheDevice) {
  TestApp app(launch("es", "ja"));
  const Context& ctx = app.ctx();
  EXPECT_EQ(ctx.font_file, "fuente_ja.ttf");
  EXPECT_EQ(ctx.font_size_offset, -18);
  EXPECT_EQ(ctx.L("ExitMenu"), "メニューにもどる？");
  EXPECT_EQ(ctx.i18n.language, "ja");
}

TEST(Language, EachLanguageLoadsItsOwnTable) {
  TestApp english(launch("en", ""));
  const std::string englishLoading = english.ctx().L("Loading");
  for (const char* code : kLanguageCodes) {
    TestApp app(launch(code, ""));
    EXPECT_EQ(app.ctx().i18n.language, code);
    EXPECT_EQ(app.ctx().game.data["lang"], code);
    // English is left out because its own text is the yardstick.
    if (std::string(code) != "en") {
      EXPECT_NE(app.ctx().L("Loading"), englishLoading) << code;
    }
  }
}

TEST(Language, ARegionSuffixCountsAsAnotherLanguage) {
  TestApp app(launch("pt-BR", ""));
  EXPECT_EQ(app.ctx().game.data["lang"], "en");
  EXPECT_EQ(app.ctx().font_file, "fuente.ttf");
}

TEST(Language, ATamperedLanguageCodeGivesEnglish) {
  // Used in a path, this code would lead out of the locale folder. It is replaced by "en", also in
  // the save data.
  TestApp app(launch("en", "../../secrets"));
  EXPECT_EQ(app.ctx().game.data["lang"], "en");
  EXPECT_EQ(app.ctx().L("Loading"), "Loading");
}

TEST(Language, WithoutTheDefaultStringsStartUpStops) {
  TestAppOptions options;
  // This entry takes the place of the shipped default file, the one table that start-up cannot do
  // without.
  options.resources["locale/strings.json"] = "not json at all";
  TestApp app(options);
  EXPECT_TRUE(app.logged("The default locale/strings.json file must be provided."));
  EXPECT_EQ(app.platform.device.quitCount, 1);
  EXPECT_EQ(app.platform.device.errorQuitCount, 1);  // the process exits with a failure
  // An empty name: no scene was entered before the app quit.
  EXPECT_EQ(app.scene(), "");
}

TEST(Language, ATextThatIsNoKeyComesBackUnchanged) {
  TestApp app;
  EXPECT_EQ(app.ctx().L("¡Hola gatito!"), "¡Hola gatito!");
}

}  // namespace
}  // namespace tobbelkin::testing
