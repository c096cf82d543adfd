// The sky around the star paths: what a visit starts with, the scroll and the spawner,
// the speed boost, suspend and resume, and what is left when the scene is left.
#include "scenes/galaxy/sky.h"

#include <set>

#include "tests/galaxy/galaxy_fixture.h"

namespace tobbelkin::galaxy {
namespace {

class SkyTest : public GalaxyFixture {
 protected:
  void SetUp() override { enter(); }
  engine::DisplayObject& speedButton() {
    return *engine::testing::findByName(*ctx().interfaz_group, "speed").at(0);
  }
  void boost() { tapOn(speedButton()); }
  size_t streaks() { return visit().streaks ? visit().streaks->numChildren() : 0; }
};

TEST_F(SkyTest, AVisitStartsWithNineteenStarsAPlanetTheSkyAndTheButtons) {
  EXPECT_EQ(stars().size(), size_t(kFirstStars));
  EXPECT_EQ(engine::testing::findByName(layer(), "planet1").size() +
                engine::testing::findByName(layer(), "planet2").size() +
                engine::testing::findByName(layer(), "planet3").size() +
                engine::testing::findByName(layer(), "planet4").size() +
                engine::testing::findByName(layer(), "planet5").size(),
            1u);
  engine::Group& sky = *visit().bg_group;
  EXPECT_EQ(
      engine::testing::findAll(sky, [](const auto& o) { return o.kind() == engine::Kind::Circle; })
          .size(),
      size_t(kSkyDots));
  EXPECT_EQ(engine::testing::findByImage(sky, "assets/img/planets/nebulosa.png").size(), 1u);
  // The sky at the back, the streaks above it, the scrolling layer, then the interface.
  engine::Group& stage = app->engine().stage();
  EXPECT_EQ(stage.indexOf(sky), 0);
  EXPECT_EQ(stage.indexOf(*visit().streaks), 1);
  EXPECT_LT(stage.indexOf(layer()), stage.indexOf(*ctx().interfaz_group));
  const engine::DisplayObject& button = speedButton();
  EXPECT_DOUBLE_EQ(button.x, ctx().absolute_x1 - 50);
  EXPECT_DOUBLE_EQ(button.xScale, 0.2);
  EXPECT_FALSE(app->findByText(ctx().L("CONNECT_STARS")).empty());
  EXPECT_FALSE(ctx().common.isClickListening());
}

TEST_F(SkyTest, TheSkyDriftsLeftAndTheSpawnerBringsThingsInFromTheRight) {
  const double x = layer().x;
  app->advance(6000);
  EXPECT_NEAR(layer().x, x - 100 * kNormalSpeed, 1e-9);
  std::set<uint64_t> before;  // ids: a freed object's address is taken again
  for (const auto& child : layer().children()) before.insert(child->id());
  app->advance(6600 * 10);
  // Everything the spawner made came in ahead of the visible sky.
  int made = 0;
  for (const auto& child : layer().children()) {
    if (before.count(child->id())) continue;
    ++made;
    EXPECT_GE(child->x + layer().x + 0.45 * (66000 / 60), 900 - 1) << child->name;
  }
  EXPECT_GT(made, 5);
}

TEST_F(SkyTest, WhatDriftedPastTheLeftEdgeLeavesTheTree) {
  clearSky();
  engine::DisplayObject& star = starAt(ctx().absolute_x0 + 10, 200);
  engine::DisplayObject& planet = planetAt(ctx().absolute_x0 + 10, 300, 4);
  auto ref = star.ref(), planetRef = planet.ref();
  app->advance(1400);
  // Out of sight but only just: a star grown now would still reach into the screen.
  while (star.contentBounds().xMax > ctx().absolute_x0 - 30) app->advance(60);
  EXPECT_TRUE(ref);
  app->advance(30000);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(planetRef);
}

TEST_F(SkyTest, AStoppedSkyKeepsAtMostItsShareOfStarsAndLines) {
  clearSky();
  tapOn(planetAt(600, 300, 2));  // stop: nothing drifts off
  std::vector<engine::Ref<engine::DisplayObject>> made;
  for (size_t i = 0; i < kMostStars + 10; ++i)
    made.push_back(starAt(100 + double(i % 40) * 12, 100 + double(i / 40) * 60).ref());
  app->advance(1400);
  const auto& first = made.front();
  const auto& last = made.back();
  EXPECT_EQ(stars().size(), kMostStars);
  EXPECT_FALSE(first);  // the oldest made room
  EXPECT_TRUE(last);
}

TEST_F(SkyTest, ABoostRushesTheSkyThenSlowsItDownOnItsTwoTimers) {
  boost();
  EXPECT_EQ(visit().speed(), kBoostSpeed);
  EXPECT_EQ(started("assets/audio/galaxy/speed.mp3"), 1);
  EXPECT_EQ(streaks(), size_t(kStreaks));
  EXPECT_EQ(stars().size(), size_t(kFirstStars + kBoostStars));
  // The rush shows at once: the first streaks are in the screen within 300 ms.
  app->advance(300);
  const auto in = engine::testing::findAll(*visit().streaks, [&](const engine::DisplayObject& o) {
    return o.contentBounds().xMin < ctx().absolute_x1;
  });
  EXPECT_FALSE(in.empty());
  app->advance(kBoostEndMs - 301);
  EXPECT_EQ(visit().speed(), kBoostSpeed);
  app->advance(1);
  EXPECT_EQ(visit().speed(), kBoostEndSpeed);
  app->advance(10);
  EXPECT_EQ(streaks(), 0u);  // swept past and faded
  app->advance(kBoostOverMs - kBoostEndMs - 10);
  EXPECT_EQ(visit().speed(), kNormalSpeed);
}

TEST_F(SkyTest, TheSpeedButtonIsRefusedFor14040MsAfterABoost) {
  boost();
  app->advance(kBoostOverMs - 1);
  boost();
  EXPECT_EQ(started("assets/audio/galaxy/speed.mp3"), 1);
  app->advance(1);
  boost();
  EXPECT_EQ(started("assets/audio/galaxy/speed.mp3"), 2);
}

TEST_F(SkyTest, TheSpeedButtonWorksWhileADialogHoldsTheLock) {
  ctx().game.pause = true;
  boost();
  EXPECT_EQ(visit().speed(), kBoostSpeed);
}

TEST_F(SkyTest, ABoostWhileStoppedMovesTheSkyButLeavesTheSpawnerPaused) {
  clearSky();
  engine::DisplayObject& planet = planetAt(600, 300, 2);
  tapOn(planet);  // stop
  ASSERT_EQ(visit().speed(), 0);
  boost();
  EXPECT_EQ(visit().speed(), kBoostSpeed);
  EXPECT_TRUE(app->engine().timers.isPaused(visit().spawner));
  // A stopped sky takes a new boost at once; the first boost's timers still come.
  tapOn(planet);  // start
  tapOn(planet);  // stop
  boost();
  EXPECT_EQ(started("assets/audio/galaxy/speed.mp3"), 2);
  app->advance(kBoostEndMs);
  EXPECT_EQ(visit().speed(), kBoostEndSpeed);
}

TEST_F(SkyTest, AStopDuringABoostIsUndoneByItsTimersWhileTheSpawnerStaysPaused) {
  clearSky();
  boost();
  engine::DisplayObject& planet = planetAt(600, 300, 2);
  tapOn(planet);
  EXPECT_EQ(visit().speed(), 0);
  app->advance(kBoostOverMs);
  EXPECT_EQ(visit().speed(), kNormalSpeed);
  EXPECT_TRUE(app->engine().timers.isPaused(visit().spawner));
}

TEST_F(SkyTest, SuspendAndResumeRestoreTheNormalSpeedEvenFromAStoppedSky) {
  clearSky();
  engine::DisplayObject& a = starAt(200, 200);
  engine::DisplayObject& b = starAt(320, 260);
  engine::DisplayObject& planet = planetAt(600, 300, 2);
  app->advance(1400);
  tapOn(planet);  // stop
  touch(engine::Phase::began, a);
  touch(engine::Phase::moved, b);
  app->engine().input.suspend();
  EXPECT_EQ(visit().speed(), 0);
  EXPECT_TRUE(app->engine().timers.isPaused(visit().spawner));
  app->engine().input.resume();
  EXPECT_EQ(visit().speed(), kNormalSpeed);
  EXPECT_FALSE(app->engine().timers.isPaused(visit().spawner));
  app->advance(20000);
  EXPECT_EQ(lines().size(), 1u);  // drawn while stopped: it stays until a stop and start
}

TEST_F(SkyTest, WhileADialogHoldsTheLockSuspendAndResumeChangeNothing) {
  clearSky();
  tapOn(planetAt(600, 300, 2));  // stop
  ctx().game.pause = true;
  app->engine().input.suspend();
  app->engine().input.resume();
  EXPECT_EQ(visit().speed(), 0);
}

TEST_F(SkyTest, TheStarSizeLastsAcrossVisits) {
  clearSky();
  tapOn(planetAt(600, 300, 3));  // grow
  leaveToMenu();
  app->engine().scenes.gotoScene("galaxy");
  app->advance(600);
  ASSERT_EQ(app->scene(), "galaxy");
  ASSERT_EQ(stars().size(), size_t(kFirstStars));
  for (auto* star : stars()) EXPECT_DOUBLE_EQ(star->xScale, 0.4);
  EXPECT_EQ(visit().speed(), kNormalSpeed);  // the rest starts afresh
}

TEST_F(SkyTest, LeavingRemovesTheJetCatStreaksAndSkyAndStopsEveryTimer) {
  clearSky();
  tapOn(planetAt(600, 300, 1));
  boost();
  leaveToMenu();
  engine::Group& stage = app->engine().stage();
  EXPECT_TRUE(flying("jet_sprite").empty());
  EXPECT_TRUE(flying("cat").empty());
  EXPECT_TRUE(engine::testing::findByName(stage, "bg_group").empty());
  EXPECT_TRUE(engine::testing::findByName(stage, "streaks").empty());
  EXPECT_TRUE(ctx().sonidos.empty());
  EXPECT_TRUE(ctx().common.isClickListening());
  clearSounds();
  app->advance(20000);  // neither the spawner, nor the scroll, nor the boost's timers
  for (const std::string& p : app->soundsStarted())
    EXPECT_EQ(p.rfind("assets/audio/galaxy/", 0), std::string::npos) << p;
}

}  // namespace
}  // namespace tobbelkin::galaxy
