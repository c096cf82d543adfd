// The sky of Magic Town: visitors arriving, potions building, the plunger leaving props,
// helicopter cats landing and singing, and the building line.
#include "scenes/magic/visitors.h"

#include <cmath>
#include <map>
#include <set>

#include "music/bank_files.h"
#include "scenes/magic/landed_cat.h"
#include "scenes/magic/magic_sprites.h"
#include "tests/magic/magic_fixture.h"

namespace tobbelkin::magic {
namespace {

class Visitors : public MagicFixture {};

// Advancing 7699 ms and then 1 ms pins the arrival to the exact millisecond. The count of three at
// 15400 ms also shows that a visitor needs longer than two intervals to cross, so several share
// the sky in the tests below.
TEST_F(Visitors, TheFirstComesAtOnceThenOneEvery7700Ms) {
  EXPECT_EQ(visitorsInFlight(), 1);
  app->advance(7699);
  EXPECT_EQ(visitorsInFlight(), 1);
  app->advance(1);
  EXPECT_EQ(visitorsInFlight(), 2);
  app->advance(7700);
  EXPECT_EQ(visitorsInFlight(), 3);  // before the first has crossed the sky
}

// The second tap comes 600 ms into a fall of 1340 ms and starts the fall again from where the
// potion is. The first fall's own ending must not take effect, or the potion would build 740 ms
// later and once more at the end.
TEST_F(Visitors, APotionTappedTwiceFallsFurtherAndBuildsOnce) {
  spawnVisitor(town(), VisitorKind::potion);
  engine::DisplayObject* potion = newest(town().front(), kPotion);
  ASSERT_NE(potion, nullptr);
  app->advance(100);
  const double startY = potion->y;
  const int buildingsBefore = buildingCount();
  // The visitor that came by itself may be a potion too, so the counts are relative, with the
  // tapped one left out.
  const int potionsInFlight = count(town().front(), kPotion) - 1;
  tapOn(*potion);
  EXPECT_EQ(startedAnyOf("assets/audio/magic/falling_pocima", 2), 1);
  app->advance(600);
  tapOn(*potion);  // during the fall: it falls 340 more from here
  EXPECT_EQ(startedAnyOf("assets/audio/magic/falling_pocima", 2), 2);
  // One millisecond short of a full fall counted from the second tap: the potion is still there
  // and nothing is built. The next millisecond removes it and adds the building with its puffs.
  app->advance(1339);
  ASSERT_EQ(newest(town().front(), kPotion), potion);
  EXPECT_GT(potion->y, startY + 340);
  EXPECT_EQ(buildingCount(), buildingsBefore);
  app->advance(1);
  EXPECT_EQ(count(town().front(), kPotion), potionsInFlight);
  EXPECT_EQ(buildingCount(), buildingsBefore + 1);
  EXPECT_EQ(count(town().buildings(), kPuff), 10);
  app->advance(800);
  EXPECT_EQ(count(town().buildings(), kPuff), 0);
}

TEST_F(Visitors, APotionLosesItsWingsWhenTapped) {
  spawnVisitor(town(), VisitorKind::potion);
  // Other visitors in flight may have wings of the same image, so only the drop of two is checked.
  const int wings = count(town().front(), "assets/sprites/wing_sprite.png");
  tapOn(*newest(town().front(), kPotion));
  EXPECT_EQ(count(town().front(), "assets/sprites/wing_sprite.png"), wings - 2);
}

TEST_F(Visitors, TapsWhilePausedAreIgnored) {
  struct Case {
    VisitorKind kind;
    const char* body;
  } cases[] = {{VisitorKind::potion, kPotion},
               {VisitorKind::plunger, kPlunger},
               {VisitorKind::helicopterCat, "gato"}};
  app->advance(300);  // past the entry's own unlock
  app->ctx().game.pause = true;
  for (const Case& c : cases) {
    spawnVisitor(town(), c.kind);
    // A cat's image depends on its module, so it can't be looked up by one path; it is found as
    // the last child of the front group, where a spawn puts it above its helicopter.
    engine::DisplayObject* body = c.kind == VisitorKind::helicopterCat
                                      ? town().front().children().back().get()
                                      : newest(town().front(), c.body);
    const size_t sounds = app->soundsStarted().size();
    tapOn(*body);
    app->advance(2000);
    EXPECT_EQ(app->soundsStarted().size(), sounds);
    EXPECT_EQ(body->parent(), &town().front());  // still flying
    EXPECT_LT(body->y, 150);
  }
  EXPECT_EQ(buildingCount(), 0);
}

TEST_F(Visitors, TheBuildingLineStopsAt400AndCarriesOverBetweenVisits) {
  EXPECT_EQ(town().buildingLine(), 330);
  double last = town().buildingLine();
  for (int i = 0; i < 40; ++i) {
    spawnVisitor(town(), VisitorKind::potion);
    tapOn(*newest(town().front(), kPotion));
    // Longer than the 1340 ms fall, so each round completes one potion before the line is read
    // again. From 330 to 400 the line has 70 to go, in steps of at most 6.
    app->advance(1400);
    EXPECT_GE(town().buildingLine(), last);
    EXPECT_LE(town().buildingLine() - last, 6);
    last = town().buildingLine();
  }
  EXPECT_EQ(last, 400);  // 40 draws of 0..6 reach the top long before
  leaveAndComeBack();
  EXPECT_EQ(town().buildingLine(), 400);
  EXPECT_EQ(buildingCount(), 0);  // an empty town again
}

class Plunger : public MagicFixture {
 protected:
  // Spawns a plunger, taps it and waits out the 1340 ms fall, so the caller gets it just landed.
  // The pointer is good only until the plunger has flown off, which removes it.
  engine::Sprite* landPlunger() {
    spawnVisitor(town(), VisitorKind::plunger);
    engine::Sprite* plunger = newestAs(town().front(), kPlunger);
    tapOn(*plunger);
    app->advance(1340);
    return plunger;
  }
};

// Its handle stays on the picture as it bobs, on the widest screen too (no room above).
TEST(FlyingPlunger, StaysWholeOnEveryScreen) {
  for (const engine::Size area : {engine::Size{720, 540}, engine::Size{1056, 480}}) {
    SCOPED_TRACE(area.width);
    // The screen's size is given when the app is built, so each size gets an app of its own
    // instead of the fixture's.
    testing::TestAppOptions options;
    options.startScene = "magic";
    options.safeArea = area;
    testing::TestApp app(options);
    app.advance(0);
    Town& town = dynamic_cast<MagicScene*>(app.engine().scenes.current())->town();
    spawnVisitor(town, VisitorKind::plunger);
    const auto* plunger = engine::testing::findByImage(town.front(), kPlunger).back();
    // The check comes before the advance, so the spawn position counts too: 22 looks, 100 ms
    // apart.
    for (int t = 0; t < 2200; t += 100) {
      EXPECT_GE(plunger->contentBounds().yMin, app.ctx().absolute_y0);
      app.advance(100);
    }
  }
}

TEST_F(Plunger, FallsToTheBuildingLineAndLandsSilently) {
  engine::Sprite* plunger = landPlunger();
  EXPECT_EQ(startedAnyOf("assets/audio/magic/chupon", 2), 1);
  EXPECT_EQ(plunger->y, town().buildingLine() + 15);
  EXPECT_EQ(plunger->sequence(), "in");
  EXPECT_TRUE(plunger->isPlaying());  // its landing; `pop` is registered by nobody
  // Wings come in pairs and other visitors may still be flying, so an even count shows that the
  // plunger has not kept a single wing.
  EXPECT_EQ(count(town().front(), "assets/sprites/wing_sprite.png") % 2, 0);
}

TEST_F(Plunger, TheFourthFloorTapAndEveryLaterOneLeaveAProp) {
  engine::Sprite* plunger = landPlunger();
  const double line = town().buildingLine();
  engine::DisplayObject* arrow = newest(town().front(), "assets/img/flecha.png");
  ASSERT_NE(arrow, nullptr) << "an arrow asks for the floor taps";
  // Y grows downwards, so the arrow's lower edge lies above the plunger's top.
  EXPECT_LT(arrow->contentBounds().yMax, plunger->contentBounds().yMin);
  EXPECT_NEAR(centreOf(*arrow).x, plunger->x, 1);
  for (int tap = 1; tap <= 3; ++tap) {
    tapOn(*plunger);
    EXPECT_EQ(plunger->sequence(), "out");
    EXPECT_EQ(startedAnyOf("assets/audio/magic/chupon_suelo", 2), tap);
    app->advance(400);
  }
  EXPECT_EQ(propCount(), 0);
  EXPECT_EQ(plunger->parent(), &town().front());
  // The fourth tap does three things at once: it leaves the first prop, moves the plunger from the
  // front group to the buildings, and takes the arrow away.
  tapOn(*plunger);
  EXPECT_EQ(propCount(), 1);
  EXPECT_EQ(plunger->parent(), &town().buildings());
  EXPECT_EQ(newest(town().front(), "assets/img/flecha.png"), nullptr) << "its work is done";
  app->advance(30);
  tapOn(*plunger);  // still under the finger as it shoots off: another prop
  EXPECT_EQ(propCount(), 2);
  EXPECT_EQ(town().buildingLine(), line);  // props do not move the line
  // The weak reference turns null when the plunger is destroyed. The raw pointer may be read only
  // before the last millisecond, which is why x is checked at 2399 ms. The 2400 ms run from the
  // fifth tap, not from the fourth one 30 ms earlier.
  engine::Ref<engine::DisplayObject> flying = plunger->ref();
  app->advance(2399);
  EXPECT_GT(std::abs(plunger->x - 360), 700);  // off one side
  app->advance(1);
  EXPECT_EQ(flying.get(), nullptr) << "and gone for good";
}

class LandedCats : public MagicFixture {
 protected:
  // Drops a helicopter cat of `module` (others that come are taken away) and lands it.
  engine::Sprite* landCatOf(int module) {
    // The module of a spawned cat can't be chosen, so cats are drawn until the right one comes. No
    // time passes between tries, so unwanted cats and their helicopters are removed by hand or
    // they would pile up. Null after 200 tries; callers assert on it.
    for (int tries = 0; tries < 200; ++tries) {
      spawnVisitor(town(), VisitorKind::helicopterCat);
      engine::Group& front = town().front();
      auto* cat = dynamic_cast<engine::Sprite*>(front.children().back().get());
      auto* helicopter = front.child(front.numChildren() - 2);
      if (cat->sheet().image != "assets/sprites/cat" + std::to_string(module) + "_sprite.png") {
        cat->removeSelf();
        helicopter->removeSelf();
        continue;
      }
      tapOn(*cat);
      app->advance(1340);
      return cat;
    }
    return nullptr;
  }
  // The note must be one that bankSemitone knows, as its result is dereferenced directly.
  static std::string noteFile(const std::string& note) {
    return "assets/audio/purrbox/" + bankFileName(*bankSemitone(note));
  }
};

TEST_F(LandedCats, EachCatSingsTheNoteOfItsModuleEveryTime) {
  const char* notes[] = {"A4", "G4", "E4", "C4", "A3", "G3", "D3", "D4"};
  for (int module = 1; module <= 8; ++module) {
    SCOPED_TRACE(module);
    engine::Sprite* cat = landCatOf(module);
    ASSERT_NE(cat, nullptr);
    // One landing per module, so the falling sounds started so far equal the module number.
    EXPECT_EQ(startedAnyOf("assets/audio/magic/falling_cat", 2), module);
    EXPECT_EQ(cat->tag, "gato");
    EXPECT_EQ(cat->parent(), &town().buildings());
    EXPECT_EQ(cat->y, town().buildingLine() + 39);
    EXPECT_EQ(town().buildingLine(), TownRun::kFirstLine);  // a landing cat does not move it
    const std::string file = noteFile(notes[module - 1]);
    for (int time = 1; time <= 2; ++time) {
      tapOn(*cat);
      EXPECT_EQ(started(file), time);
      // Long enough for the cat to finish its answer and rest again; a tap before that would be
      // silent.
      app->advance(1400);
    }
    cat->removeSelf();
  }
}

TEST_F(LandedCats, ASittingCatArchesAndAWalkingOneJumpsSilentlyUntilItRestsAgain) {
  std::set<std::string> rests;
  // Whether a cat sits or walks is not in the test's hands, so it lands cats until both rests have
  // been seen, 30 at most.
  for (int n = 0; n < 30 && rests.size() < 2; ++n) {
    engine::Sprite* cat = landCatOf(n % 8 + 1);
    ASSERT_NE(cat, nullptr);
    const std::string rest = cat->sequence();
    ASSERT_TRUE(rest == "sit" || rest == "walk") << rest;
    rests.insert(rest);
    const size_t sounds = app->soundsStarted().size();
    tapOn(*cat);
    const std::string answer = cat->sequence();
    EXPECT_EQ(answer, rest == "sit" ? "back" : "jump2");
    app->advance(100);
    tapOn(*cat);  // during "back" or "jump2": silent, and it goes on
    // One more sound than before for two taps: the first rang and the second added nothing.
    EXPECT_EQ(app->soundsStarted().size(), sounds + 1);
    EXPECT_EQ(cat->sequence(), answer);
    app->advance(1300);
    EXPECT_EQ(cat->sequence(), rest);
    cat->removeSelf();
  }
  EXPECT_EQ(rests.size(), 2u);
}

TEST_F(LandedCats, OneTapOnACrowdRingsOnlyTheFrontmostCat) {
  const char* notes[] = {"A4", "G4", "E4", "C4", "A3"};
  engine::Sprite* front = nullptr;
  for (int module = 1; module <= 5; ++module) {
    // The cats are made and landed directly, without a fall, so that all five share one spot in a
    // known order. The last one inserted, module 5 with A3, is in front.
    auto cat = town().front().insert(makeCat(town(), module));
    cat->x = 360;
    cat->y = town().buildingLine() + 39;
    cat->xScale = cat->yScale = 0.4;
    landCat(town(), *cat, notes[module - 1], 1);
    front = cat.get();
  }
  const size_t before = app->soundsStarted().size();
  tapOn(*front);
  ASSERT_EQ(app->soundsStarted().size(), before + 1);
  EXPECT_EQ(app->soundsStarted().back(), noteFile("A3"));
  // While it arches or jumps, the next tap goes on to the cat behind it.
  app->advance(100);
  tapOn(*front);
  ASSERT_EQ(app->soundsStarted().size(), before + 2);
  EXPECT_EQ(app->soundsStarted().back(), noteFile("C4"));
}

TEST_F(LandedCats, AWalkingCatPacesThereAndBackAndTurnsEvery4500Ms) {
  for (int n = 0; n < 30; ++n) {
    engine::Sprite* cat = landCatOf(n % 8 + 1);
    ASSERT_NE(cat, nullptr);
    if (cat->sequence() != "walk") {
      cat->removeSelf();
      continue;
    }
    app->advance(100);
    // Taken 100 ms into a leg. After 4500 ms the cat is at the same point of the opposite leg, so
    // its facing is mirrored; after 9000 ms both place and facing repeat, with 2 units of slack
    // for x.
    const double x = cat->x, facing = cat->xScale;
    app->advance(4500);
    EXPECT_EQ(cat->xScale, -facing);
    EXPECT_GT(std::abs(cat->x - x), 100);
    app->advance(4500);
    EXPECT_NEAR(cat->x, x, 2);
    EXPECT_EQ(cat->xScale, facing);
    return;
  }
  FAIL() << "no cat walked";
}

}  // namespace
}  // namespace tobbelkin::magic
