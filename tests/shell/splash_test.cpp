#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/cat-menu/menu_music.h"
#include "scenes/cat-splash/splash_scene.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

int started(TestApp& app, const std::string& path) {
  auto s = app.soundsStarted();
  return int(std::count(s.begin(), s.end(), path));
}

TEST(Splash, BootGoesToTheSplashThenTheMenuAt11600) {
  TestApp app;
  EXPECT_EQ(app.scene(), "cat-splash");
  EXPECT_EQ(app.engine().backgroundColor, engine::Color::rgb(205, 150, 217));
  app.advance(kSplashMs - 1);
  EXPECT_EQ(app.scene(), "cat-splash");
  app.advance(1);
  EXPECT_EQ(app.scene(), "cat-menu");
  // The splash started the tune and the menu let it play on.
  EXPECT_EQ(started(app, MenuMusic::kPath), 1);
}

TEST(Splash, TheCatDreamsFromFiveSeconds) {
  TestApp app;
  EXPECT_TRUE(app.findByImage("assets/img/piano/dream.png").empty());
  app.advance(kDreamStartMs);
  EXPECT_EQ(app.findByImage("assets/img/piano/dream.png").size(), 3u);
  EXPECT_EQ(countShown(app, "assets/img/piano/gato.png"), 0);
  app.advance(1200);
  EXPECT_EQ(countShown(app, "assets/img/piano/gato.png"), 1);
}

TEST(Splash, BackKeyOpensTheExitDialogAndOkGoesToTheMenuAtOnce) {
  TestApp app;
  app.advance(1000);
  EXPECT_TRUE(app.key("back"));
  auto ok = app.findByImage("assets/img/ok.png");
  ASSERT_EQ(ok.size(), 1u);
  const auto box = ok[0]->contentBounds();
  app.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  EXPECT_EQ(app.scene(), "cat-menu");
  // The splash's timeline never fires: no dream, and the menu stays.
  app.advance(kSplashMs);
  EXPECT_TRUE(app.findByImage("assets/img/piano/dream.png").empty());
  EXPECT_EQ(app.scene(), "cat-menu");
  EXPECT_EQ(app.trace("scene").size(), 2u);
}

TEST(Splash, MusicOffStartsTheTunePausedAndTheMenuKeepsItSo) {
  auto first = std::make_unique<TestApp>();
  first->ctx().game.data["music"] = false;
  first->ctx().common.saveData();
  TestApp app(first->relaunchOptions());
  const auto& calls = app.platform.audio.calls();
  auto play = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
    return c.op == "play" && c.path == MenuMusic::kPath;
  });
  ASSERT_NE(play, calls.end());
  ASSERT_NE(play + 1, calls.end());
  EXPECT_EQ((play + 1)->op, "pause");
  app.advance(kSplashMs + 1000);
  EXPECT_EQ(app.scene(), "cat-menu");
  EXPECT_EQ(started(app, MenuMusic::kPath), 1);
  EXPECT_TRUE(app.platform.audio.playingPaths().empty());
}

}  // namespace
}  // namespace tobbelkin::testing
