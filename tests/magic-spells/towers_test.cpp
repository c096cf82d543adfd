// The wizard towers and their spells: the storm tower's red sky, wizard and sweep; the
// flame tower's smoke, flames, cloud ride and giant cat with the collapse; the flags each
// effect sets and clears.
#include "tests/magic-spells/spells_fixture.h"

namespace tobbelkin::magic {
namespace {

constexpr double kRedSky = 176 / 255.0;

class Towers : public SpellsFixture {
 protected:
  engine::DisplayObject* wizardOf(const char* tower) {
    // Each tower's wizard is the one nearest to it.
    engine::DisplayObject* t = first(town().buildings(), tower);
    engine::DisplayObject* best = nullptr;
    for (auto* w : in(town().buildings(), kWizard)) {
      if (!best || std::abs(w->x - t->x) < std::abs(best->x - t->x)) best = w;
    }
    return best;
  }
  // The storm tower's orb, 100 units above the tower's centre.
  void wake(const engine::DisplayObject& tower) { app->tap(tower.x, tower.y - 100); }
  // Wakes the storm tower, taps its wizard when he shows and lets him talk (500 ms).
  void sweepWith(engine::DisplayObject& tower) {
    wake(tower);
    app->advance(9450);
    tapOn(*wizardOf(kStormTower));
    app->advance(600);
  }
  // Three taps on the flame wizard: the third calls the giant cat.
  void callTheGiantCat() {
    engine::DisplayObject* wizard = wizardOf(kFlameTower);
    tapOn(*wizard);
    tapOn(*wizard);
    app->advance(6000);  // he is up on the cloud
    tapOn(*wizard);
  }
  engine::DisplayObject* giantCat() {
    for (const auto& child : town().items().children()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      if (sprite && sprite->sheet().image.find("_giant_sprite") != std::string::npos)
        return child.get();
    }
    return nullptr;
  }
  int flashes() {
    return int(engine::testing::findByName(app->engine().stage(), "lightning").size());
  }
  bool overlayBehindSky() {
    return town().items().indexOf(*town().skyOverlay) <
           town().items().indexOf(*town().landscape.sky);
  }
};

TEST_F(Towers, TheStormTowerRisesWithACrackle) {
  build(town(), BuildingKind::stormTower, 300);
  app->advance(2050);
  EXPECT_EQ(started(sound("rayos1_fx")), 0);
  app->advance(100);
  EXPECT_EQ(started(sound("rayos1_fx")), 1);
  auto* spark = dynamic_cast<engine::Sprite*>(first(town().buildings(), kSpark));
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->alpha, 1);
  EXPECT_EQ(spark->sequence(), "normal-1");
  app->advance(500);
  EXPECT_EQ(spark->alpha, 0) << "the spark hides when its crackle ends";
}

// A wizard is drawn 27 x 35 units: a fingertip finds him anywhere within 48 units.
TEST_F(Towers, EachWizardAnswersAFingerWithin48Units) {
  struct Case {
    BuildingKind kind;
    const char* tower;
    const char* answer;  // what he logs when a tap reaches him
  };
  const Case cases[] = {{BuildingKind::stormTower, kStormTower, "tocando mago"},
                        {BuildingKind::flameTower, kFlameTower, "tocando mago gatozilla 0"}};
  const engine::Point offsets[] = {{-23, 0}, {23, 0}, {0, -23}, {0, 23}};
  for (const Case& c : cases) {
    for (const engine::Point& offset : offsets) {
      SCOPED_TRACE(std::string(c.tower) + " " + std::to_string(offset.x) + "," +
                   std::to_string(offset.y));
      enterQuietly();
      buildAndRise(c.kind, 300);
      if (c.kind == BuildingKind::stormTower) {
        wake(*first(town().buildings(), kStormTower));
        app->advance(9450);
      }
      engine::DisplayObject& wizard = *wizardOf(c.tower);
      const engine::Point centre = centreOf(wizard);
      EXPECT_LT(wizard.contentBounds().xMax - wizard.contentBounds().xMin, 30);
      app->tap(centre.x + offset.x, centre.y + offset.y);
      EXPECT_TRUE(app->logged(c.answer));
    }
  }
}

TEST_F(Towers, TheStormWizardCanBeTappedOnly9400MsAfterTheWake) {
  buildAndRise(BuildingKind::stormTower, 300);
  engine::DisplayObject& tower = *first(town().buildings(), kStormTower);
  engine::DisplayObject& wizard = *wizardOf(kStormTower);
  engine::DisplayObject& closed = *first(town().buildings(), kDoorClosed);
  tapOn(wizard);  // behind the closed door, unseen: nothing
  EXPECT_FALSE(app->logged("tocando mago"));

  wake(tower);
  EXPECT_TRUE(town().towerAwake);
  EXPECT_EQ(started(sound("drama")), 1);
  EXPECT_TRUE(app->logged("activando torre"));
  EXPECT_FLOAT_EQ(town().skyOverlay->fill().color.r, float(kRedSky));
  EXPECT_FALSE(overlayBehindSky());
  app->advance(9350);
  EXPECT_EQ(wizard.alpha, 0);
  tapOn(wizard);
  EXPECT_FALSE(app->logged("tocando mago"));
  app->advance(100);
  EXPECT_EQ(wizard.alpha, 1);
  EXPECT_EQ(closed.alpha, 0) << "the door stays open for good";
  EXPECT_EQ(first(town().buildings(), kDoorOpen)->alpha, 1);
  tapOn(closed);
  EXPECT_EQ(closed.alpha, 0);
  tapOn(wizard);
  EXPECT_TRUE(app->logged("tocando mago"));
  EXPECT_TRUE(town().busy);
  EXPECT_EQ(started(sound("mago_talk")), 1);
}

TEST_F(Towers, TheRedSkyClears35400MsAfterTheWakeAndCanComeAgain) {
  buildAndRise(BuildingKind::stormTower, 300);
  engine::DisplayObject& tower = *first(town().buildings(), kStormTower);
  wake(tower);
  wake(tower);
  EXPECT_EQ(started(sound("drama")), 1) << "one red sky at a time";
  app->advance(35350);
  EXPECT_TRUE(town().towerAwake);
  app->advance(100);
  EXPECT_FALSE(town().towerAwake);
  EXPECT_EQ(town().skyOverlay->alpha, 0);
  wake(tower);
  EXPECT_EQ(started(sound("drama")), 2);
}

// Each object of the town waits 200 ms times its place in the layer before it shrinks
// away, so a sweep over a bigger town lasts longer.
TEST_F(Towers, TheSweepTakesTheTownAwayOneAfterAnother) {
  buildAndRise(BuildingKind::stormTower, 100);
  for (double x : {300.0, 500.0, 640.0}) buildAndRise(BuildingKind::house, x);
  const size_t objects = town().buildings().numChildren();
  ASSERT_GT(objects, 20u);
  sweepWith(*first(town().buildings(), kStormTower));
  EXPECT_TRUE(app->logged("detruyendo todo "));
  EXPECT_EQ(started(sound("rayos2_fx")), 1);
  ASSERT_EQ(flashes(), 1) << "the lightning over everything";
  // Drawn as strokes across the whole screen (crisp at any size), flickering.
  const engine::DisplayObject* flash =
      engine::testing::findByName(app->engine().stage(), "lightning")[0];
  EXPECT_EQ(flash->parent(), &app->engine().stage());
  EXPECT_GT(flash->contentBounds().width(), 600);
  const auto shownShape = [&] {
    const auto& shapes = static_cast<const engine::Group*>(flash)->children();
    for (size_t k = 0; k < shapes.size(); ++k)
      if (shapes[k]->isVisible) return int(k);
    return -1;
  };
  const int before = shownShape();
  app->advance(110);
  EXPECT_NE(shownShape(), before);
  // The sweep began 210 ms ago (the talk lasts 500 ms): the first objects go after
  // 1100 ms, the last after 200 ms times their number and 900 ms more.
  app->advance(1100 - 110);
  const size_t left = town().buildings().numChildren();
  EXPECT_LT(left, objects);
  EXPECT_GT(left, objects / 2);
  app->advance(200 * int(objects) + 900 - 1200 - 50);
  EXPECT_EQ(town().buildings().numChildren(), 1u);
  app->advance(100);
  EXPECT_EQ(town().buildings().numChildren(), 0u);
  EXPECT_EQ(flashes(), 0) << "the flash is gone too";
  EXPECT_TRUE(town().busy);
}

TEST_F(Towers, TheSweepClearsStarsAndFlagsAndTheTipComesAgain) {
  buildAndRise(BuildingKind::observatory, 600);
  buildAndRise(BuildingKind::stormTower, 200);
  engine::DisplayObject& lens = *first(town().buildings(), kLens);
  for (int k = 0; k < 3; ++k) {
    tapOn(lens);
    app->advance(2600);
  }
  EXPECT_EQ(town().starCount, 3);
  EXPECT_EQ(count(town().tips(), kTooltip), 1);
  app->advance(12000);  // the tip has gone
  sweepWith(*first(town().buildings(), kStormTower));
  EXPECT_EQ(town().starCount, 0);
  app->advance(15000);
  EXPECT_TRUE(stars().empty());
  EXPECT_FALSE(town().busy);
  EXPECT_FALSE(town().towerAwake);
  // A new observatory: its third star brings the tip again.
  buildAndRise(BuildingKind::observatory, 600);
  engine::DisplayObject& again = *first(town().buildings(), kLens);
  for (int k = 0; k < 3; ++k) {
    tapOn(again);
    app->advance(2600);
  }
  EXPECT_EQ(count(town().tips(), kTooltip), 1);
}

TEST_F(Towers, ATalkEndingWhileTheExitDialogIsOpenSweepsNothing) {
  buildAndRise(BuildingKind::stormTower, 300);
  engine::DisplayObject& tower = *first(town().buildings(), kStormTower);
  wake(tower);
  app->advance(9450);
  tapOn(*wizardOf(kStormTower));
  app->ctx().game.pause = true;
  app->advance(600);
  EXPECT_FALSE(app->logged("detruyendo todo "));
  EXPECT_EQ(started(sound("rayos2_fx")), 1);
  app->advance(60000);
  EXPECT_TRUE(town().busy) << "busy until the scene is left";
  EXPECT_GT(town().buildings().numChildren(), 0u);
}

TEST_F(Towers, TheFlameTowerSmokesAndLightsTwoFlames) {
  buildAndRise(BuildingKind::flameTower, 300);
  auto flames = in(town().buildings(), "assets/sprites/flame_sprite.png");
  ASSERT_EQ(flames.size(), 2u);
  EXPECT_EQ(count(town().buildings(), "assets/sprites/smoke_sprite.png"), 1);
  engine::Group& layer = town().buildings();
  const int smoke = layer.indexOf(*first(layer, "assets/sprites/smoke_sprite.png"));
  const int tower = layer.indexOf(*first(layer, kFlameTower));
  const int wizard = layer.indexOf(*wizardOf(kFlameTower));
  const int door = layer.indexOf(*first(layer, kDoorClosed));
  EXPECT_LT(smoke, tower);
  EXPECT_LT(tower, wizard);
  EXPECT_LT(wizard, door);
  EXPECT_EQ(wizardOf(kFlameTower)->alpha, 1);
  app->advance(1000);
  for (auto* f : flames) {
    EXPECT_NEAR(f->alpha, 0.98, 0.001);
    const std::string colour = dynamic_cast<engine::Sprite*>(f)->sequence();
    EXPECT_TRUE(colour == "green" || colour == "purple" || colour == "yellow") << colour;
  }
}

TEST_F(Towers, TheFlameWizardsTapsRideTheCloudAndCallTheGiantCat) {
  buildAndRise(BuildingKind::flameTower, 300);
  engine::DisplayObject* wizard = wizardOf(kFlameTower);
  const double x = wizard->x;
  tapOn(*wizard);  // the first does nothing to see
  app->advance(3000);
  EXPECT_EQ(wizard->x, x);
  EXPECT_EQ(wizard->parent(), &town().buildings());
  EXPECT_FALSE(town().cloudRide);

  tapOn(*wizard);  // the second: up on the cloud
  EXPECT_TRUE(town().cloudRide);
  EXPECT_EQ(wizard->parent(), &town().front());
  EXPECT_EQ(started(sound("mago_nube")), 1);
  app->advance(6000);
  EXPECT_NEAR(wizard->x, 360, 1);
  engine::DisplayObject* cloud = first(town().front(), kCloud);
  ASSERT_NE(cloud, nullptr);
  EXPECT_NEAR(cloud->rotation, 180, 0.01);

  tapOn(*wizard);  // the third: the giant cat
  EXPECT_EQ(started(sound("mago_gatozila")), 1);
  EXPECT_TRUE(town().busy);
  ASSERT_NE(giantCat(), nullptr);
  tapOn(*wizard);  // the fourth and later: nothing at all
  tapOn(*wizard);
  EXPECT_EQ(started(sound("mago_gatozila")), 1);
  EXPECT_EQ(started(sound("mago_nube")), 1);
}

// When the ride ends the wizard flies off and is gone: a flame wizard not tapped a
// third time within 20000 ms of his second tap never calls the giant cat.
TEST_F(Towers, ARideEndsAfter20000MsAndANewCloudDriftsIn) {
  buildAndRise(BuildingKind::flameTower, 300);
  engine::DisplayObject* wizard = wizardOf(kFlameTower);
  tapOn(*wizard);
  tapOn(*wizard);
  app->advance(19950);
  EXPECT_TRUE(town().cloudRide);
  app->advance(2900);
  EXPECT_FALSE(town().cloudRide);
  EXPECT_EQ(count(app->engine().stage(), kWizard), 0);
  ASSERT_EQ(count(town().front(), kCloud), 1);
  const engine::DisplayObject* cloud = first(town().front(), kCloud);
  EXPECT_EQ(cloud->rotation, 0);
  EXPECT_EQ(static_cast<const engine::Image*>(cloud)->tint.b, 1) << "a plain cloud";
}

TEST_F(Towers, ASecondFlameWizardWaitsForTheFirstToLand) {
  buildAndRise(BuildingKind::flameTower, 150);
  buildAndRise(BuildingKind::flameTower, 550);
  auto wizards = in(town().buildings(), kWizard);
  ASSERT_EQ(wizards.size(), 2u);
  engine::DisplayObject* first = wizards[0];
  engine::DisplayObject* second = wizards[1];
  tapOn(*first);
  tapOn(*first);
  tapOn(*second);
  tapOn(*second);  // refused while the first rides
  EXPECT_EQ(second->parent(), &town().buildings());
  EXPECT_EQ(started(sound("mago_nube")), 1);
  app->advance(23000);  // the first has landed far away
  tapOn(*second);
  EXPECT_EQ(second->parent(), &town().front());
  EXPECT_EQ(started(sound("mago_nube")), 2);
}

// The big moments sound: each step is padded, the cat yawns 3 s before the town goes (so
// the collapse comes as a surprise rather than a loss), says "mrrp" as it sits to beg,
// and the town sinks in a whoosh.
TEST_F(Towers, TheGiantCatsWalkYawnAndCollapseSound) {
  buildAndRise(BuildingKind::flameTower, 300);
  EXPECT_EQ(started(sound("edificio")), 1) << "a chime as the tower rose";
  callTheGiantCat();
  const auto steps = [&] {
    return started(sound("paso_gigante1")) + started(sound("paso_gigante2"));
  };
  app->advance(32999);
  EXPECT_EQ(started(sound("gatozilla_bostezo")), 0);
  app->advance(1);
  EXPECT_EQ(started(sound("gatozilla_bostezo")), 1);
  app->advance(1000);
  EXPECT_EQ(steps(), 16) << "two half-steps at each of the eight firings";
  app->advance(1999);
  EXPECT_EQ(started(sound("gatozilla_mrrp")), 0);
  app->advance(1);
  EXPECT_EQ(started(sound("gatozilla_mrrp")), 1);
  app->advance(4500);
  EXPECT_EQ(started(sound("derrumbe")), 1);
}

TEST_F(Towers, TheGiantCatWalksInShakingTheTownAndTheTownCollapses) {
  buildAndRise(BuildingKind::stormTower, 600);
  buildAndRise(BuildingKind::flameTower, 300);
  buildAndRise(BuildingKind::observatory, 120);
  tapOn(*first(town().buildings(), kLens));
  app->advance(2600);
  wake(*first(town().buildings(), kStormTower));
  app->advance(5400);  // a red sky
  callTheGiantCat();
  engine::DisplayObject* cat = giantCat();
  ASSERT_NE(cat, nullptr);
  // A cat at 2.4 times its size (a 256 frame), from a picture four times as large.
  EXPECT_NEAR(cat->contentBounds().width(), 256 * 2.4, 0.5);
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(overlayBehindSky()) << "the red sky vanishes at once";
  EXPECT_EQ(cat->x, 1200);
  app->advance(4000 + 1100);  // the first half-step has ended: the town shakes
  EXPECT_EQ(cat->x, 1150);
  EXPECT_NE(town().buildings().x, 0);
  app->advance(1000);
  EXPECT_EQ(town().buildings().x, 0);
  app->advance(36000 - 6100 - 10);
  EXPECT_EQ(cat->x, 400);
  EXPECT_TRUE(town().cloudRide);
  // A visitor in flight stays through the collapse.
  auto visitor = app->engine().display.newImage(town().front(), "assets/img/potion.png", 300, 80);
  app->advance(10);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(cat)->sequence(), "beg-infinite");
  EXPECT_EQ(count(town().front(), "assets/img/piano/dream2.png"), 40);
  app->advance(4500 + 4900 + 50);
  EXPECT_EQ(town().buildings().numChildren(), 0u);
  EXPECT_TRUE(stars().empty());
  EXPECT_EQ(town().starCount, 0);
  EXPECT_FALSE(town().cloudRide) << "the collapse ends the ride";
  EXPECT_TRUE(visitor.get());
  EXPECT_TRUE(town().busy);
  engine::Ref<engine::DisplayObject> walker = cat->ref();
  app->advance(35000 - 9450);
  ASSERT_TRUE(walker.get());
  EXPECT_EQ(walker->x, -400) << "walked off the other side";
  app->advance(1000);
  EXPECT_FALSE(walker.get()) << "and gone for good";
  app->advance(70000 + 4500 - 35000 - 1000 - 100);
  EXPECT_TRUE(town().busy);
  app->advance(200);
  EXPECT_FALSE(town().busy);
  EXPECT_FALSE(town().towerAwake);
}

TEST_F(Towers, NoGiantCatWhileTheSweepRuns) {
  buildAndRise(BuildingKind::stormTower, 600);
  buildAndRise(BuildingKind::flameTower, 300);
  engine::DisplayObject* flameWizard = wizardOf(kFlameTower);
  tapOn(*flameWizard);
  tapOn(*flameWizard);
  sweepWith(*first(town().buildings(), kStormTower));
  ASSERT_TRUE(town().busy);
  tapOn(*flameWizard);  // refused: a spell runs
  EXPECT_EQ(giantCat(), nullptr);
  EXPECT_EQ(started(sound("mago_gatozila")), 0);
}

TEST_F(Towers, LeavingDuringASpellAndComingBackStartsACleanTown) {
  buildAndRise(BuildingKind::stormTower, 600);
  buildAndRise(BuildingKind::flameTower, 300);
  wake(*first(town().buildings(), kStormTower));
  app->advance(6000);
  callTheGiantCat();
  app->advance(37000);  // collapsing
  comeBackQuietly();
  EXPECT_FALSE(town().busy);
  EXPECT_FALSE(town().towerAwake);
  EXPECT_FALSE(town().cloudRide);
  EXPECT_EQ(town().starCount, 0);
  EXPECT_EQ(town().buildings().numChildren(), 0u);
  EXPECT_EQ(giantCat(), nullptr);
  EXPECT_EQ(flashes(), 0);
  EXPECT_EQ(count(app->engine().stage(), kWizard), 0);
  EXPECT_EQ(town().skyOverlay->alpha, 0);
  // And the spells work again.
  buildAndRise(BuildingKind::stormTower, 300);
  sweepWith(*first(town().buildings(), kStormTower));
  EXPECT_TRUE(app->logged("detruyendo todo "));
  app->advance(16000);
  EXPECT_FALSE(town().busy);
}

TEST_F(Towers, LeavingDuringTheSweepTakesItsFlashAway) {
  buildAndRise(BuildingKind::stormTower, 300);
  for (double x : {100.0, 500.0}) buildAndRise(BuildingKind::house, x);
  sweepWith(*first(town().buildings(), kStormTower));
  ASSERT_EQ(flashes(), 1);
  comeBackQuietly();
  EXPECT_EQ(flashes(), 0);
}

}  // namespace
}  // namespace tobbelkin::magic
