/*
 * Runs the splash on simulated time, from boot to the menu at 11600 ms, and compares the display
 * tree, the sounds and the scene at chosen moments. Objects are looked up once, while their
 * picture or sequence still identifies them, and the same pointers are then read as time advances.
 * The dream counts its own time from 5000 ms, so its end at 6600 is the splash's end. Other cases
 * leave early with the back key or launch with the music off.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/cat-menu/menu_music.h"
#include "scenes/cat-splash/splash_scene.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

// Counts starts since launch, so 1 after a scene change means the tune was not started afresh. The
// local keeps both iterators in one container.
int started(TestApp& app, const std::string& path) {
  auto s = app.soundsStarted();
  return int(std::count(s.begin(), s.end(), path));
}

TEST(Splash, BootGoesToTheSplashThenTheMenuAt11600) {
  TestApp app;
  EXPECT_EQ(app.scene(), "cat-splash");
  EXPECT_EQ(app.engine().backgroundColor, engine::Color::rgb(205, 150, 217));
  app.advance(kSplashMs - 1);
  EXPECT_EQ(app.scene(), "cat-splash");
  app.advance(1);
  EXPECT_EQ(app.scene(), "cat-menu");
  // The splash started the tune and the menu let it play on.
  EXPECT_EQ(started(app, MenuMusic::kPath), 1);
}

TEST(Splash, TheCatDreamsFromFiveSeconds) {
  TestApp app;
  EXPECT_TRUE(app.findByImage("assets/img/piano/dream.png").empty());
  app.advance(kDreamStartMs);
  EXPECT_EQ(app.findByImage("assets/img/piano/dream.png").size(), 3u);
  // The cat picture is already in the tree but not shown, so countShown is needed here;
  // findByImage alone would find it. It appears 1200 ms into the dream.
  EXPECT_EQ(countShown(app, "assets/img/piano/gato.png"), 0);
  app.advance(1200);
  EXPECT_EQ(countShown(app, "assets/img/piano/gato.png"), 1);
}

// Matches the sequence a sprite has now, so call it before the timeline moves on: at 1500 ms the
// butterfly leaves "idle" and this lookup would miss it. The kind is tested first because the cast
// is unchecked.
engine::Sprite* spriteIn(TestApp& app, const std::string& sequence) {
  auto* o = engine::testing::findFirst(*app.ctx().items_group, [&](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Sprite &&
           static_cast<const engine::Sprite&>(o).sequence() == sequence;
  });
  return static_cast<engine::Sprite*>(o);
}

// Null for no match and for several, so an ambiguous picture stops the test at its ASSERT_TRUE.
engine::DisplayObject* only(TestApp& app, const std::string& image) {
  auto found = app.findByImage(image);
  return found.size() == 1 ? found[0] : nullptr;
}

// The timeline, step by step: t is the time since the splash appeared. Tweens are written
// on frame ticks, so positions are checked within a frame's movement.
TEST(Splash, TheTimelineMovesEachCharacterAtItsTime) {
  TestApp app;
  auto* bird = spriteIn(app, "normal");
  auto* cat = spriteIn(app, "sleep-transition2");
  auto* butterfly = spriteIn(app, "idle");
  auto* cloud = only(app, "assets/img/nube.png");
  ASSERT_TRUE(bird && cat && butterfly && cloud);
  EXPECT_TRUE(bird->isPlaying());
  EXPECT_FALSE(cat->isPlaying());
  EXPECT_TRUE(butterfly->isPlaying());
  EXPECT_EQ(butterfly->rotation, -30);
  EXPECT_EQ(cat->x, 400);
  EXPECT_EQ(cat->y, 364);
  EXPECT_EQ(butterfly->x, 230);
  EXPECT_EQ(butterfly->y, 422);

  app.advance(1499);
  EXPECT_EQ(butterfly->sequence(), "idle");
  EXPECT_FALSE(cat->isPlaying());
  EXPECT_EQ(bird->x, 700);
  app.advance(1);  // 1500: the butterfly takes wing
  EXPECT_EQ(butterfly->sequence(), "vuelo");
  app.advance(100);  // 1600: the cat falls asleep
  EXPECT_TRUE(cat->isPlaying());
  EXPECT_EQ(cat->sequence(), "sleep-transition2");
  app.advance(3000);  // 4600: the bird is half-way, the butterfly drifts right
  // The bird flies from 700 to -300, so half-way is 200. The cloud drifts evenly, 300 units in
  // 52000 ms: after 4600 ms it has moved about 26.5.
  EXPECT_NEAR(bird->x, 700 - 500, 8);
  EXPECT_GT(butterfly->x, 230);
  EXPECT_NEAR(cloud->x, 400 + 300 * 4600 / 52000.0, 1);
  app.advance(3400);  // 8000: the butterfly half-way right, near its top
  EXPECT_NEAR(butterfly->x, 230 + 380, 3);
  EXPECT_NEAR(bird->x, -300, 0.001);
  app.advance(600);  // 8600: risen by 190 in all
  EXPECT_NEAR(butterfly->y, 422 - 190, 0.001);
  EXPECT_EQ(cat->sequence(), "sleep");
}

// The dream, d = t - 5000: what shows when.
TEST(Splash, TheDreamShowsAndFadesOnTime) {
  TestApp app;
  app.advance(kDreamStartMs);
  // The three bubbles share one picture, so only their order tells them apart; the positions
  // checked below confirm it.
  const auto bubbles = app.findByImage("assets/img/piano/dream.png");
  ASSERT_EQ(bubbles.size(), 3u);
  auto* small = bubbles[0];
  auto* middle = bubbles[1];
  auto* big = bubbles[2];
  auto* picture = only(app, "assets/img/piano/sangrado.png");
  auto* texture = only(app, "assets/img/piano/textura.png");
  auto* catPicture = only(app, "assets/img/piano/gato.png");
  auto* cover =
      engine::testing::findFirst(*app.ctx().items_group, [](const engine::DisplayObject& o) {
        // The cover has no picture to search by and is known by its exact width, 1008.
        return o.kind() == engine::Kind::Rect && o.width() == 720 * 1.4;
      });
  ASSERT_TRUE(picture && texture && catPicture && cover);
  EXPECT_EQ(small->x, 385);
  EXPECT_EQ(middle->y, 284);
  EXPECT_EQ(big->x, 490);
  EXPECT_EQ(big->y, 134);
  EXPECT_EQ(catPicture->x, 490);

  // Alphas expected at each d. The values between follow even fades: the big bubble goes from 1 to
  // 0 between 2100 and 3700, so at 2900 it is 1 - 800/1600 = 0.5. The cover rises from 3000 to
  // 5400, giving 700/2400 = 0.2917 at 3700.
  const struct {
    int d;
    double small, middle, big, picture, texture, catPicture, cover;
  } steps[] = {
      {0, 1, 0, 0, 0, 0, 0, 0},
      {599, 1, 0, 0, 0, 0, 0, 0},
      {600, 1, 1, 0, 0, 0, 0, 0},
      {1199, 1, 1, 0, 0, 0, 0, 0},
      {1200, 1, 1, 1, 1, 0, 1, 0},
      {2100, 1, 1, 1, 1, 0, 1, 0},
      {2900, 1, 1, 0.5, 0.5, 0, 1, 0},
      {3000, 1, 1, 0.4375, 0.4375, 0, 1, 0},
      {3700, 1, 1, 0, 0, 0.6667, 1, 0.2917},
      {4000, 1, 1, 0, 0, 1, 1, 0.4167},
      {5400, 1, 1, 0, 0, 1, 1, 1},
  };
  int now = 0;
  for (const auto& s : steps) {
    // The rows hold times since the dream began but advance takes a span, so 1200 to 2100 moves on
    // by 900.
    app.advance(s.d - now);
    now = s.d;
    // Within a frame's change (a 33 ms frame of the fastest fade, 1/27 per frame).
    const double near = 0.04;
    EXPECT_NEAR(small->alpha, s.small, near) << "d " << s.d;
    EXPECT_NEAR(middle->alpha, s.middle, near) << "d " << s.d;
    EXPECT_NEAR(big->alpha, s.big, near) << "d " << s.d;
    EXPECT_NEAR(picture->alpha, s.picture, near) << "d " << s.d;
    EXPECT_NEAR(texture->alpha, s.texture, near) << "d " << s.d;
    EXPECT_NEAR(catPicture->alpha, s.catPicture, near) << "d " << s.d;
    EXPECT_NEAR(cover->alpha, s.cover, near) << "d " << s.d;
  }
  // By d = 4700 the texture and the cat picture have reached the centre, 0.1 larger.
  app.advance(4700 - now);
  for (auto* o : {texture, catPicture}) {
    EXPECT_EQ(o->x, 360);
    EXPECT_EQ(o->y, 240);
    EXPECT_NEAR(o->xScale, 1.1, 1e-9);
  }
  EXPECT_EQ(app.scene(), "cat-splash");
  app.advance(6600 - 4700);
  EXPECT_EQ(app.scene(), "cat-menu");
}

TEST(Splash, BackKeyOpensTheExitDialogAndOkGoesToTheMenuAtOnce) {
  TestApp app;
  app.advance(1000);
  EXPECT_TRUE(app.key("back"));
  auto ok = app.findByImage("assets/img/ok.png");
  ASSERT_EQ(ok.size(), 1u);
  const auto box = ok[0]->contentBounds();
  app.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  EXPECT_EQ(app.scene(), "cat-menu");
  // The splash's timeline never fires: no dream, and the menu stays.
  app.advance(kSplashMs);
  EXPECT_TRUE(app.findByImage("assets/img/piano/dream.png").empty());
  EXPECT_EQ(app.scene(), "cat-menu");
  // Two entries are the splash and the menu; a leftover timer entering the menu again would add a
  // third.
  EXPECT_EQ(app.trace("scene").size(), 2u);
}

TEST(Splash, MusicOffStartsTheTunePausedAndTheMenuKeepsItSo) {
  auto first = std::make_unique<TestApp>();
  first->ctx().game.data["music"] = false;
  // The setting must be saved before relaunchOptions is taken, or the second launch would not
  // start with the music off.
  first->ctx().common.saveData();
  TestApp app(first->relaunchOptions());
  const auto& calls = app.platform.audio.calls();
  auto play = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
    return c.op == "play" && c.path == MenuMusic::kPath;
  });
  ASSERT_NE(play, calls.end());
  ASSERT_NE(play + 1, calls.end());
  // The pause has to be the very next audio call after the play. Both iterators are used before
  // time advances, since further calls could invalidate them.
  EXPECT_EQ((play + 1)->op, "pause");
  app.advance(kSplashMs + 1000);
  EXPECT_EQ(app.scene(), "cat-menu");
  EXPECT_EQ(started(app, MenuMusic::kPath), 1);
  EXPECT_TRUE(app.platform.audio.playingPaths().empty());
}

}  // namespace
}  // namespace tobbelkin::testing
