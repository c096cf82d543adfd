// The room's light: the switch, the lamp, the night shade, the owl, and the mouse's trips
// by day and by night.
#include "tests/purrbox/purrbox_fixture.h"

namespace tobbelkin::purrbox {
namespace {

using Light_ = RoomFixture;

constexpr int kLongEnoughToFallAsleep = 2000 + 1110 + 34 + 200 + 34;

std::vector<std::string> catSequences(Choir& choir) {
  std::vector<std::string> sequences;
  for (int i = 0; i < 8; ++i) sequences.push_back(choir.cat(i)->sequence());
  return sequences;
}

TEST_F(Light_, SwitchingOffPutsTheWakingCatsToSleepAndSwitchingOnWakesNone) {
  touchCat(3);  // sitting up to sing
  switchLight();
  EXPECT_EQ(scene().room().light, Light::dark);
  EXPECT_TRUE(debugLogged("apagando luces"));
  ASSERT_NE(scene().light().nightShade(), nullptr);
  EXPECT_DOUBLE_EQ(scene().light().nightShade()->alpha, 0.7);
  EXPECT_FALSE(scene().light().lampLight()->isVisible);
  EXPECT_EQ(scene().light().owl()->sequence(), "idle");
  EXPECT_EQ(cat(4).sequence(), "sleep");  // already asleep: left as it was
  EXPECT_EQ(cat(3).sequence(), "sleep-transition2");
  app->advance(kLongEnoughToFallAsleep);
  EXPECT_EQ(catSequences(choir()), std::vector<std::string>(8, "sleep"));

  switchLight();
  EXPECT_EQ(scene().room().light, Light::lit);
  EXPECT_EQ(scene().light().nightShade(), nullptr);
  EXPECT_TRUE(scene().light().lampLight()->isVisible);
  EXPECT_EQ(scene().light().owl()->sequence(), "sleep");
  app->advance(5000);
  EXPECT_EQ(catSequences(choir()), std::vector<std::string>(8, "sleep"));
  EXPECT_EQ(started(fx("fx_switch.mp3")), 2);
  // A sleeping cat touched after the night sings and returns to its own sequence.
  touchCat(1);
  app->advance(2050 + 200 + 34);
  EXPECT_EQ(cat(1).sequence(), "sit");
}

TEST_F(Light_, TheForegroundAndTheNightShadeTakeNoTouches) {
  switchLight();
  const engine::Rect& shade = *scene().light().nightShade();
  EXPECT_DOUBLE_EQ(shade.width(), 1.2 * 720);
  // In front of the whole room; only the passing effects lie in front of it, so that
  // they look the same whether they came before the shade or after it.
  const auto& layers = shade.parent()->children();
  ASSERT_GE(layers.size(), 2u);
  EXPECT_EQ(layers[layers.size() - 2].get(), &shade);
  EXPECT_EQ(layers.back().get(), scene().room().effects.get());
  const engine::DisplayObject& foreground = byImage("assets/img/purrbox_1.png");
  for (const engine::DisplayObject* cover :
       {&foreground, static_cast<const engine::DisplayObject*>(&shade)})
    EXPECT_FALSE(cover->hasTapListeners() || cover->hasTouchListeners());
  // The clock's top lies under the foreground (the pelmet's fringe ends at y 6): it still
  // answers.
  app->tap(kClockSpot.at.x, 8);
  EXPECT_EQ(started(fx("fx_reloj.mp3")), 1);
}

TEST_F(Light_, TheLampTogglesByDayAndDoesNothingInTheDark) {
  engine::Image& light = *scene().light().lampLight();
  tapSpot("lamp");
  EXPECT_EQ(scene().room().light, Light::lampOff);
  EXPECT_FALSE(light.isVisible);
  tapSpot("lamp");
  EXPECT_EQ(scene().room().light, Light::lit);
  EXPECT_TRUE(light.isVisible);
  tapAt({385, 300});  // the lamp's pole answers as its shade does
  EXPECT_EQ(scene().room().light, Light::lampOff);
  tapSpot("lamp");
  switchLight();
  app->platform.audio.clearLog();
  app->platform.logLines.clear();
  tapSpot("lamp");
  EXPECT_TRUE(debugLogged("apagando lampara"));
  EXPECT_EQ(scene().room().light, Light::dark);
  EXPECT_FALSE(light.isVisible);
  EXPECT_EQ(started(fx("fx_switch.mp3")), 0);
}

// The lamp off dulls its shade and dims the wall about it; at night the window shows a
// night sky with its moon, in front of the shade with the passing effects.
TEST_F(Light_, TheLampsLookAndTheWindowsSkyFollowTheLight) {
  engine::DisplayObject& dull = byImage("assets/img/purrbox_lampara_apagada.png");
  engine::DisplayObject& sky = byImage("assets/img/purrbox_noche.png");
  struct Step {
    const char* tap;
    Light light;
    bool lampLit, dull, nightSky;
  };
  const Step steps[] = {
      {"", Light::lit, true, false, false},
      {"lamp", Light::lampOff, false, true, false},
      {"switch", Light::dark, false, true, true},
      {"switch", Light::lit, true, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tap);
    if (*step.tap) tapSpot(step.tap);
    EXPECT_EQ(scene().room().light, step.light);
    EXPECT_EQ(scene().light().lampLight()->isVisible, step.lampLit);
    EXPECT_EQ(engine::testing::isShown(dull), step.dull);
    EXPECT_EQ(engine::testing::isShown(sky), step.nightSky);
  }
  EXPECT_EQ(sky.parent(), scene().room().effects.get());
}

TEST_F(Light_, SwitchingOffWithTheLampOffThenOnLeavesTheLampLit) {
  tapSpot("lamp");
  switchLight();
  switchLight();
  EXPECT_EQ(scene().room().light, Light::lit);
  EXPECT_TRUE(scene().light().lampLight()->isVisible);
}

TEST_F(Light_, TheOwlTurnsOrFlapsOnceAndThenSleepsOnlyWhileTheRoomIsLit) {
  struct Case {
    bool lampOff;
    const char* after;
  };
  for (const Case& c : {Case{false, "sleep"}, Case{true, "idle"}}) {
    enter();
    if (c.lampOff) tapSpot("lamp");
    engine::Sprite& owl = *scene().light().owl();
    tapOn(owl);
    const std::string turn = owl.sequence();
    EXPECT_TRUE(turn == "rotate" || turn == "flap") << turn;
    EXPECT_EQ(started(fx(turn == "rotate" ? "fx_owl.mp3" : "fx_owl2.mp3")), 1);
    tapOn(owl);  // busy turning
    EXPECT_EQ(app->soundsStarted().size(), c.lampOff ? 2u : 1u);
    app->advance(1100);
    EXPECT_EQ(owl.sequence(), c.after) << "lamp off: " << c.lampOff;
  }
}

// --- the mouse ---

struct Trip {
  engine::Sprite* mouse;
  std::vector<std::string> sequences;
};

class Mouse_ : public RoomFixture {
 protected:
  MouseTrip& trip() { return scene().mouseTrip(); }
  // Taps the trap and follows the mouse until it is home, noting each sequence it shows.
  std::vector<std::string> takeTrip() {
    tapAt(drawnCentre(*trip().trap()));
    std::vector<std::string> seen;
    for (int t = 0; t < 8000 && trip().busy(); t += 20) {
      const std::string& s = trip().mouse()->sequence();
      if (seen.empty() || seen.back() != s) seen.push_back(s);
      app->advance(20);
    }
    EXPECT_FALSE(trip().busy());
    return seen;
  }
};

TEST_F(Mouse_, ByDayItRunsSniffsAndRunsHomeAndNeverSpringsTheTrap) {
  const double home = trip().mouse()->x;
  for (int visit = 0; visit < 2; ++visit) {
    EXPECT_EQ(takeTrip(), (std::vector<std::string>{"run", "sniff", "idle", "run"}));
    EXPECT_DOUBLE_EQ(trip().mouse()->x, home);
    EXPECT_LT(trip().mouse()->xScale, 0);  // facing the trap again
  }
  EXPECT_TRUE(trip().cheese());
  EXPECT_FALSE(trip().trap()->isPlaying());
  EXPECT_EQ(started(fx("fx_raton_queso_dia.mp3")), 2);
}

TEST_F(Mouse_, TheFirstNightTripSpringsTheTrapAndLaterOnesEndInSniffing) {
  switchLight();
  app->platform.audio.clearLog();
  EXPECT_EQ(takeTrip(), (std::vector<std::string>{"walk", "jump2", "walk"}));
  EXPECT_FALSE(trip().cheese());
  EXPECT_EQ(trip().trap()->frame(), trip().trap()->numFrames());  // shut
  EXPECT_EQ(takeTrip(), (std::vector<std::string>{"walk", "sniff", "idle", "walk"}));
  EXPECT_EQ(started(fx("fx_raton_queso_noche.mp3")), 1);
  EXPECT_EQ(started(fx("fx_raton_no_queso_noche.mp3")), 1);
  switchLight();
  app->platform.audio.clearLog();
  takeTrip();
  EXPECT_EQ(started(fx("fx_raton_no_queso_dia.mp3")), 1);
}

TEST_F(Mouse_, ATripFinishesAsItBeganWhateverTheLightAndTapsMeanwhile) {
  tapAt(drawnCentre(*trip().trap()));
  app->advance(600);
  switchLight();
  tapAt(drawnCentre(*trip().trap()));
  app->advance(1000);
  EXPECT_EQ(trip().mouse()->sequence(), "sniff");  // a day trip still
  EXPECT_EQ(started(fx("fx_raton_queso_dia.mp3")) + started(fx("fx_raton_queso_noche.mp3")), 1);
  app->advance(3000);
  EXPECT_FALSE(trip().busy());
  EXPECT_TRUE(trip().cheese());
}

// --- every prop in the dark ---

TEST_F(Light_, EveryPropStillAnswersThroughTheNightShade) {
  switchLight();
  app->platform.audio.clearLog();
  struct Case {
    const char* image;  // or a hot spot's name
    const char* sound;
  };
  const Case cases[] = {
      {"assets/img/pelota.png", "fx_ball.mp3"},
      {"tv", "fx_tvmusic"},
      {"assets/img/phone.png", "fx_phone.mp3"},
      {"assets/img/glass.png", "fx_leche.mp3"},
      {"assets/img/caja.png", "fx_caja_noche.mp3"},
      {"clock", "fx_reloj.mp3"},
      {"assets/img/flor_2.png", "whistle.mp3"},
      {"picture", "fx_cuadro.mp3"},
      {"scratch", "fx_scratch.mp3"},
      {"assets/img/bola_lana.png", "fx_lana.mp3"},
      {"pot", "fx_maceta.mp3"},
      {"pot2", "fx_maceta2.mp3"},
      {"assets/img/jarron.png", "fx_jarron_raton"},
      {"lamp", ""},
  };
  for (const Case& c : cases) {
    app->platform.audio.clearLog();
    const std::string what = c.image;
    if (what.rfind("assets/", 0) == 0) {
      tapOn(byImage(what));
    } else {
      tapSpot(what);
    }
    const auto sounds = app->soundsStarted();
    if (*c.sound) {
      ASSERT_FALSE(sounds.empty()) << what;
      EXPECT_NE(sounds.back().find(c.sound), std::string::npos) << what << ": " << sounds.back();
    }
    EXPECT_TRUE(notesSung().empty()) << what << " made a cat sing";
  }
  EXPECT_TRUE(debugLogged("apagando lampara"));
}

}  // namespace
}  // namespace tobbelkin::purrbox
