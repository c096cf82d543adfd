// What stands in the town: the house with its windows and attic, the boiler and its fire,
// the cauldron, the books with their mouse and the mouse trap; and leaving the town.
#include "scenes/magic/buildings.h"

#include <cmath>
#include <map>

#include "scenes/magic/props.h"
#include "scenes/magic/visitors.h"
#include "tests/magic/magic_fixture.h"

namespace tobbelkin::magic {
namespace {

// Builds houses, boilers and props straight into the town, steps the harness clock by exact
// milliseconds, and compares scales, alphas, sprite sequences, sounds and child counts. The usual
// order is build, advance until grown, look the picture up, tap it. A tap goes to a point on the
// screen rather than to an object, so build order and overlap decide who answers. Time adds up
// within a test: each advance() counts on from the one before. Two tests make their own app
// instead of using the fixture, and the last one leaves the scene in the middle of an effect.
constexpr const char* kFire = "assets/audio/magic/chimenea.mp3";

class House : public MagicFixture {
 protected:
  // The base SetUp must run first: it creates the app, and town() reads the scene from it.
  void SetUp() override {
    MagicFixture::SetUp();
    build(town(), BuildingKind::house, 360);
    app->advance(2500);  // grown
  }
  // Takes the first match, where newest() takes the last, and gives null when nothing has that
  // name, so callers assert before they use it.
  engine::DisplayObject* named(const std::string& name) {
    auto found = engine::testing::findByName(town().buildings(), name);
    return found.empty() ? nullptr : found.front();
  }
};

TEST_F(House, StandsOnTheBuildingLineGrownWithItsRoofAndWindows) {
  engine::DisplayObject* body = newest(town().buildings(), kHouse);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->y, town().buildingLine() + 17);
  EXPECT_NEAR(body->xScale, 0.36, 1e-6);
  EXPECT_NEAR(body->yScale, 0.36, 1e-6);
  // A house gets one of the two roof pictures, so only the sum of both counts is fixed.
  EXPECT_EQ(count(town().buildings(), "assets/img/casa_techo1.png") +
                count(town().buildings(), "assets/img/casa_techo2.png"),
            1);
  EXPECT_EQ(count(town().buildings(), "assets/img/window.png"), 2);
  EXPECT_EQ(count(town().buildings(), "assets/img/window_close.png"), 2);
}

TEST(HouseBody, BlocksTapsToWhatLiesBehindIt) {
  testing::TestAppOptions options;
  options.startScene = "magic";
  options.simulator = true;
  testing::TestApp app(options);
  Town& town = dynamic_cast<MagicScene*>(app.engine().scenes.current())->town();
  // Built before the house so that it ends up behind it; in the other order the cauldron would lie
  // in front of the wall.
  buildCauldron(town, 300);
  build(town, BuildingKind::house, 360);
  app.advance(2500);
  // The cauldron's own y is the building line + 75, at x 300, so this point is 15 units above it
  // and would set it bubbling if the wall let the tap through.
  app.tap(300, town.buildingLine() + 60);  // on the wall, below a window, over the cauldron
  EXPECT_TRUE(app.logged("bloqueando!"));
  for (const std::string& path : app.soundsStarted())
    EXPECT_NE(path, "assets/audio/magic/hoya_fx.mp3");
}

TEST_F(House, AWindowOpensWithOneOfFiveCreaksAndClosesWithTheClosingSound) {
  // The last closed and the last open picture belong to the same window, which lets one tap be
  // checked on both.
  engine::DisplayObject* shutters = newest(town().buildings(), "assets/img/window_close.png");
  engine::DisplayObject* open = newest(town().buildings(), "assets/img/window_open.png");
  EXPECT_EQ(open->alpha, 0);
  tapOn(*shutters);
  // Open shutters stay at 0.01 instead of 0, and the second tap at their centre still closes the
  // window. The attic uses the same value while shut.
  EXPECT_EQ(shutters->alpha, 0.01);
  EXPECT_EQ(open->alpha, 1);
  EXPECT_EQ(startedAnyOf("assets/audio/magic/open_window", 5), 1);
  tapOn(*shutters);
  EXPECT_EQ(shutters->alpha, 1);
  EXPECT_EQ(open->alpha, 0);
  EXPECT_EQ(started("assets/audio/magic/close_window.mp3"), 1);
  // Still 1 after two taps: closing adds no creak to the one from opening.
  EXPECT_EQ(startedAnyOf("assets/audio/magic/open_window", 5), 1);
}

TEST_F(House, TheAtticOpensWithAButterflyAndClosesSilently) {
  engine::DisplayObject* attic = named("atico");
  ASSERT_NE(attic, nullptr);
  EXPECT_EQ(attic->alpha, 0.01);
  const char* butterfly = "assets/sprites/butterfly_orange.png";
  tapOn(*attic);
  EXPECT_EQ(attic->alpha, 1);
  EXPECT_EQ(count(town().buildings(), butterfly), 1);
  EXPECT_EQ(started("assets/audio/magic/mariposa.mp3"), 1);
  // The length of the whole sound list is kept, not the count of one file, so a closing sound of
  // any name would fail the test.
  const size_t sounds = app->soundsStarted().size();
  tapOn(*attic);
  EXPECT_EQ(attic->alpha, 0.01);
  EXPECT_EQ(app->soundsStarted().size(), sounds);
  app->advance(10400);
  EXPECT_EQ(count(town().buildings(), butterfly), 0);  // flown off and gone
}

TEST_F(House, TogglesOnlyConsumeTheirTapWhilePaused) {
  engine::DisplayObject* shutters = newest(town().buildings(), "assets/img/window_close.png");
  app->ctx().game.pause = true;
  tapOn(*shutters);
  EXPECT_EQ(shutters->alpha, 1);
  EXPECT_EQ(startedAnyOf("assets/audio/magic/open_window", 5), 0);
}

// Chance decides the parts, so the test tallies 60 houses by how many chimneys and how many animal
// heads each one got, then compares the tallies.
TEST(HouseParts, ChimneysAndWindowAnimalsComeInNoneOneOrTwo) {
  testing::TestAppOptions options;
  options.startScene = "magic";
  testing::TestApp app(options);
  Town& town = dynamic_cast<MagicScene*>(app.engine().scenes.current())->town();
  std::map<int, int> chimneys, animals;
  for (int i = 0; i < 60; ++i) {
    // Emptying the layer first keeps each count to a single house; otherwise the numbers would
    // pile up from round to round.
    town.buildings().removeAll();
    build(town, BuildingKind::house, 360);
    chimneys[int(
        engine::testing::findByImage(town.buildings(), "assets/img/chimney.png").size())]++;
    int heads = 0;
    for (const char* a : {"hipo", "jirafa", "rino", "zebra"})
      heads += int(engine::testing::findByImage(
                       town.buildings(), std::string("assets/img/animales/") + a + "_cabeza.png")
                       .size());
    animals[heads]++;
  }
  for (auto* seen : {&chimneys, &animals}) {
    // The size has to be checked before the lines below, because operator[] on a map adds a
    // missing key and would make the size 3 by itself.
    EXPECT_EQ(seen->size(), 3u);
    EXPECT_GT((*seen)[1], (*seen)[0]);  // one is the likeliest
    EXPECT_GT((*seen)[1], (*seen)[2]);
  }
}

class Boiler : public MagicFixture {};

// The fire belongs to the town, not to a boiler: a tap on either one flips town().boilerLoop and
// the single looping sound.
TEST_F(Boiler, TwoBoilersShareOneFire) {
  build(town(), BuildingKind::boiler, 200);
  build(town(), BuildingKind::boiler, 520);
  app->advance(2500);
  auto boilers = in(town().buildings(), kBoiler);
  ASSERT_EQ(boilers.size(), 2u);
  tapOn(*boilers[0]);
  EXPECT_TRUE(isPlaying(kFire));
  EXPECT_TRUE(town().boilerLoop);
  EXPECT_EQ(count(town().buildings(), kPuff), 2);
  app->advance(5000);
  EXPECT_TRUE(isPlaying(kFire));  // it loops
  tapOn(*boilers[1]);             // the other boiler puts it out
  EXPECT_FALSE(isPlaying(kFire));
  EXPECT_FALSE(town().boilerLoop);
  tapOn(*boilers[1]);
  EXPECT_TRUE(isPlaying(kFire));
  // Lit twice, by the first and the third tap; the loop running on for 5000 ms does not count as a
  // new start.
  EXPECT_EQ(started(kFire), 2);
}

TEST_F(Boiler, AFireLeftAloneDiesDownAfter20Seconds) {
  build(town(), BuildingKind::boiler, 360);
  app->advance(2500);
  engine::DisplayObject* boiler = newest(town().buildings(), kBoiler);
  tapOn(*boiler);
  // The second tap puts the fire out, which must also cancel its countdown. A timer left from the
  // first light would go off 19000 ms after the third tap, and the check at 19999 ms would find
  // the fire dead.
  tapOn(*boiler);
  app->advance(1000);
  tapOn(*boiler);  // lit again: the 20 s count from here, not from the first light
  app->advance(19999);
  EXPECT_TRUE(isPlaying(kFire));
  EXPECT_EQ(started("assets/audio/magic/chimenea_fin.mp3"), 0);
  app->advance(1);
  EXPECT_FALSE(isPlaying(kFire));
  EXPECT_FALSE(town().boilerLoop);
  EXPECT_EQ(started("assets/audio/magic/chimenea_fin.mp3"), 1);
  tapOn(*boiler);  // a touch lights it again at once
  EXPECT_TRUE(isPlaying(kFire));
}

TEST_F(Boiler, BouncesWhenLitAndSettlesBackFacingItsWay) {
  build(town(), BuildingKind::boiler, 360);
  app->advance(2500);
  engine::DisplayObject* boiler = newest(town().buildings(), kBoiler);
  // Gives 1 or -1, the direction the boiler was built facing. A mirrored one starts at xScale -0.4
  // and has to return to -0.4, so a bounce that ends on plain 0.4 fails below.
  const double facing = boiler->xScale / 0.4;
  EXPECT_NEAR(std::abs(facing), 1, 1e-6);
  tapOn(*boiler);
  app->advance(200);
  EXPECT_GT(std::abs(boiler->xScale), 0.41);
  app->advance(1800);
  EXPECT_NEAR(boiler->xScale, 0.4 * facing, 1e-6);
  EXPECT_NEAR(boiler->yScale, 0.4, 1e-6);
  EXPECT_EQ(count(town().buildings(), kPuff), 0);  // the puffs have risen away
}

class Props : public MagicFixture {};

TEST_F(Props, EveryCauldronTapBubblesAndPlaysHoweverFast) {
  buildCauldron(town(), 360);
  app->advance(400);
  engine::DisplayObject* cauldron = newest(town().buildings(), kCauldron);
  EXPECT_EQ(cauldron->y, town().buildingLine() + 75);
  // Counts the circles in the buildings layer, as bubbles are drawn shapes without a picture path
  // to search for.
  auto bubbles = [&] {
    return int(engine::testing::findAll(town().buildings(), [](const engine::DisplayObject& o) {
                 return o.kind() == engine::Kind::Circle;
               }).size());
  };
  for (int tap = 1; tap <= 3; ++tap) {
    tapOn(*cauldron);
    // Bubbles of earlier taps are still there, so the count goes 15, 30, 45; a cauldron that
    // ignored quick taps would stay at 15.
    EXPECT_EQ(bubbles(), 15 * tap);
    EXPECT_EQ(started("assets/audio/magic/hoya_fx.mp3"), tap);
    EXPECT_EQ(town().buildings().children().back().get(), cauldron);  // bubbles behind it
  }
  app->advance(4 * 3000 + 3000 + 100);
  EXPECT_EQ(bubbles(), 0);
}

TEST_F(Props, TheMouseBehindTheBooksPeeksOnceAtATime) {
  buildBooks(town(), 360);
  engine::DisplayObject* head = newest(town().buildings(), "assets/img/cabeza_raton.png");
  engine::DisplayObject* books = newest(town().buildings(), kBooks);
  EXPECT_EQ(head->alpha, 0);
  app->advance(400);
  EXPECT_EQ(head->alpha, 1);  // hidden behind the grown books
  const double restY = head->y;
  tapOn(*books);
  EXPECT_TRUE(app->logged("touching books"));
  EXPECT_EQ(started("assets/audio/fx/fx_jarron_raton2.mp3"), 1);
  // The peek is followed on one clock from the tap: up by 17 at 1200 ms, turned back at 1600 ms,
  // and down at rest by 4400 ms, when a new tap is accepted.
  app->advance(1200);
  EXPECT_EQ(head->y, restY - 17);
  const double facing = head->xScale;
  EXPECT_LT(facing, 0);  // looks the other way
  tapOn(*books);         // during the peek: nothing
  EXPECT_EQ(started("assets/audio/fx/fx_jarron_raton2.mp3"), 1);
  app->advance(400);
  EXPECT_GT(head->xScale, 0);  // faces back at 1600 ms
  app->advance(1600 + 1200);
  EXPECT_EQ(head->y, restY);
  const double x = head->x;
  tapOn(*books);  // a new peek, somewhere else along the books
  app->advance(100);
  EXPECT_LT(head->y, restY);
  // The new spot is random but stays within 30 units of the books' centre.
  EXPECT_LE(std::abs(head->x - books->x), 30);
  (void)x;
}

class Trap : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    buildMouseTrap(town(), 360);
    app->advance(300);
    // Trap and mouse are cut from the same sheet, so the picture cannot tell them apart. The trap
    // comes first in the layer and the mouse second; swapping them in buildMouseTrap would swap
    // these pointers.
    auto sprites = in(town().buildings(), kMouseSheet);
    trap = dynamic_cast<engine::Sprite*>(sprites[0]);
    mouse = dynamic_cast<engine::Sprite*>(sprites[1]);
  }
  engine::Sprite* trap = nullptr;
  engine::Sprite* mouse = nullptr;
};

TEST_F(Trap, TheFirstVisitSnapsTheTrapAndLaterOnesOnlySniff) {
  // The mouse may wait on either side; 1 means it comes from the right, and the position checks
  // below are mirrored by it.
  const double side = mouse->x > trap->x ? 1 : -1;
  EXPECT_EQ(trap->sequence(), "normal");
  EXPECT_FALSE(trap->isPlaying());  // set open
  engine::DisplayObject* cheese = newest(town().buildings(), "assets/img/queso.png");
  ASSERT_NE(cheese, nullptr) << "the bait shows on the open trap";
  // Copied before the tap, because the cheese is gone by the time the mouse is compared with it.
  const engine::Bounds bait = cheese->contentBounds();
  tapOn(*trap);
  EXPECT_EQ(mouse->sequence(), "walk");
  EXPECT_EQ(started("assets/audio/fx/fx_raton_queso_noche.mp3"), 1);
  app->advance(2599);
  EXPECT_NE(mouse->sequence(), "jump2");
  app->advance(1);
  EXPECT_EQ(mouse->sequence(), "jump2");
  // It came from its side right up to the cheese, standing on the trap's ground.
  const engine::Bounds at = mouse->contentBounds();
  // Coming from the right to a cheese spanning 340 to 360, say, the mouse's left edge must end
  // between 340 and 356: overlapping by more than 4 units, yet not past the far edge.
  EXPECT_TRUE(side > 0 ? at.xMin < bait.xMax - 4 : at.xMax > bait.xMin + 4);
  EXPECT_TRUE(side > 0 ? at.xMin > bait.xMin : at.xMax < bait.xMax) << "and not over it";
  EXPECT_NEAR(at.yMax, trap->y, 6);
  EXPECT_EQ(newest(town().buildings(), "assets/img/queso.png"), nullptr) << "it took the cheese";
  EXPECT_TRUE(trap->isPlaying());  // snap
  tapOn(*trap);                    // during the visit: nothing
  EXPECT_EQ(started("assets/audio/fx/fx_raton_queso_noche.mp3"), 1);
  app->advance(1900);  // 4500 ms after the tap it walks away
  EXPECT_EQ(mouse->sequence(), "walk");
  // By now 7100 ms have passed since the tap, the mouse is out of the way and the trap takes taps
  // again.
  app->advance(2600);
  EXPECT_GT(std::abs(mouse->x - 360), 400);

  tapOn(*trap);
  EXPECT_EQ(started("assets/audio/fx/fx_raton_no_queso_dia.mp3"), 1);
  app->advance(1600);
  EXPECT_EQ(mouse->sequence(), "sniff");
  app->advance(1400);  // 3000 ms after the tap: off again, even mid-sniff
  EXPECT_EQ(mouse->sequence(), "walk");
}

// The exit dialog pauses the game: every prop and building keeps still under the finger.
TEST_F(Props, WhilePausedNothingAnswers) {
  build(town(), BuildingKind::boiler, 100);
  buildCauldron(town(), 250);
  buildBooks(town(), 400);
  buildMouseTrap(town(), 550);
  app->advance(2500);
  app->ctx().game.pause = true;
  // Both numbers are taken once everything has grown, so any later difference comes from a tap.
  const size_t sounds = app->soundsStarted().size();
  const size_t objects = town().buildings().numChildren();
  for (const char* picture : {kBoiler, kCauldron, kBooks, kMouseSheet}) {
    SCOPED_TRACE(picture);
    // For the mouse sheet, front() is the trap, the part that answers taps.
    tapOn(*in(town().buildings(), picture).front());
    app->advance(100);
    EXPECT_EQ(app->soundsStarted().size(), sounds);
    EXPECT_EQ(town().buildings().numChildren(), objects);
  }
  EXPECT_FALSE(town().boilerLoop);
}

class Leaving : public MagicFixture {};

TEST_F(Leaving, DuringAnEffectAndComingBackGivesACleanTownWithWorkingSounds) {
  build(town(), BuildingKind::boiler, 360);
  buildCauldron(town(), 200);
  spawnVisitor(town(), VisitorKind::potion);
  app->advance(2500);
  tapOn(*newest(town().buildings(), kBoiler));
  tapOn(*newest(town().front(), kPotion));  // leaving mid-fall
  // Makes sure the fire is really burning on leaving; without it the checks after the return would
  // prove nothing.
  ASSERT_TRUE(town().boilerLoop);
  const double line = town().buildingLine();
  leaveAndComeBack();
  EXPECT_FALSE(isPlaying(kFire));
  EXPECT_FALSE(town().boilerLoop);
  EXPECT_FALSE(town().busy || town().towerAwake || town().cloudRide);
  EXPECT_EQ(buildingCount(), 0);
  EXPECT_EQ(visitorsInFlight(), 1);  // the first of this visit
  app->advance(3000);
  EXPECT_EQ(buildingCount(), 0);  // the potion of the last visit never lands
  // The building line outlives the visit, unlike the buildings, the fire and the flags.
  EXPECT_EQ(town().buildingLine(), line);
  build(town(), BuildingKind::boiler, 360);
  app->advance(2500);
  tapOn(*newest(town().buildings(), kBoiler));
  EXPECT_TRUE(isPlaying(kFire));
}

}  // namespace
}  // namespace tobbelkin::magic
