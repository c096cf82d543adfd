/*
 * Drives the menu of a complete test app from outside: taps and key presses go in at screen
 * positions, time moves only when a test advances it, and the results are read from the current
 * scene, the pictures and sprites on the stage, the event trace and the recording audio and
 * device. Each case launches its own app, so no mode, setting or open pop-up carries over from
 * another. Tests that tap a button first let 400 ms pass. Those that visit another scene return
 * through the exit dialog's OK, and go on with the same app.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/cat-menu/menu_music.h"
#include "scenes/cat-menu/snow.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

TEST(Menu, PianoAndLearnSetTheModeAndOpenThePiano) {
  const struct {
    double x;
    const char* modo;
  } cases[] = {{at::pianoX, "pentagrama"}, {at::learnX, "guiado"}};
  // Both buttons lead to the same scene, so only the mode tells them apart.
  for (const auto& c : cases) {
    auto app = menuLaunch(1);
    app->advance(400);
    app->tap(c.x, at::itemsY);
    EXPECT_EQ(app->scene(), "piano") << c.modo;
    EXPECT_EQ(app->ctx().game.modo, c.modo);
  }
}

TEST(Menu, MagicTownInTheGamesPopUpDoesNotOpenThePianoBeneath) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::gamesX, at::itemsY);
  ASSERT_EQ(app->findByImage("assets/img/magic_item.png").size(), 1u);
  app->tap(at::magicX, at::gamesY);
  EXPECT_EQ(app->scene(), "magic");
  // The final scene alone would not show a piano opened for a moment and then replaced, so every
  // scene entry in the trace is checked.
  for (const auto& line : app->trace("scene")) EXPECT_EQ(line.find("piano"), std::string::npos);
}

TEST(Menu, GamesWhileTheGamesPopUpIsOpenDoesNothing) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::gamesX, at::itemsY);
  app->tap(at::gamesX, at::gamesClearY);
  // Exactly one picture: a second pop-up stacked on the first would give two.
  EXPECT_EQ(app->findByImage("assets/img/magic_item.png").size(), 1u);
  EXPECT_EQ(app->scene(), "cat-menu");
  // Closing it lets the menu navigate again 100 ms later.
  auto close = app->findByImage("assets/img/cerrar.png");
  // Stops the test here if the button is absent, since the next line indexes the result.
  ASSERT_EQ(close.size(), 1u);
  app->tap(close[0]->x, close[0]->y);
  EXPECT_TRUE(app->findByImage("assets/img/magic_item.png").empty());
  app->advance(100);
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "piano");
}

TEST(Menu, ModeSceneExitButtonComesBackToTheMenu) {
  for (const char* scene : {"purrbox", "magic", "galaxy"}) {
    auto app = menuLaunch(1);
    app->advance(400);
    app->tap(at::gamesX, at::itemsY);
    // Wrapped in std::string because comparing two char pointers with == would compare addresses,
    // not text.
    const double x = std::string(scene) == "purrbox" ? at::kittyX
                     : std::string(scene) == "magic" ? at::magicX
                                                     : at::galaxyX;
    app->tap(x, at::gamesY);
    ASSERT_EQ(app->scene(), scene);
    app->advance(400);
    ASSERT_EQ(app->findByImage("assets/img/exit.png").size(), 1u) << scene;
    // Measured from the corner of the visible area, which can lie outside the content's own origin
    // on a wide screen.
    app->tap(app->ctx().absolute_x0 + 45, app->ctx().absolute_y0 + 25);
    auto ok = app->findByImage("assets/img/ok.png");
    ASSERT_EQ(ok.size(), 1u) << scene;
    app->tap(ok[0]->x, ok[0]->y);
    EXPECT_EQ(app->scene(), "cat-menu") << scene;
    // The back key, too.
    app->advance(400);
    app->tap(at::gamesX, at::itemsY);
    app->tap(x, at::gamesY);
    app->advance(400);
    // True means the scene takes the key itself; in the menu the same key returns false.
    EXPECT_TRUE(app->key("back"));
    ok = app->findByImage("assets/img/ok.png");
    ASSERT_EQ(ok.size(), 1u);
    app->tap(ok[0]->x, ok[0]->y);
    EXPECT_EQ(app->scene(), "cat-menu") << scene;
  }
}

TEST(Menu, CatsKeepTheirColoursAcrossVisitsOfOneRun) {
  auto app = menuLaunch(1);
  const auto cats = spriteSheets(*app);
  app->advance(400);
  app->tap(at::pianoX, at::itemsY);
  ASSERT_EQ(app->scene(), "piano");
  app->ctx().common.saliendo();
  auto ok = app->findByImage("assets/img/ok.png");
  ASSERT_EQ(ok.size(), 1u);
  app->tap(ok[0]->x, ok[0]->y);
  ASSERT_EQ(app->scene(), "cat-menu");
  EXPECT_EQ(spriteSheets(*app), cats);
}

TEST(Menu, ComingBackFromAModeSceneStartsTheTuneAgain) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::gamesX, at::itemsY);
  app->tap(at::galaxyX, at::gamesY);
  app->advance(400);
  app->ctx().common.saliendo();
  auto ok = app->findByImage("assets/img/ok.png");
  app->tap(ok[0]->x, ok[0]->y);
  auto started = app->soundsStarted();
  // Two starts, one at launch and one on the return; the next check shows that just one copy is
  // left playing, with nothing from the other scene.
  EXPECT_EQ(std::count(started.begin(), started.end(), MenuMusic::kPath), 2);
  EXPECT_EQ(app->platform.audio.playingPaths(), std::vector<std::string>{MenuMusic::kPath});
}

// The day of the year decides, not the calendar date: 30 November is day 334 in 2026 but 335 in
// the leap year 2028. Flakes are counted as circles, which works because the menu has no others,
// as the first case shows.
TEST(Menu, SnowFromDay335) {
  const struct {
    engine::LocalDateTime date;
    int flakes;
  } cases[] = {{{2026, 11, 30, 9, 0, 0, 334}, 0},
               {{2026, 12, 1, 9, 0, 0, 335}, cat_menu::kSnowFlakes},
               {{2028, 11, 30, 9, 0, 0, 335}, cat_menu::kSnowFlakes}};
  for (const auto& c : cases) {
    TestAppOptions options;
    options.date = c.date;
    auto app = menuLaunch(1, options);
    EXPECT_EQ(countKind(*app, engine::Kind::Circle), c.flakes) << c.date.yearDay;
  }
}

TEST(Menu, TheLandscapeScrollsAndWrapsWithoutAGap) {
  auto app = menuLaunch(1);
  auto ground = app->findByImage("assets/img/suelo3.png");
  ASSERT_EQ(ground.size(), 3u);
  const double width = ground[0]->width();
  ASSERT_GT(width, 0);
  for (int tick = 0; tick < 2000; ++tick) {
    app->advance(32);
    double lo = 1e9, hi = -1e9;
    for (auto* tile : ground) {
      lo = std::min(lo, tile->x);
      hi = std::max(hi, tile->x);
    }
    // A tile's x is its right edge, so three touching tiles have edges two widths apart. With
    // width 1100, edges at 910, 2010 and 3110 differ by 2200, and still do once the leftmost moves
    // three widths right to 4210. The row covers lo - width to hi, which must reach both screen
    // edges.
    ASSERT_DOUBLE_EQ(hi - lo, 2 * width) << "tick " << tick;
    ASSERT_LE(lo - width, app->ctx().absolute_x0);
    ASSERT_GE(hi, app->ctx().absolute_x1);
  }
}

TEST(Menu, QuitDialogOkEndsTheApp) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::exitX, at::cornerY);
  ASSERT_EQ(app->findByImage("assets/img/ok.png").size(), 1u);
  app->tap(at::quitOkX, at::quitButtonsY);
  // The test device only counts the request, so the test can go on to read the trace.
  EXPECT_EQ(app->platform.device.quitCount, 1);
  EXPECT_EQ(app->trace("exit").size(), 1u);
}

TEST(Menu, QuitDialogCancelClosesIt) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::exitX, at::cornerY);
  app->tap(at::quitCancelX, at::quitButtonsY);
  EXPECT_TRUE(app->findByImage("assets/img/ok.png").empty());
  // A pause left set after the dialog closes would show here.
  EXPECT_FALSE(app->ctx().game.pause);
  EXPECT_EQ(app->platform.device.quitCount, 0);
}

TEST(Menu, BackKeyIsLeftToThePlatform) {
  auto app = menuLaunch(1);
  EXPECT_FALSE(app->key("back"));
  EXPECT_TRUE(app->findByImage("assets/img/ok.png").empty());
}

TEST(Menu, ATappedCatJumpsAndWalksOnAfterwards) {
  auto app = menuLaunch(1);
  // The walking cats are picked out as the sprites mirrored by a negative xScale; the kind check
  // also makes the cast to Sprite below valid.
  auto cats = engine::testing::findAll(app->engine().stage(), [](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Sprite && o.xScale < 0;
  });
  ASSERT_EQ(cats.size(), 4u);
  auto* cat = static_cast<engine::Sprite*>(cats[0]);
  app->tap(cat->x, cat->y);
  EXPECT_EQ(cat->sequence(), "jump2");
  app->advance(1050 + 160 + 40);
  EXPECT_EQ(cat->sequence(), "walk");
  // The tap went to the cat alone and opened no other scene.
  EXPECT_EQ(app->scene(), "cat-menu");
}

}  // namespace
}  // namespace tobbelkin::testing
