// Star paths: a touched star spins and chimes, sliding on to the next star joins them with
// a line, and every finger shares the one selected star.
#include "tests/galaxy/galaxy_fixture.h"

namespace tobbelkin::galaxy {
namespace {

using engine::Phase;

class StarPathsTest : public GalaxyFixture {
 protected:
  void SetUp() override {
    enter();
    app->advance(2500);  // the alert is gone
    clearSky();
    a = &starAt(200, 200);
    b = &starAt(320, 260);
    c = &starAt(440, 200);
    app->advance(1400);  // their entrance spins are over
    clearSounds();
  }
  void slide(std::initializer_list<engine::DisplayObject*> path, int finger = 1) {
    touch(Phase::began, **path.begin(), finger);
    for (auto* star : path) touch(Phase::moved, *star, finger);
  }
  engine::DisplayObject *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(StarPathsTest, SlidingOverThreeStarsDrawsTwoLinesAndThreeChimes) {
  slide({a, b, c});
  touch(Phase::ended, *c);
  EXPECT_EQ(chimes(), 3);
  ASSERT_EQ(lines().size(), 2u);
  // Each line runs from one star's centre to the next; the stars lie in front of it.
  const auto* first = static_cast<engine::Line*>(lines()[0]);
  EXPECT_DOUBLE_EQ(first->x, a->x);
  EXPECT_DOUBLE_EQ(first->y, a->y);
  EXPECT_DOUBLE_EQ(first->x + first->points().back().x, b->x);
  EXPECT_GT(layer().indexOf(*b), layer().indexOf(*first));
  EXPECT_GE(first->strokeWidth(), 8);  // bold enough to read as the child's drawing
}

TEST_F(StarPathsTest, AStarStillSpinningNeitherChimesNorJoins) {
  slide({a, b});
  touch(Phase::moved, *a);  // back onto a, 0 ms after it chimed
  EXPECT_EQ(chimes(), 2);
  EXPECT_EQ(lines().size(), 1u);
  app->advance(1400);  // a's spin is over: it joins and chimes again
  touch(Phase::moved, *a);
  EXPECT_EQ(chimes(), 3);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(StarPathsTest, AFingerHeldPastTheSpinChimesTheStarAgainWithoutALineToItself) {
  touch(Phase::began, *a);
  app->advance(1400);
  touch(Phase::moved, *a);
  EXPECT_EQ(chimes(), 2);
  EXPECT_TRUE(lines().empty());
}

TEST_F(StarPathsTest, TheSelectedStarSurvivesATouchThatEndsOnEmptySky) {
  touch(Phase::began, *a);
  app->touch(Phase::moved, 1, 600, 420);
  app->touch(Phase::ended, 1, 600, 420);
  EXPECT_EQ(scene().stars().selected().get(), a);
  // A new touch from empty sky onto b draws a line from a.
  app->touch(Phase::began, 1, 600, 420);
  touch(Phase::moved, *b);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_DOUBLE_EQ(lines()[0]->x, a->x);
}

TEST_F(StarPathsTest, ATouchEndingOnAStarLeavesItSelectedOnlyIfItWasNotSpinning) {
  touch(Phase::began, *a);
  touch(Phase::ended, *a);  // still spinning: the end unselects it
  EXPECT_EQ(scene().stars().selected().get(), nullptr);
  touch(Phase::began, *b);
  app->advance(1400);
  touch(Phase::ended, *b);  // lifted after the spin: it chimes once more
  EXPECT_EQ(chimes(), 3);
  EXPECT_EQ(scene().stars().selected().get(), b);
}

TEST_F(StarPathsTest, TwoFingersShareOneSelectedStar) {
  touch(Phase::began, *a, 1);
  touch(Phase::began, *b, 2);  // b is now the selected star
  touch(Phase::moved, *c, 1);  // finger 1 slides onto c: the line joins b to c
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_DOUBLE_EQ(lines()[0]->x, b->x);
  EXPECT_EQ(chimes(), 3);
}

TEST_F(StarPathsTest, OneStarAnswersATouchTheFrontOneWhereItsPointsAre) {
  const struct {
    engine::DisplayObject* beneath;
    engine::Point front;   // the star in front, from the centre of the one beneath
    engine::Point finger;  // the touch, from the same centre
    bool frontAnswers;
  } cases[] = {
      {a, {4, 0}, {4, 0}, true},       // on both stars: the front one
      {b, {40, 40}, {16, 16}, false},  // in a corner of the front one's picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frontAnswers ? "on both" : "in a corner");
    const engine::Point first = centre(*c.beneath);
    engine::DisplayObject& front = starAt(first.x + c.front.x, first.y + c.front.y);
    app->advance(1400);
    front.rotation = c.beneath->rotation = 0;     // the corners where the picture has them
    const engine::Point at = centre(*c.beneath);  // both drifted
    clearSounds();
    app->touch(Phase::began, 1, at.x + c.finger.x, at.y + c.finger.y);
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(scene().stars().selected().get(), c.frontAnswers ? &front : c.beneath);
    app->touch(Phase::ended, 1, at.x + c.finger.x, at.y + c.finger.y);
  }
}

TEST_F(StarPathsTest, NothingAnswersWhileADialogHoldsTheLock) {
  ctx().game.pause = true;
  slide({a, b});
  EXPECT_EQ(chimes(), 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(StarPathsTest, LinesFadeWhileTheSkyMovesAndAreThenRemoved) {
  slide({a, b});
  app->advance(9500);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_DOUBLE_EQ(lines()[0]->alpha, 1);
  app->advance(3000);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_LT(lines()[0]->alpha, 1);
  app->advance(3600);
  EXPECT_TRUE(lines().empty());
}

TEST_F(StarPathsTest, NewStarsAppearWhereTheScreenSaysThoughTheLayerHasMoved) {
  app->advance(6000);
  ASSERT_LT(layer().x, 0);
  engine::DisplayObject& star = starAt(300, 150);
  EXPECT_NEAR(centre(star).x, 300, 1);
}

}  // namespace
}  // namespace tobbelkin::galaxy
