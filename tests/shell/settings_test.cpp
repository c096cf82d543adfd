#include <gtest/gtest.h>

#include <algorithm>

#include "common/i18n.h"
#include "scenes/cat-menu/menu_music.h"
#include "scenes/restart/restart_scene.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

void openSettings(TestApp& app) {
  app.advance(400);
  app.tap(at::settingsX, at::cornerY);
  ASSERT_EQ(app.findByImage("assets/img/button3.png").size(), 1u);
}

// The language pop-up's flag i, tapped twice: the first tap picks it out, the second
// changes the language.
void chooseLanguage(TestApp& app, int i) {
  app.tap(at::flagAt(i), at::flagRow(i));
  app.tap(at::flagAt(i), at::flagRow(i));
}

bool switchShows(TestApp& app, const std::string& label) {
  return !app.findByText(label).empty();
}

TEST(Settings, MusicOffSurvivesARelaunch) {
  auto first = menuLaunch(1);
  openSettings(*first);
  EXPECT_TRUE(switchShows(*first, "ON"));
  first->tap(at::switchX, at::settingsRowY);
  EXPECT_TRUE(switchShows(*first, "OFF"));
  EXPECT_EQ(first->savedRecord()["music"], false);
  EXPECT_TRUE(first->platform.audio.playingPaths().empty());

  TestApp again(first->relaunchOptions());  // through the splash, as a real launch
  again.advance(11600);
  ASSERT_EQ(again.scene(), "cat-menu");
  EXPECT_TRUE(again.platform.audio.playingPaths().empty());
  openSettings(again);
  EXPECT_TRUE(switchShows(again, "OFF"));
  EXPECT_EQ(countShown(again, "assets/img/button4.png"), 1);
}

TEST(Settings, MusicOnAgainResumesWhereItPaused) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::switchX, at::settingsRowY);
  app->tap(at::switchX, at::settingsRowY);
  EXPECT_TRUE(switchShows(*app, "ON"));
  EXPECT_EQ(app->savedRecord()["music"], true);
  EXPECT_EQ(app->platform.audio.calls().back().op, "resume");
  EXPECT_EQ(app->platform.audio.playingPaths(), std::vector<std::string>{MenuMusic::kPath});
}

TEST(Settings, ClosingTheSettingsUnlocksAfter100Ms) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::closeX, at::closeY);
  EXPECT_TRUE(app->findByImage("assets/img/button3.png").empty());
  EXPECT_TRUE(app->ctx().game.pause);
  app->advance(100);
  EXPECT_FALSE(app->ctx().game.pause);
}

TEST(Settings, ClosingTheLanguagesClosesBothPopUps) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  EXPECT_EQ(app->findByImage("assets/img/flags/ja_btn.png").size(), 1u);
  app->tap(at::closeX, at::closeY);
  EXPECT_TRUE(app->findByImage("assets/img/flags/ja_btn.png").empty());
  EXPECT_TRUE(app->findByImage("assets/img/button3.png").empty());
  app->advance(100);
  EXPECT_FALSE(app->ctx().game.pause);
}

// The language pop-up covers the settings; a tap that passes between its flags reaches
// neither the music switch nor the settings' flag beneath.
TEST(Settings, TapsBetweenTheFlagsLeaveTheSettingsBeneathAlone) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  const int saves = app->saveCount();
  const struct {
    double x, y;
  } gaps[] = {{at::switchX, 250}, {511, 300}, {at::flagX, 250}, {211, 300}};
  for (const auto& g : gaps) app->tap(g.x, g.y);
  EXPECT_EQ(app->saveCount(), saves);
  EXPECT_TRUE(switchShows(*app, "ON"));
  EXPECT_EQ(app->platform.audio.playingPaths(), std::vector<std::string>{MenuMusic::kPath});
  EXPECT_EQ(app->findByImage("assets/img/flags/ja_btn.png").size(), 1u);
  // Closed, the settings answer again once reopened.
  app->tap(at::closeX, at::closeY);
  openSettings(*app);
  app->tap(at::switchX, at::settingsRowY);
  EXPECT_TRUE(switchShows(*app, "OFF"));
}

TEST(Settings, TenFlagsInOrderAndTheLanguageInUseStillRebuilds) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  int i = 0;
  for (const char* code : kLanguageCodes) {
    // The settings' own flag of the language in use lies beneath; the pop-up's is the last.
    auto flags = app->findByImage(std::string("assets/img/flags/") + code + "_btn.png");
    ASSERT_FALSE(flags.empty()) << code;
    EXPECT_EQ(flags.back()->x, at::flagAt(i)) << code;
    EXPECT_EQ(flags.back()->y, at::flagRow(i)) << code;
    EXPECT_EQ(flags.back()->xScale, 0.33) << code;
    ++i;
  }
  const int saves = app->saveCount();
  chooseLanguage(*app, 1);  // "en", already in use
  EXPECT_EQ(app->scene(), "restart");
  EXPECT_EQ(app->saveCount(), saves + 1);
  app->advance(kRestartDelayMs + 100);
  EXPECT_EQ(app->scene(), "cat-menu");
}

// Gear, flag, flag no longer changes the language: a single tap on a flag only picks it
// out (it grows), a tap on another moves the choice, and only a second tap on the chosen
// flag switches.
TEST(Settings, ALanguageChangesOnlyOnASecondTapOnTheChosenFlag) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  const int saves = app->saveCount();
  auto flagOf = [&](const char* code) {
    return app->findByImage(std::string("assets/img/flags/") + code + "_btn.png").back();
  };
  app->tap(at::flagAt(5), at::flagRow(5));  // "ja"
  app->advance(300);
  EXPECT_EQ(app->scene(), "cat-menu");
  EXPECT_GT(flagOf("ja")->xScale, 0.4);
  app->tap(at::flagAt(9), at::flagRow(9));  // "zh": the choice moves
  app->advance(300);
  EXPECT_EQ(flagOf("ja")->xScale, 0.33);
  EXPECT_GT(flagOf("zh")->xScale, 0.4);
  app->tap(at::flagAt(5), at::flagRow(5));  // "ja" again: only picked out once more
  EXPECT_EQ(app->scene(), "cat-menu");
  EXPECT_EQ(app->saveCount(), saves);
  app->tap(at::flagAt(5), at::flagRow(5));
  EXPECT_EQ(app->scene(), "restart");
  EXPECT_EQ(app->savedRecord()["lang"], "ja");
}

TEST(Settings, JapaneseRebuildsTheMenuThroughRestart) {
  auto app = menuLaunch(1);
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  chooseLanguage(*app, 5);  // "ja"
  EXPECT_EQ(app->scene(), "restart");
  EXPECT_EQ(app->savedRecord()["lang"], "ja");
  app->advance(kRestartDelayMs + 100);  // the 10 ms fade takes a frame or two
  ASSERT_EQ(app->scene(), "cat-menu");
  EXPECT_TRUE(app->logged("reiniciando..."));
  EXPECT_EQ(app->ctx().font_file, "fuente_ja.ttf");
  EXPECT_EQ(app->ctx().font_size_offset, -18);
  // The items' labels are Japanese, in the Japanese font, 18 points smaller.
  const std::string learn = app->ctx().L("Learn");
  EXPECT_NE(learn, "Learn");
  bool found = false;
  for (const auto* t : texts(*app)) {
    if (t->text() != learn) continue;
    found = true;
    EXPECT_EQ(t->style().font, "fuente_ja.ttf");
    EXPECT_EQ(t->style().fontSize, 38 - 18);
  }
  EXPECT_TRUE(found);
  // The tune started again from its beginning.
  auto started = app->soundsStarted();
  EXPECT_EQ(std::count(started.begin(), started.end(), MenuMusic::kPath), 2);
  // And a second change in the same run comes back again.
  openSettings(*app);
  app->tap(at::flagX, at::settingsRowY);
  chooseLanguage(*app, 1);               // "en"
  app->advance(kRestartDelayMs + 100);  // the 10 ms fade takes a frame or two
  EXPECT_EQ(app->scene(), "cat-menu");
  EXPECT_EQ(app->ctx().font_file, "fuente.ttf");
}

}  // namespace
}  // namespace tobbelkin::testing
