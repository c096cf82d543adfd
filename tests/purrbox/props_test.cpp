// The props: their answers, their busy flags, and a visit that starts afresh.
#include <cmath>

#include "tests/purrbox/purrbox_fixture.h"

namespace tobbelkin::purrbox {
namespace {

using Props_ = RoomFixture;

TEST_F(Props_, TheGlassAnswersOnlyTheFirstTapOfAVisit) {
  engine::DisplayObject& glass = byImage("assets/img/glass.png");
  tapOn(glass);
  tapOn(glass);
  EXPECT_EQ(started(fx("fx_leche.mp3")), 1);
  EXPECT_FALSE(glass.isVisible);
  EXPECT_TRUE(engine::testing::isShown(byImage("assets/img/glass_empty.png")));
}

TEST_F(Props_, TheChairFollowsTheFingerOnlyInsideItsBandAndSaysSoInEveryBuild) {
  // The band ends at B.x + 360, or sooner where the screen's right edge would cut the chair.
  struct Case {
    double safeWidth, safeHeight;
    double lastX;  // the last place a finger moving in steps of 10 leaves it
  };
  for (const Case& c : {Case{1056, 480, 750}, Case{720, 540, 660}}) {
    SCOPED_TRACE(c.safeWidth);
    testing::TestAppOptions plain;
    plain.startScene = "purrbox";
    plain.safeArea = {c.safeWidth, c.safeHeight};
    app = std::make_unique<testing::TestApp>(plain);  // not the simulator: no debug log
    app->advance(400);
    engine::Image& chair = *scene().props().chair();
    const double y = chair.y;
    app->touch(engine::Phase::began, 1, 650, y);
    EXPECT_EQ(started(fx("fx_silla.mp3")), 1);
    int moves = 0;
    auto slideTo = [&](double to) {  // a finger slides in small steps, staying on the chair
      const double step = to > chair.x ? 10 : -10;
      for (double x = chair.x + step; step > 0 ? x <= to : x >= to; x += step, ++moves)
        app->touch(engine::Phase::moved, 1, x, y);
    };
    slideTo(c.lastX + 40);
    EXPECT_DOUBLE_EQ(chair.x, c.lastX);  // the last place strictly inside the band
    EXPECT_LE(chair.contentBounds().xMax - 4, app->ctx().absolute_x1);  // the chair whole
    slideTo(600);
    EXPECT_DOUBLE_EQ(chair.x, 650);
    EXPECT_DOUBLE_EQ(chair.y, y);
    app->touch(engine::Phase::ended, 1, 600, y);
    int moviendo = 0;
    for (const std::string& line : app->logLines()) moviendo += line == "moviendo";
    EXPECT_EQ(moviendo, 1 + moves + 1);
  }
}

TEST_F(Props_, TheClockSpinsFurtherEachTapAndStopsOnTheTimeOfDayAt2359) {
  testing::TestAppOptions late;
  late.date = {2026, 3, 14, 23, 59, 0, 73};
  enter(late);
  for (int n = 1; n <= 2; ++n) {
    if (n == 2) {  // the tap count lives for the run, across visits
      app->engine().scenes.gotoScene("cat-menu");
      app->advance(400);
      app->engine().scenes.gotoScene("purrbox");
      app->advance(400);
    }
    tapSpot("clock");
    tapSpot("clock");  // busy while the hands spin
    app->advance(3200);
    EXPECT_DOUBLE_EQ(byImage("assets/img/minutero.png").rotation, n * 720 + 354) << n;
    EXPECT_DOUBLE_EQ(byImage("assets/img/hora.png").rotation, n * 360 + 690) << n;
  }
  EXPECT_EQ(started(fx("fx_reloj.mp3")), 2);
}

TEST_F(Props_, EachBusyPropIgnoresTapsUntilItsAnswerIsOver) {
  struct Case {
    const char* what;  // a picture or a hot spot's name
    const char* sound;
    int busyMs;  // from the tap, with the sounds lasting 500 ms
  };
  const Case cases[] = {
      {"assets/img/phone.png", "fx_phone.mp3", 500},
      {"scratch", "fx_scratch.mp3", 500},
      {"assets/img/jarron.png", "fx_jarron_raton", 3200},
      {"assets/img/caja.png", "fx_caja_dia.mp3", 1200},
      {"assets/img/bola_lana.png", "fx_lana.mp3", 500},
  };
  for (const Case& c : cases) {
    enter();
    const std::string what = c.what;
    auto tap = [&] { what.rfind("assets/", 0) == 0 ? tapOn(byImage(what)) : tapSpot(what); };
    auto heard = [&] {
      int n = 0;
      for (const std::string& p : app->soundsStarted()) n += p.find(c.sound) != std::string::npos;
      return n;
    };
    tap();
    app->advance(c.busyMs - 40);
    tap();
    EXPECT_EQ(heard(), 1) << what;
    app->advance(80);
    tap();
    EXPECT_EQ(heard(), 2) << what;
  }
}

TEST_F(Props_, TheScratchSpotRingsWhileItsSoundPlaysAndStartlesTheOwl) {
  app->platform.audio.setDuration(fx("fx_scratch.mp3"), 1500);
  tapSpot("scratch");
  EXPECT_EQ(scene().light().owl()->sequence(), "flap-2");
  ASSERT_EQ(scene().props().rings().size(), 3u);
  app->advance(1000);
  for (const auto& ring : scene().props().rings()) EXPECT_TRUE(ring.get());
  app->advance(600);
  EXPECT_TRUE(scene().props().rings().empty());
}

TEST_F(Props_, TheTelephoneShakesTwiceAndEndsUpright) {
  engine::DisplayObject& phone = byImage("assets/img/phone.png");
  tapOn(phone);
  app->advance(100);
  EXPECT_NE(phone.rotation, 0);
  app->advance(1600);
  EXPECT_DOUBLE_EQ(phone.rotation, 0);
  app->advance(1200);
  EXPECT_NE(phone.rotation, 0);  // the second ring, 2800 ms after the tap
  app->advance(1700);
  EXPECT_DOUBLE_EQ(phone.rotation, 0);
}

TEST_F(Props_, TheBallRollsFurtherLeftEachTapUntilItLeavesTheRoom) {
  engine::DisplayObject& ball = byImage("assets/img/pelota.png");
  for (int taps = 0; taps < 20 && ball.contentBounds().xMax > 0; ++taps) {
    const double x = ball.x;
    tapOn(ball);
    app->advance(2000);
    const double rolled = x - ball.x;
    EXPECT_GE(rolled, 60);
    EXPECT_LE(rolled, 160);
    EXPECT_DOUBLE_EQ(ball.rotation, -2 * (kBall.x - ball.x));
  }
  EXPECT_LT(ball.contentBounds().xMax, 0);  // out of the room for this visit
}

TEST_F(Props_, AFlowerTappedMidTurnTurnsAFullTurnFromWhereItGotTo) {
  engine::DisplayObject& flower = byImage("assets/img/flor_2.png");
  tapOn(flower);
  app->advance(1000);
  const double reached = flower.rotation;
  EXPECT_GT(reached, 0);
  tapOn(flower);
  app->advance(3620 + 34);
  EXPECT_NEAR(flower.rotation, reached + 1420, 1e-6);
  EXPECT_EQ(started(fx("whistle.mp3")), 2);
}

TEST_F(Props_, TheSparkleBurstsFromEachSpotAndANewBurstTakesTheStarsOver) {
  const auto& stars = scene().props().stars();
  tapSpot("picture");
  EXPECT_EQ(started(fx("fx_cuadro.mp3")), 1);
  for (const auto& star : stars) {
    EXPECT_DOUBLE_EQ(star->alpha, 1);
    EXPECT_DOUBLE_EQ(star->x, kPictureSpot.at.x);
  }
  app->advance(400);
  tapSpot("pot2");
  for (const auto& star : stars) EXPECT_DOUBLE_EQ(star->x, kPot2Spot.at.x);
  app->advance(1500);
  for (const auto& star : stars) {
    EXPECT_DOUBLE_EQ(star->alpha, 0);
    const double dy = std::abs(star->y - kPot2Spot.at.y);
    EXPECT_GE(dy, 30);
    EXPECT_LE(dy, 80);
  }
}

TEST_F(Props_, LeavingStopsTheTelephoneAndTheTelevisionAndTheNextVisitStartsAfresh) {
  tapOn(byImage("assets/img/phone.png"));
  tapSpot("tv");
  tapOn(byImage("assets/img/glass.png"));
  switchLight();
  tapAt(drawnCentre(*scene().mouseTrip().trap()));
  const std::string tune = app->soundsStarted().at(1);
  EXPECT_EQ(tune.rfind("assets/audio/fx/fx_tvmusic", 0), 0u) << tune;
  app->platform.audio.setDuration(fx("fx_phone.mp3"), 4400);
  app->advance(200);
  app->engine().scenes.gotoScene("cat-menu");
  app->advance(0);
  EXPECT_TRUE(app->platform.audio.playingPaths().empty() ||
              app->platform.audio.playingPaths() == std::vector<std::string>{fx("menu.mp3")});
  app->advance(10000);  // nothing of the room comes due in the menu
  app->engine().scenes.gotoScene("purrbox");
  app->advance(400);
  EXPECT_EQ(scene().room().light, Light::lit);
  EXPECT_FALSE(scene().props().tvOn());
  EXPECT_DOUBLE_EQ(byImage("assets/img/luz_tv.png").alpha, 0);
  EXPECT_TRUE(byImage("assets/img/glass.png").isVisible);
  EXPECT_TRUE(scene().mouseTrip().cheese());
  EXPECT_FALSE(scene().mouseTrip().busy());
  EXPECT_DOUBLE_EQ(scene().mouseTrip().mouse()->x, 720 + 150);
  EXPECT_EQ(scene().light().owl()->sequence(), "sleep");
  EXPECT_EQ(cat(1).sequence(), "sit");
}

TEST_F(Props_, TheTelevisionGlowsAndPlaysALoopedTuneUntilTappedAgain) {
  tapSpot("tv");
  EXPECT_TRUE(scene().props().tvOn());
  engine::DisplayObject& glow = byImage("assets/img/luz_tv.png");
  EXPECT_DOUBLE_EQ(glow.alpha, 0.4);
  // The screen shows a picture on which a note hops, once a beat of the tune.
  engine::DisplayObject& screen = byImage("assets/img/tv_pantalla.png");
  engine::DisplayObject& note = byImage("assets/img/nota.png");
  EXPECT_TRUE(engine::testing::isShown(screen) && engine::testing::isShown(note));
  ASSERT_EQ(app->platform.audio.playingPaths().size(), 1u);
  const std::string tune = app->platform.audio.playingPaths().front();
  const int beat = tune.find("tvmusic1") != std::string::npos   ? 60000 / 140
                   : tune.find("tvmusic2") != std::string::npos ? 60000 / 116
                                                                : 60000 / 150;
  const double rest = note.y;
  app->advance(beat / 2);
  EXPECT_NEAR(note.y, rest - 7, 1.5) << "at the top of its hop half a beat on";
  app->advance(beat - beat / 2);
  EXPECT_NEAR(note.y, rest, 1.5);
  app->advance(20000);
  EXPECT_GE(glow.alpha, 0.4 - 1e-9);
  EXPECT_LE(glow.alpha, 0.7 + 1e-9);
  ASSERT_EQ(app->platform.audio.playingPaths().size(), 1u);  // looping without end
  tapSpot("tv");
  EXPECT_FALSE(scene().props().tvOn());
  EXPECT_FALSE(engine::testing::isShown(screen) || engine::testing::isShown(note));
  EXPECT_DOUBLE_EQ(glow.alpha, 0);
  EXPECT_TRUE(app->platform.audio.playingPaths().empty());
}

TEST_F(Props_, AMissingEffectLeavesItsPropSilentAndNeverStuck) {
  testing::TestAppOptions options;
  options.startScene = "purrbox";
  options.boot = false;
  app = std::make_unique<testing::TestApp>(options);
  app->platform.audio.setMissing(fx("fx_phone.mp3"));
  app->platform.audio.setMissing(fx("fx_scratch.mp3"));
  app->bootApp();
  app->advance(400);
  tapOn(byImage("assets/img/phone.png"));
  tapSpot("scratch");
  EXPECT_TRUE(scene().props().rings().empty());
  app->advance(3000);
  tapOn(byImage("assets/img/phone.png"));  // not left busy: it shakes again
  app->advance(100);
  EXPECT_NE(byImage("assets/img/phone.png").rotation, 0);
  tapSpot("pot");
  EXPECT_EQ(started(fx("fx_maceta.mp3")), 1);  // the rest of the room still sounds
}

// A tap on the edge of a thing next to another goes to the thing drawn there, and only to
// it: the box before the orange cat hidden behind it, the glass before the tuxedo cat,
// the vase around the wool ball, the television's whole set, the lamp's pole.
TEST_F(Props_, ATapOnAThingsEdgeIsNeverTakenByItsNeighbour) {
  struct Case {
    const char* what;
    engine::Point at;
    const char* sound;
  };
  const Case cases[] = {
      {"the box's right edge, cat 1 behind", {571, 250}, "fx_caja_dia"},
      {"the glass's rim, cat 7 beside", {588, 320}, "fx_leche"},
      {"the vase's left, the wool ball below", {499, 62}, "fx_jarron_raton"},
      {"the wool ball's tail", {545, 122}, "fx_lana"},
      {"the television's antenna", {120, 388}, "fx_tvmusic"},
      {"the television's knobs", {169, 440}, "fx_tvmusic"},
      {"the television's legs", {116, 472}, "fx_tvmusic"},
      {"the lamp's base", {385, 333}, "fx_switch"},
      {"the sofa's arm", {90, 290}, "fx_puff"},
      {"the sideboard's drawer", {450, 316}, "fx_knock"},
      {"the window's pane", {585, 45}, "fx_nube"},
      {"the tall plant's leaves", {690, 215}, "fx_maceta2"},
      {"the hanging pot's leaves", {20, 112}, "fx_maceta."},
  };
  for (const Case& c : cases) {
    enter();
    tapAt(c.at);
    const auto sounds = app->soundsStarted();
    ASSERT_EQ(sounds.size(), 1u) << c.what << ": " << ::testing::PrintToString(sounds);
    EXPECT_NE(sounds[0].find(c.sound), std::string::npos) << c.what << ": " << sounds[0];
  }
}

// The room's own things answer small: a puff of fluff from cloth, of dust from wood, gone
// within half a second; a cloud drifts past the window, one at a time.
TEST_F(Props_, ClothPuffsWoodKnocksAndACloudDriftsPastTheWindow) {
  engine::Group& effects = *scene().room().effects;
  const size_t before = effects.children().size();
  tapSpot("sofa");
  tapSpot("cupboard");
  EXPECT_EQ(effects.children().size(), before + 12);
  app->advance(500);
  EXPECT_EQ(effects.children().size(), before);
  tapSpot("window");
  tapSpot("window");
  EXPECT_EQ(started(fx("fx_nube.mp3")), 1) << "one cloud at a time";
  auto clouds = app->findByImage("assets/img/purrbox_nube.png");
  ASSERT_EQ(clouds.size(), 1u);
  const double from = clouds[0]->x;
  app->advance(1400);
  EXPECT_GT(clouds[0]->x, from);
  EXPECT_GT(clouds[0]->alpha, 0.5);
  app->advance(1500);
  EXPECT_TRUE(app->findByImage("assets/img/purrbox_nube.png").empty());
  tapSpot("window");
  EXPECT_EQ(started(fx("fx_nube.mp3")), 2);
}

}  // namespace
}  // namespace tobbelkin::purrbox
