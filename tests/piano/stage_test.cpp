// The stage's creatures: the mushrooms, the sheep, the bird and the butterfly.
#include <algorithm>
#include <cmath>

#include "engine/testing/find.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

class StageLife : public PianoFixture {
 protected:
  void SetUp() override { enter("pentagrama"); }
  Stage& stage() { return scene().stage(); }
  void tapOn(engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    app->tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }
};

TEST_F(StageLife, TheHornMushroomCyclesItsColoursWithAHornAndOneBounce) {
  engine::Sprite& seta = *stage().hornMushroom();
  seta.x = 300;  // brought on screen, over the wall
  std::vector<std::string> colours;
  for (int i = 0; i < 4; ++i) {
    tapOn(seta);
    colours.push_back(seta.sequence());
    EXPECT_TRUE(seta.isPlaying());
    app->advance(600);
    EXPECT_FALSE(seta.isPlaying());  // one bounce
  }
  EXPECT_EQ(colours, (std::vector<std::string>{"pink", "red", "blue", "purple"}));
  EXPECT_EQ(started("assets/audio/fx/horn.mp3"), 4);
}

TEST_F(StageLife, TheWalkingMushroomSitsThenStandsAndWalksOnFromWhereItSat) {
  engine::Sprite& seta = *stage().walkingMushroom();
  while (seta.x < 200) app->advance(500);  // it walks in from off the left edge
  tapOn(seta);
  EXPECT_EQ(seta.sequence(), "sat");
  EXPECT_EQ(started("assets/audio/fx/mushroom_down.mp3"), 1);
  const double satAt = seta.x;
  app->advance(3000);
  EXPECT_DOUBLE_EQ(seta.x, satAt);  // its walk is paused
  tapOn(seta);
  EXPECT_EQ(seta.sequence(), "explore");
  EXPECT_EQ(started("assets/audio/fx/mushroom_up.mp3"), 1);
  tapOn(seta);  // ignored while it gets up
  EXPECT_EQ(seta.sequence(), "explore");
  EXPECT_EQ(
      started("assets/audio/fx/mushroom_up.mp3") + started("assets/audio/fx/mushroom_down.mp3"), 2);
  app->advance(2300);
  EXPECT_EQ(seta.sequence(), "standing");
  app->advance(1200);
  EXPECT_EQ(seta.sequence(), "walk");
  app->advance(1000);
  EXPECT_GT(seta.x, satAt);
}

TEST_F(StageLife, TheSheepComesToGrazeAndIgnoresTapsDuringItsMeal) {
  engine::Sprite& sheep = *stage().sheep();
  const double start = sheep.x;
  app->advance(59900);
  EXPECT_DOUBLE_EQ(sheep.x, start);  // not before a minute
  int waited = 59900;
  while (sheep.sequence() == "walk" && waited < 330000) {
    app->advance(100);
    waited += 100;
  }
  EXPECT_GE(waited, 60000 + 28000);
  EXPECT_LE(waited, 300000 + 28000 + 100);
  EXPECT_DOUBLE_EQ(sheep.x, 360 + 20);
  EXPECT_EQ(sheep.sequence(), "eating_transition2");
  tapOn(sheep);
  EXPECT_EQ(started("assets/audio/fx/sheep_jump.mp3"), 0);
  app->advance(1000 + 5400 + 1000 + 100);
  EXPECT_EQ(sheep.sequence(), "walk");
  app->advance(28100);
  EXPECT_DOUBLE_EQ(sheep.x, area.left - 200);
}

TEST_F(StageLife, TappingTheWalkingSheepMakesItJumpOnTheWay) {
  engine::Sprite& sheep = *stage().sheep();
  sheep.x = 500;
  tapOn(sheep);
  EXPECT_EQ(sheep.sequence(), "jump");
  EXPECT_EQ(started("assets/audio/fx/sheep_jump.mp3"), 1);
  app->advance(1300);
  EXPECT_EQ(sheep.sequence(), "walk");
}

TEST_F(StageLife, InFreePlayTheBirdFliesButNeverChirps) {
  engine::Sprite& bird = *stage().bird();
  const double home = bird.x;
  bool crossed = false;
  for (int s = 0; s < 210 && !crossed; ++s) {
    app->advance(1000);
    crossed = bird.x > home;
  }
  EXPECT_TRUE(crossed);
  app->advance(3200);
  EXPECT_DOUBLE_EQ(bird.x, home);
  EXPECT_EQ(started("assets/audio/fx/fx_pajaro.mp3"), 0);
  EXPECT_TRUE(app->logged("volando pajaro"));
}

TEST_F(StageLife, TheButterflyFliesOffOnceAndDoesNotReturn) {
  engine::Sprite& butterfly = *stage().butterfly();
  const double home = butterfly.x;
  app->advance(19000);
  EXPECT_DOUBLE_EQ(butterfly.x, home);
  app->advance(120000);
  EXPECT_LT(butterfly.x, area.left);
  EXPECT_EQ(butterfly.sequence(), "vuelo");
}

TEST_F(StageLife, LeavingTheSceneStopsEveryCreature) {
  app->engine().scenes.gotoScene("cat-menu");
  app->advance(400000);
  EXPECT_EQ(started("assets/audio/fx/fx_pajaro.mp3"), 0);
  EXPECT_EQ(app->scene(), "cat-menu");
}

// Where a sprite's picture is drawn (its trimmed frame), in content units.
engine::Bounds drawnFrame(const engine::Sprite& sprite) {
  const engine::Frame& f = *sprite.currentFrame();
  const engine::Size size = sprite.size();
  const double left = -size.width / 2 + f.sourceX.value_or(0);
  const double top = -size.height / 2 + f.sourceY.value_or(0);
  const double xs = std::abs(sprite.xScale), ys = sprite.yScale;
  const double x0 = sprite.xScale > 0 ? left : -(left + f.width);
  return {sprite.x + xs * x0, sprite.y + ys * top, sprite.x + xs * (x0 + f.width),
          sprite.y + ys * (top + f.height)};
}

// The horn mushroom starts 1000 units left of the sleeping cat: on the widest screen too,
// it drifts in from beyond the edge rather than showing half of itself at once.
TEST_F(StageLife, TheHornMushroomStartsWhollyOffAWideScreen) {
  enter("pentagrama", {1056, 480});
  EXPECT_LT(drawnFrame(*stage().hornMushroom()).xMax, area.left);
}

// The sheep at the cats' size: its feet on the wall's top (not behind the keys), and its
// highest jump below the staff's bottom line.
TEST_F(StageLife, TheSheepStandsOnTheWallAndJumpsBelowTheStaff) {
  engine::Sprite& sheep = *stage().sheep();
  const engine::Sprite& cat = *stage().wanderingCat();
  const auto walls = app->findByImage("assets/img/piano/muro.png");
  ASSERT_EQ(walls.size(), 1u);
  const double wallTop = walls[0]->contentBounds().yMin;
  sheep.x = 300;
  EXPECT_NEAR(drawnFrame(sheep).yMax, wallTop, 8);
  EXPECT_LT(drawnFrame(sheep).height(), 1.1 * drawnFrame(cat).height());
  tapOn(sheep);
  ASSERT_EQ(sheep.sequence(), "jump");
  double highest = 1e9;
  for (int ms = 0; ms < 1000 && sheep.sequence() == "jump"; ms += 33) {
    highest = std::min(highest, drawnFrame(sheep).yMin);
    app->advance(33);
  }
  EXPECT_GT(highest, kStaffLineY[0] + 4);
}

}  // namespace
}  // namespace tobbelkin::piano
