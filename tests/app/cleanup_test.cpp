// The clean-up between scenes and the shared state it resets.
#include <gtest/gtest.h>

#include "app/testing/test_app.h"

namespace tobbelkin::testing {
namespace {

// Each test starts a TestApp, puts something into the shared Context, such as a timer, a tween, a
// shape, a sound or the pause flag, and then calls common.restart() to see what is left of it.
// Time moves on by app.advance(), in milliseconds. The Context tests look at the same shared state
// from the other end: the values it has at launch, and the objects it keeps through a clean-up.
TEST(CleanUp, RegisteredTimersNeverFireAndOthersDo) {
  TestApp app;
  Context& ctx = app.ctx();
  int registered = 0, unregistered = 0;
  ctx.table_timers.push_back(app.engine().timers.after(100, [&](auto&) { ++registered; }));
  app.engine().timers.after(100, [&](auto&) { ++unregistered; });
  // restart() knows the first timer only through table_timers. The second went straight to the
  // engine, so it still runs, once.
  ctx.common.restart();
  app.advance(200);
  EXPECT_EQ(registered, 0);
  EXPECT_EQ(unregistered, 1);
}

TEST(CleanUp, EveryTweenStopsAlsoOnTheOverlays) {
  TestApp app;
  Context& ctx = app.ctx();
  auto onLayer = app.engine().display.newRect(*ctx.items_group, 0, 0, 10, 10);
  auto onCover = app.engine().display.newRect(*ctx.common.loadingCover(), 0, 0, 10, 10);
  engine::TweenParams slide;
  slide.x = 500;
  slide.time = 1000;
  app.engine().tweens.to(*onCover, slide);
  app.engine().tweens.to(*onLayer, slide);
  app.advance(100);
  ctx.common.restart();
  // Taken after 100 of the slide's 1000 ms. A tween still running would carry x on to 500 during
  // the next second.
  const double stoppedAt = onCover->x;
  app.advance(1000);
  EXPECT_EQ(onCover->x, stoppedAt);
  EXPECT_LT(onCover->x, 500);
  EXPECT_FALSE(onLayer);  // removed with its layer
}

TEST(CleanUp, LayersAreMadeAnewEmptyWithTheInterfaceAbove) {
  TestApp app;
  Context& ctx = app.ctx();
  app.engine().display.newRect(*ctx.items_group, 0, 0, 10, 10);
  app.engine().display.newRect(*ctx.interfaz_group, 0, 0, 10, 10);
  // The Ref tests false once its group is gone, so it tells a removed layer from one that was
  // merely emptied.
  const engine::Ref<engine::Group> oldItems = ctx.items_group;
  ctx.common.restart();
  ctx.common.restart();  // twice in a row: no harm
  EXPECT_FALSE(oldItems);
  ASSERT_TRUE(ctx.items_group && ctx.interfaz_group);
  EXPECT_EQ(ctx.items_group->numChildren(), 0u);
  EXPECT_EQ(ctx.interfaz_group->numChildren(), 0u);
  engine::Group& stage = app.engine().stage();
  EXPECT_LT(stage.indexOf(*ctx.items_group), stage.indexOf(*ctx.interfaz_group));
  // The overlays made when the library loaded lie beneath the layers.
  EXPECT_LT(stage.indexOf(*ctx.common.exitDialogLayer()), stage.indexOf(*ctx.items_group));
}

TEST(CleanUp, RegisteredSoundsAreReleased) {
  TestApp app;
  Context& ctx = app.ctx();
  ctx.sonidos["boing"] = app.engine().services.audio.loadSound("assets/audio/fx/boing.mp3");
  ctx.common.restart();
  EXPECT_TRUE(ctx.sonidos.empty());
  EXPECT_FALSE(app.platform.audio.isLoaded("assets/audio/fx/boing.mp3"));
}

TEST(CleanUp, UnlocksAtOnceAndAgain300msLater) {
  TestApp app;
  Context& ctx = app.ctx();
  ctx.game.pause = true;
  ctx.common.restart();
  EXPECT_FALSE(ctx.game.pause);
  app.advance(100);
  ctx.game.pause = true;  // a dialog opened right after the clean-up
  // 100 + 199 = 299 ms after restart() the lock still holds; one more millisecond reaches 300 and
  // clears it.
  app.advance(199);
  EXPECT_TRUE(ctx.game.pause);
  app.advance(1);
  EXPECT_FALSE(ctx.game.pause);
}

// Space beyond the 720 x 480 content is split evenly: (960 - 720) / 2 = 120 on each side, (540 -
// 480) / 2 = 30 above and below.
TEST(Context, SafeAreaBounds) {
  struct Case {
    engine::Size safe;
    double x0, x1, y0, y1;
  };
  const Case cases[] = {
      {{960, 480}, -120, 840, 0, 480},  // a 2:1 screen
      {{720, 480}, 0, 720, 0, 480},     // the content's own aspect
      {{720, 540}, 0, 720, -30, 510},   // a 4:3 tablet
  };
  for (const Case& c : cases) {
    TestAppOptions options;
    options.safeArea = c.safe;
    TestApp app(options);
    const Context& ctx = app.ctx();
    EXPECT_EQ(ctx.absolute_x0, c.x0);
    EXPECT_EQ(ctx.absolute_x1, c.x1);
    EXPECT_EQ(ctx.absolute_y0, c.y0);
    EXPECT_EQ(ctx.absolute_y1, c.y1);
  }
}

TEST(Context, LoadingTheLibrarySetsTheAppsCreamBackground) {
  engine::testing::TestPlatform platform;
  Context ctx(platform.engine, ContextConfig{});
  EXPECT_EQ(platform.engine.backgroundColor, engine::Color::rgb(255, 214, 139));
  EXPECT_FALSE(ctx.game.pause);
  EXPECT_EQ(ctx.game.modo, "");
  EXPECT_TRUE(ctx.game.data.is_null());
}

TEST(Context, PerRunLibrariesAreMadeOnceAndSurviveTheCleanUp) {
  struct Bank {
    int loaded = 0;
  };
  struct Sheets {
    // perRun() hands the context to a type whose constructor takes it; Bank is made without one.
    explicit Sheets(Context& ctx) : owner(&ctx) {}
    Context* owner;
  };
  TestApp app;
  app.ctx().perRun<Bank>().loaded = 7;
  app.ctx().common.restart();
  // A Bank made anew would hold 0 here.
  EXPECT_EQ(app.ctx().perRun<Bank>().loaded, 7);
  EXPECT_EQ(app.ctx().perRun<Sheets>().owner, &app.ctx());
}

}  // namespace
}  // namespace tobbelkin::testing
