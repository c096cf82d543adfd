// The factories: first sequence, place and turn of a new sprite, the shared image sheets,
// and how a few sequences play on the engine's clock.
#include <gtest/gtest.h>

#include "assets/sprites/animations.h"
#include "engine/testing/test_platform.h"

namespace tobbelkin::sprites {
namespace {

// Builds sprites through their factories on a test platform and checks how they start and how they
// play. Each test gets a fresh engine and a library bound to it, and reads the sprites' state
// directly or after moving the clock by hand. To watch playback, a test may first pick a sequence,
// then hands the sprite to play(), which stages and starts it, and advances the platform's engine.
// Sprites given the same `ends` counter add their endings to one total.
class Factories : public ::testing::Test {
 protected:
  // Declared before the library, which is built from this platform's engine; members are destroyed
  // in reverse order, so the engine outlives the library.
  engine::testing::TestPlatform platform;
  SpriteLibrary library{platform.engine};

  // Puts the sprite on the stage, plays it and counts its ends.
  engine::Sprite& play(const SpritePtr& sprite, int* ends) {
    platform.engine.stage().insert(sprite);
    // The listener keeps the pointer itself, so the caller's counter has to live as long as the
    // sprite can still send events. Events of other phases pass uncounted.
    sprite->addSpriteListener([ends](const engine::SpriteEvent& e) {
      if (e.phase == engine::SpriteEvent::Phase::ended) ++*ends;
    });
    sprite->play();
    return *sprite;
  }
};

TEST_F(Factories, NewSpritesStartOnTheirFirstSequenceAtTheCentre) {
  struct Case {
    const char* factory;
    std::function<SpritePtr()> make;
    const char* sequence;
    const char* picture;
  } cases[] = {
      {"crearGato 1", [&] { return crearGato(library, 1); }, "beg", "cat1_sprite"},
      {"crearGato 8", [&] { return crearGato(library, 8); }, "beg", "cat8_sprite"},
      {"crearClick", [&] { return click_sprite_anim::crearClick(library); }, "normal",
       "click_sprite"},
      {"crearRaton", [&] { return mouse_sprite_anim::crearRaton(library); }, "idle",
       "mouse_sprite"},
      {"crearTrampa", [&] { return mouse_sprite_anim::crearTrampa(library); }, "normal",
       "mouse_sprite"},
      {"crearBuho", [&] { return owl_sprite_anim::crearBuho(library); }, "rotate", "owl_sprite"},
      {"crearPajaro", [&] { return bird_sprite_anim::crearPajaro(library); }, "normal",
       "bird_sprite"},
      {"crearMariposa", [&] { return butterfly_orange_anim::crearMariposa(library); }, "vuelo",
       "butterfly_orange"},
      {"crearGesto", [&] { return mouth_sprite_anim::crearGesto(library); }, "ojos-hombre1",
       "mouth_sprite"},
      {"crearSeta (bouncing)", [&] { return mushroom_anim::crearSeta(library); }, "blue",
       "mushroom"},
      {"crearSeta (red)", [&] { return mushroom_red_anim::crearSeta(library); }, "sat",
       "mushroom_red_sprite"},
      {"crearSheep", [&] { return sheep_sprite_anim::crearSheep(library); }, "eating",
       "sheep_sprite"},
      {"crearFuego", [&] { return flame_sprite_anim::crearFuego(library); }, "green",
       "flame_sprite"},
      {"crearHelicoptero", [&] { return helicopter_sprite_anim::crearHelicoptero(library); },
       "normal", "helicopter_sprite"},
      {"crearChupon", [&] { return plunge_sprite_anim::crearChupon(library); }, "in",
       "plunge_sprite"},
      {"crearHumo", [&] { return smoke_sprite_anim::crearHumo(library); }, "normal",
       "smoke_sprite"},
      {"crearChispa", [&] { return spark_sprite_anim::crearChispa(library); }, "normal",
       "spark_sprite"},
      {"crearMago", [&] { return wizard_sprite_anim::crearMago(library); }, "idle",
       "wizard_sprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factory);
    const SpritePtr sprite = c.make();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->sequence(), c.sequence);
    // Counts from 1 within the sequence, not within the sheet: the owl is at frame 1 of "rotate",
    // whose first sheet frame is 51.
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->parent(), nullptr);
    EXPECT_EQ(sprite->x, 360);
    EXPECT_EQ(sprite->y, 240);
    EXPECT_EQ(sprite->rotation, 0);
    EXPECT_EQ(sprite->sheet().image, std::string("assets/sprites/") + c.picture + ".png");
  }
}

TEST_F(Factories, TheJetLiesOnItsSideWhereItIsPut) {
  const SpritePtr jet = jet_sprite_anim::crearJet(library, 100, 50);
  EXPECT_EQ(jet->x, 100);
  EXPECT_EQ(jet->y, 50);
  EXPECT_EQ(jet->rotation, -90);
  EXPECT_EQ(jet->sequence(), "normal");
  // The size stays that of the unturned frame, although the rotation lays the jet on its side.
  EXPECT_EQ(jet->size().width, 273);
  EXPECT_EQ(jet->size().height, 768);
}

// A pair of wings `spacing` apart, the right one facing the other way; both flap in step.
TEST_F(Factories, WingsComeInMirroredPairs) {
  // The arguments after the library are the spacing, the scale, the middle of the pair and its y.
  // Half of 70 on either side of 200 gives 165 and 235; the scale of 0.5 does not shrink that
  // distance.
  const auto [left, right] = wing_sprite_anim::crearAlas(library, 70, 0.5, 200, 90);
  EXPECT_EQ(left->x, 165);
  EXPECT_EQ(right->x, 235);
  EXPECT_EQ(left->y, 90);
  EXPECT_EQ(right->y, 90);
  EXPECT_EQ(left->xScale, 0.5);
  EXPECT_EQ(left->yScale, 0.5);
  EXPECT_EQ(right->xScale, -0.5);
  EXPECT_EQ(right->yScale, 0.5);
  EXPECT_EQ(left->sheetPtr(), right->sheetPtr());
  int ends = 0;
  for (const auto& wing : {left, right}) {
    EXPECT_EQ(wing->sequence(), "normal");
    EXPECT_FALSE(wing->isPlaying());
    EXPECT_EQ(wing->parent(), nullptr);
    play(wing, &ends);
  }
  // Twelve steps of 71 ms reach 852 ms of the 860 ms pass, so the pair is compared in each of its
  // six frames.
  for (int step = 0; step < 12; ++step) {
    platform.engine.advance(71);
    EXPECT_EQ(left->sheetFrame(), right->sheetFrame());
  }
  EXPECT_EQ(ends, 0);
}

// A flame shows green until a colour is chosen by name.
TEST_F(Factories, AFlameTakesItsColourByName) {
  const SpritePtr flame = flame_sprite_anim::crearFuego(library);
  EXPECT_EQ(flame->sheetFrame(), 1);
  // Choosing a sequence shows its first frame at once, without play().
  ASSERT_TRUE(flame->setSequence("yellow"));
  EXPECT_EQ(flame->sheetFrame(), 9);
  ASSERT_TRUE(flame->setSequence("purple"));
  EXPECT_EQ(flame->sheetFrame(), 5);
}

TEST_F(Factories, SpritesOfOneKindShareOneImageSheet) {
  EXPECT_EQ(crearGato(library, 3)->sheetPtr(), crearGato(library, 3)->sheetPtr());
  EXPECT_NE(crearGato(library, 3)->sheetPtr(), crearGato(library, 4)->sheetPtr());
  EXPECT_EQ(mouse_sprite_anim::crearRaton(library)->sheetPtr(),
            mouse_sprite_anim::crearTrampa(library)->sheetPtr());
  // Another engine (another app in the same process) has sheets of its own.
  engine::testing::TestPlatform other;
  SpriteLibrary otherLibrary(other.engine);
  EXPECT_NE(crearGato(otherLibrary, 3)->sheetPtr(), crearGato(library, 3)->sheetPtr());
}

// A cat stands on the bottom of its frame: scenes place it by the frame's height.
TEST_F(Factories, CatsShareOneFrameSize) {
  for (int v = 1; v <= 8; ++v) {
    const SpritePtr cat = crearGato(library, v);
    EXPECT_EQ(cat->size().width, 256);
    EXPECT_EQ(cat->size().height, 256);
  }
}

TEST_F(Factories, FiniteSequencesEndOnceOnTime) {
  struct Case {
    const char* what;
    std::function<SpritePtr()> make;
    const char* sequence;
    // One pass times the loop count: three passes of 900 ms make 2700 for "flap-2", seven of 440
    // ms make 3080 for "normal-7".
    int endsAt;  // ms after play
    // A sheet frame, not a place in the sequence: "out" plays 2, 1, 3 and stops on 3.
    int lastFrame;
  } cases[] = {
      {"owl flap-2: three passes", [&] { return owl_sprite_anim::crearBuho(library); }, "flap-2",
       2700, 10},
      {"owl rotate", [&] { return owl_sprite_anim::crearBuho(library); }, "rotate", 1000, 60},
      {"mushroom bounce", [&] { return mushroom_anim::crearSeta(library); }, "pink", 540, 5},
      {"red mushroom sat", [&] { return mushroom_red_anim::crearSeta(library); }, "sat", 600, 1},
      {"click burst", [&] { return click_sprite_anim::crearClick(library); }, "normal", 940, 14},
      {"cat beg", [&] { return crearGato(library, 2); }, "beg", 2050, 16},
      {"spark normal-1", [&] { return spark_sprite_anim::crearChispa(library); }, "normal-1", 440,
       4},
      {"spark normal-7", [&] { return spark_sprite_anim::crearChispa(library); }, "normal-7", 3080,
       4},
      {"plunger out: 2, 1, 3", [&] { return plunge_sprite_anim::crearChupon(library); }, "out", 300,
       3},
      {"plunger in", [&] { return plunge_sprite_anim::crearChupon(library); }, "in", 200, 2},
  };
  // A 30 fps tick lasts 33.3 ms; rounding up to 34 makes the margin cover a whole tick.
  constexpr int kTick = 34;  // sprites step on the 30 fps frame tick
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int ends = 0;
    const SpritePtr sprite = c.make();
    ASSERT_TRUE(sprite->setSequence(c.sequence));
    play(sprite, &ends);
    // An ending can show up to a tick late, so it is looked for in a window: the 940 ms click
    // burst must be unfinished at 906 ms and finished at 974.
    platform.engine.advance(c.endsAt - kTick);
    EXPECT_EQ(ends, 0);
    platform.engine.advance(2 * kTick);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sprite->sheetFrame(), c.lastFrame);
    platform.engine.advance(5000);
    EXPECT_EQ(ends, 1);
    // Clears the stage for the next case and drops a sprite whose listener points at this pass's
    // `ends`.
    sprite->removeSelf();
  }
}

TEST_F(Factories, EndlessSequencesNeverEnd) {
  int ends = 0;
  const SpritePtr mushroom = mushroom_red_anim::crearSeta(library);
  mushroom->setSequence("walk");
  play(mushroom, &ends);
  const SpritePtr cat = crearGato(library, 5);
  cat->setSequence("clean-infinite");
  play(cat, &ends);
  // A minute holds 50 passes of "walk" at 1200 ms and six full ones of "clean-infinite" at 9850
  // ms, so an end reported at a loop boundary would be counted.
  platform.engine.advance(60000);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(mushroom->isPlaying());
}

// "clean-infinite" steps every 9850 / 57 ms: its cleaning frames run a little faster
// than those of "clean" (192.5 ms each).
TEST_F(Factories, CleanInfiniteStepsFasterThanClean) {
  int ends = 0;
  const SpritePtr fast = crearGato(library, 1);
  fast->setSequence("clean-infinite");
  play(fast, &ends);
  const SpritePtr slow = crearGato(library, 1);
  slow->setSequence("clean");
  play(slow, &ends);
  platform.engine.advance(1800);  // 10.4 steps of the one, 9.35 of the other
  // Whole steps done plus one, as frames count from 1: ten steps of 172.8 ms are complete for this
  // cat, nine of 192.5 ms for the other.
  EXPECT_EQ(fast->frame(), 11);
  EXPECT_EQ(slow->frame(), 10);
}

// The sheep shows frame 34 for two steps at the top of its jump, 150 ms each.
TEST_F(Factories, TheSheepHangsAtTheTopOfItsJump) {
  int ends = 0;
  const SpritePtr sheep = sheep_sprite_anim::crearSheep(library);
  sheep->setSequence("jump");
  play(sheep, &ends);
  // The 1200 ms jump has eight frames, listed as 31, 32, 33, 34, 34, 35, 32, 31. At 470 ms the
  // fourth is showing.
  platform.engine.advance(470);  // step 3: 450..600
  EXPECT_EQ(sheep->sheetFrame(), 34);
  platform.engine.advance(100);
  EXPECT_EQ(sheep->sheetFrame(), 34);
  platform.engine.advance(100);  // step 5: 600..750
  EXPECT_EQ(sheep->sheetFrame(), 34);
  // At 790 ms the sixth frame, 750 to 900 ms, has replaced the second 34.
  platform.engine.advance(120);
  EXPECT_EQ(sheep->sheetFrame(), 35);
}

TEST_F(Factories, AMirroredCatPlaysTheSameFrames) {
  int ends = 0;
  const SpritePtr left = crearGato(library, 7), right = crearGato(library, 7);
  right->xScale = -0.45;
  for (const auto& cat : {left, right}) {
    cat->setSequence("walk");
    play(cat, &ends);
  }
  // Twenty steps of 61 ms come to 1220 ms, just past one 1200 ms pass, so the comparison runs
  // through the walk's eight frames and up to its repeat.
  for (int step = 0; step < 20; ++step) {
    platform.engine.advance(61);
    EXPECT_EQ(left->sheetFrame(), right->sheetFrame());
  }
}

}  // namespace
}  // namespace tobbelkin::sprites
