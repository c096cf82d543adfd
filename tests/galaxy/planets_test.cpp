// The five planets and their answers to a tap; the tap bumps the planet and goes on to a
// planet beneath.
#include <algorithm>
#include <cmath>
#include <set>

#include "music/bank_files.h"
#include "music/notation.h"
#include "music/song_book.h"
#include "tests/galaxy/galaxy_fixture.h"

namespace tobbelkin::galaxy {
namespace {

class PlanetsTest : public GalaxyFixture {
 protected:
  void SetUp() override {
    enter();
    app->advance(2500);
    clearSky();
    clearSounds();
  }
  engine::Group& stage() { return app->engine().stage(); }
  std::vector<std::string> meows() const {
    std::vector<std::string> files;
    for (const std::string& p : app->soundsStarted())
      if (p.rfind(kPurrboxBankFolder, 0) == 0) files.push_back(p.substr(kPurrboxBankFolder.size()));
    return files;
  }
  // Whether the meows are the first 13 notes of a song of the book, less those the bank
  // has no sample for (they sound nothing and the tune goes on).
  static bool isTheStartOfASong(const std::vector<std::string>& files) {
    for (const Song& song : pianosongs()) {
      std::vector<std::string> expected;
      const auto notes = arrayNotas(song.notes);
      for (size_t k = 0; k < notes.size() && k < 13; ++k)
        if (auto semitone = bankSemitone(notes[k])) expected.push_back(bankFileName(*semitone));
      if (expected == files) return true;
    }
    return false;
  }
};

TEST_F(PlanetsTest, EveryKindAnswersATapWithItsOwnSoundAndDeed) {
  struct Case {
    int kind;
    const char* sound;  // "" for none of its own
  };
  const Case cases[] = {{2, "assets/audio/galaxy/stop.mp3"},
                        {3, "assets/audio/galaxy/crecer.mp3"},
                        {4, "assets/audio/magic/grande.mp3"},
                        {5, "assets/audio/galaxy/meteoritos.mp3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    enter();
    app->advance(2500);
    clearSky();
    clearSounds();
    engine::DisplayObject& planet = planetAt(360, 240, c.kind);
    EXPECT_EQ(planet.name, "planet" + std::to_string(c.kind));
    tapOn(planet);
    EXPECT_EQ(started(c.sound), 1);
  }
}

TEST_F(PlanetsTest, TheCatPlanetSendsACatOnAJetAcrossTheSkyToAThirteenNoteTune) {
  tapOn(planetAt(360, 240, 1));
  ASSERT_EQ(flying("jet_sprite").size(), 1u);
  ASSERT_EQ(flying("cat").size(), 1u);
  auto* jet = static_cast<engine::Sprite*>(flying("jet_sprite")[0]);
  auto* cat = static_cast<engine::Sprite*>(flying("cat")[0]);
  EXPECT_EQ(jet->sequence(), "normal");
  EXPECT_EQ(cat->sequence(), "sit");
  const engine::Point jetAt = jet->localToContent({0, 0}), catAt = cat->localToContent({0, 0});
  EXPECT_DOUBLE_EQ(jetAt.x, ctx().absolute_x1 + 300);
  EXPECT_NEAR(catAt.x, jetAt.x - 52, 1e-9);
  EXPECT_NEAR(catAt.y, jetAt.y - 56, 1e-9);
  EXPECT_DOUBLE_EQ(jet->rotation, -90);
  // In front of the interface, and not moving with the sky.
  const engine::DisplayObject& flyer = *engine::testing::findByName(stage(), "jet_cat").at(0);
  EXPECT_EQ(flyer.parent(), &stage());
  EXPECT_GT(stage().indexOf(flyer), stage().indexOf(*ctx().interfaz_group));
  EXPECT_TRUE(meows().empty());
  app->advance(1);
  EXPECT_EQ(meows().size(), 1u);  // 1 ms after the tap, then one every 340 ms
  app->advance(340 * 12);
  EXPECT_TRUE(isTheStartOfASong(meows()));
  EXPECT_LT(jet->localToContent({0, 0}).x, ctx().absolute_x1 + 300 - 1200);  // flying left
  app->advance(5610 - 340 * 12 - 1);
  EXPECT_TRUE(flying("jet_sprite").empty());
  EXPECT_TRUE(flying("cat").empty());
}

TEST_F(PlanetsTest, TheJetCatAnswersATouchWithAMeowAndALoopTheLoop) {
  tapOn(planetAt(360, 240, 1));
  app->advance(2500);  // over the middle of the sky
  auto* cat = flying("cat").at(0);
  const engine::Point at = centre(*cat);
  starAt(at.x, at.y);  // seen behind the cat
  app->advance(30);
  clearSounds();
  const engine::Point now = centre(*cat);
  app->tap(now.x, now.y);
  EXPECT_EQ(chimes(), 0);  // the touch is the jet cat's
  const auto heard = meows();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), bankFileName(*bankSemitone("G4"))), 1);
  engine::DisplayObject& body = *cat->parent();
  app->advance(500);
  EXPECT_NEAR(std::fmod(body.rotation + 360, 360), 180, 30);  // upside down at the top
  app->advance(600);
  EXPECT_DOUBLE_EQ(body.rotation, 0);  // and on its way again
}

TEST_F(PlanetsTest, TheTunePlaysOnAfterTheSceneIsLeft) {
  tapOn(planetAt(360, 240, 1));
  app->advance(1000);
  const size_t before = meows().size();
  leaveToMenu();
  app->advance(4000);
  EXPECT_LT(before, meows().size());
  EXPECT_TRUE(isTheStartOfASong(meows()));
  EXPECT_TRUE(flying("jet_sprite").empty());  // the jet cat does not fly on
}

TEST_F(PlanetsTest, TheRingedPlanetStopsTheSkyAndStartsItAgain) {
  engine::DisplayObject& planet = planetAt(360, 240, 2);
  engine::DisplayObject& star = starAt(200, 200);
  app->advance(1400);
  const double before = layer().x;
  tapOn(planet);
  EXPECT_EQ(visit().speed(), 0);
  EXPECT_TRUE(app->engine().timers.isPaused(visit().spawner));
  app->advance(250);
  EXPECT_LT(star.alpha, 0.6);  // every star blinks
  // The sky coasts to a halt, far enough to be seen, and then holds still.
  app->advance(1250);
  const double halted = layer().x;
  EXPECT_LT(halted, before - 25);
  EXPECT_DOUBLE_EQ(star.alpha, 1);
  app->advance(3000);
  EXPECT_DOUBLE_EQ(layer().x, halted);
  tapOn(planet);
  EXPECT_EQ(visit().speed(), kNormalSpeed);
  EXPECT_FALSE(app->engine().timers.isPaused(visit().spawner));
  EXPECT_EQ(started("assets/audio/galaxy/play.mp3"), 1);
  app->advance(1500);
  EXPECT_LT(layer().x, halted - 25);  // and surges off again
}

TEST_F(PlanetsTest, TheRingsSpreadBoldAndSlowlyOffTheScreenAndLeave) {
  engine::DisplayObject& planet = planetAt(360, 240, 2);
  tapOn(planet);
  const auto rings = tagged("ring");
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_GT(layer().indexOf(planet), layer().indexOf(*rings[1]));
  auto& first = static_cast<engine::Circle&>(*rings[0]);
  auto ref = first.ref();
  // A second on, a ring of some 120 units across, drawn at least 2 units thick.
  app->advance(1000);
  const double radius = first.width() / 2 * first.xScale;
  EXPECT_GT(radius, 90);
  EXPECT_LT(radius, 150);
  EXPECT_GE(first.strokeWidth() * first.xScale, 2);
  // Still on the screen three seconds on; gone once beyond its corners, before 18 s.
  app->advance(2000);
  EXPECT_TRUE(ref);
  app->advance(6000);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(tagged("ring").empty());
}

TEST_F(PlanetsTest, AStoppedSkyHoldsItsTwinkleUntilItMovesAgain) {
  engine::DisplayObject& planet = planetAt(360, 240, 2);
  auto dots = engine::testing::findAll(*visit().bg_group, [](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Circle;
  });
  ASSERT_FALSE(dots.empty());
  auto alphas = [&] {
    std::vector<double> a;
    for (auto* d : dots) a.push_back(d->alpha);
    return a;
  };
  tapOn(planet);
  const auto held = alphas();
  app->advance(3000);
  EXPECT_EQ(alphas(), held);
  tapOn(planet);
  app->advance(1000);
  EXPECT_NE(alphas(), held);
}

TEST_F(PlanetsTest, StoppingKeepsEveryLineAndStartingFadesThemAll) {
  engine::DisplayObject& planet = planetAt(600, 120, 2);
  engine::DisplayObject& a = starAt(200, 200);
  engine::DisplayObject& b = starAt(320, 260);
  engine::DisplayObject& c = starAt(440, 200);
  app->advance(1400);
  touch(engine::Phase::began, a);
  touch(engine::Phase::moved, b);  // drawn while moving: fading from 9600 ms
  tapOn(planet);                   // stop
  touch(engine::Phase::moved, c);  // drawn while stopped
  touch(engine::Phase::ended, c);
  app->advance(30000);
  EXPECT_EQ(lines().size(), 1u);  // only the one drawn while stopped stays
  touch(engine::Phase::began, a);
  touch(engine::Phase::moved, b);  // another while stopped
  EXPECT_EQ(lines().size(), 2u);
  tapOn(planet);  // start: every line fades within about 1.4 s
  app->advance(1300);
  EXPECT_EQ(lines().size(), 2u);
  app->advance(200);
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlanetsTest, TheStarryPlanetGrowsAndShrinksEveryStarBusyOnesToo) {
  engine::DisplayObject& planet = planetAt(600, 120, 3);
  engine::DisplayObject& a = starAt(200, 200);
  engine::DisplayObject& b = starAt(320, 260);
  app->advance(1400);
  touch(engine::Phase::began, a);  // a is busy
  tapOn(planet);
  app->advance(500);
  EXPECT_DOUBLE_EQ(a.xScale, 0.4);
  EXPECT_DOUBLE_EQ(b.xScale, 0.4);
  EXPECT_DOUBLE_EQ(starAt(100, 100).xScale, 0.4);  // new stars come big
  tapOn(planet);
  app->advance(500);
  EXPECT_DOUBLE_EQ(a.xScale, 0.2);
  EXPECT_EQ(started("assets/audio/galaxy/decrecer.mp3"), 1);
}

TEST_F(PlanetsTest, TheSunnyPlanetsNewStarAppearsOnItAndFliesToItsPlace) {
  engine::DisplayObject& planet = planetAt(600, 120, 4);
  tapOn(planet);
  ASSERT_EQ(stars().size(), 1u);
  engine::DisplayObject& star = *stars()[0];
  const engine::Point born = centre(star), from = centre(planet);
  EXPECT_NEAR(born.x, from.x, 1);
  EXPECT_NEAR(born.y, from.y, 1);
  app->advance(1000);
  const engine::Point p = centre(star);
  EXPECT_GT(std::hypot(p.x - born.x, p.y - born.y), 1);  // flown off (or home already)
  EXPECT_GE(p.x, ctx().absolute_x0 - 1);
  EXPECT_LE(p.x, ctx().absolute_x1 + 1);
  EXPECT_GE(p.y, 30 - 1);
}

TEST_F(PlanetsTest, TheRockyPlanetRainsFortyTwoMeteorsThatFadeAway) {
  tapOn(planetAt(360, 240, 5));
  auto meteors = [&] {
    return engine::testing::findByImage(*visit().bg_group, "assets/img/planets/meteor.png");
  };
  ASSERT_EQ(meteors().size(), 42u);
  for (auto* m : meteors()) EXPECT_DOUBLE_EQ(m->rotation, -45);
  app->advance(4400);
  EXPECT_TRUE(meteors().empty());
}

TEST_F(PlanetsTest, ATapBumpsThePlanetBackToItsOwnSizeAndIsItsAlone) {
  planetAt(360, 240, 4);  // beneath
  engine::DisplayObject& over = planetAt(362, 240, 5);
  const double size = over.xScale;
  tapOn(over);
  app->advance(100);
  tapOn(over);  // a bump on a bump
  EXPECT_EQ(started("assets/audio/galaxy/meteoritos.mp3"), 2);
  EXPECT_EQ(started("assets/audio/magic/grande.mp3"), 0);  // the one beneath is still
  app->advance(400);
  EXPECT_DOUBLE_EQ(over.xScale, size);
}

TEST_F(PlanetsTest, ATouchOnAPlanetDoesNotChimeAStarBehindIt) {
  engine::DisplayObject& star = starAt(360, 240);
  engine::DisplayObject& planet = planetAt(360, 240, 4);
  app->advance(1400);
  tapOn(planet);
  EXPECT_EQ(chimes(), 0);
  EXPECT_EQ(started("assets/audio/magic/grande.mp3"), 1);
  planet.toBack();  // now the star is in front: its tap is its own too
  clearSounds();
  tapOn(star);
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(started("assets/audio/magic/grande.mp3"), 0);
}

TEST_F(PlanetsTest, PlanetsIgnoreTapsWhileADialogHoldsTheLock) {
  engine::DisplayObject& planet = planetAt(360, 240, 4);
  const double size = planet.xScale;
  ctx().game.pause = true;
  tapOn(planet);
  app->advance(100);
  EXPECT_TRUE(app->soundsStarted().empty());
  EXPECT_DOUBLE_EQ(planet.xScale, size);
}

TEST_F(PlanetsTest, PlanetsAreOfTheFiveKindsAndSizesFromATenthToThreeFifths) {
  std::set<std::string> names;
  for (int i = 0; i < 60; ++i) {
    engine::DisplayObject& p = *scene().planets().makePlanet(360, 240);
    names.insert(p.name);
    EXPECT_GE(p.xScale, 0.2);
    EXPECT_LE(p.xScale, 0.6);
  }
  EXPECT_EQ(names, (std::set<std::string>{"planet1", "planet2", "planet3", "planet4", "planet5"}));
}

}  // namespace
}  // namespace tobbelkin::galaxy
