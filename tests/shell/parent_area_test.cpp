// The parent area behind the gate, and what its settings do: the volume cap on the mix and
// the levels of notes and effects, the music switch, keeping the child in the app (every
// way out asks the gate first), the rating prompt on or off, the play timer with its rest
// picture (across a restart and across midnight), and starting afresh.
#include <gtest/gtest.h>

#include "common/parent_area.h"
#include "common/parental_gate.h"
#include "common/play_timer.h"
#include "common/song_folder_popup.h"
#include "scenes/cat-menu/menu_music.h"
#include "scenes/rest/rest_scene.h"
#include "tests/shell/shell_app.h"
#include "engine/testing/find.h"
#include "tests/support/midi_builder.h"

namespace tobbelkin::testing {
namespace {

using Layout = ParentAreaLayout;
constexpr double kGrownUpsX = 360, kGrownUpsY = 340;  // in the settings pop-up

// Through the menu as a grown-up would: the settings, their grown-ups' button, the gate.
void enterParentArea(TestApp& app) {
  app.advance(400);
  app.tap(at::settingsX, at::cornerY);
  app.tap(kGrownUpsX, kGrownUpsY);
  ASSERT_TRUE(parentalGateOpen(app.ctx()));
  ASSERT_TRUE(app.answerParentalGate());
  ASSERT_TRUE(parentAreaOpen(app.ctx()));
}

void tapRow(TestApp& app, Layout::Row row, int choice = -1) {
  app.tap(choice < 0 ? Layout::kControlsX : Layout::choiceX(choice), Layout::rowY(row));
}

void closeArea(TestApp& app) {
  app.tap(360 + 350 - 11, 240 - 230 + 11);
  app.advance(200);
}

TEST(ParentArea, TheGateLeadsToItAndAChildNeverReachesItByTheButton) {
  auto app = menuLaunch(1);
  app->advance(400);
  app->tap(at::settingsX, at::cornerY);
  app->tap(kGrownUpsX, kGrownUpsY);
  ASSERT_TRUE(parentalGateOpen(app->ctx()));
  app->tap(30, 30);  // a child's tap beside the gate
  EXPECT_FALSE(parentAreaOpen(app->ctx()));
  app->advance(200);
  EXPECT_FALSE(app->ctx().game.pause) << "the menu is the child's again";

  enterParentArea(*app);
  for (const char* key : {"VOLUME_ALL", "VOLUME_NOTES", "VOLUME_EFFECTS", "MUSIC", "PLAY_TIMER",
                          "KEEP_IN_APP", "ASK_RATING", "START_AFRESH"})
    EXPECT_FALSE(app->findByText(app->ctx().L(key)).empty()) << key << " is on the one panel";
  app->tap(at::pianoX, at::itemsY);  // beneath the area
  EXPECT_EQ(app->scene(), "cat-menu");
  closeArea(*app);
  EXPECT_FALSE(parentAreaOpen(app->ctx()));
  EXPECT_FALSE(app->ctx().game.pause);
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "piano");
}

// The cap goes to the mixed output (the device's master volume); notes and effects are
// levels of each new playback; the music follows its switch alone. All kept in the record.
TEST(ParentArea, VolumesAreTheCapOnTheMixAndTheLevelsOfNotesAndEffects) {
  auto app = menuLaunch(1);
  enterParentArea(*app);
  tapRow(*app, Layout::volume, 2);
  tapRow(*app, Layout::notes, 0);
  tapRow(*app, Layout::effects, 3);
  EXPECT_FLOAT_EQ(app->platform.audio.masterVolume(), 0.4f);
  const auto saved = app->savedRecord();
  EXPECT_DOUBLE_EQ(saved["volume"].get<double>(), 0.4);
  EXPECT_DOUBLE_EQ(saved["notesVolume"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(saved["effectsVolume"].get<double>(), 0.6);
  closeArea(*app);

  app->engine().scenes.gotoScene("purrbox");
  app->advance(3000);
  // The child taps about the room: cats sing notes, things sound their effects.
  for (double x = 40; x < 720; x += 60)
    for (double y = 120; y < 480; y += 60) {
      app->tap(x, y);
      app->advance(700);
    }
  const auto played = app->soundsStarted();
  int notes = 0, effects = 0;
  for (const auto& path : played) {
    const float v = app->platform.audio.lastVolume(path);
    if (path.starts_with("assets/audio/purrbox/")) {
      ++notes;
      EXPECT_FLOAT_EQ(v, 0) << path;
    } else if (path != MenuMusic::kPath) {
      ++effects;
      EXPECT_NEAR(v, 0.6, 0.25) << path;  // the scene's own volume times the level
      EXPECT_LE(v, 0.6f) << path;
    }
  }
  EXPECT_GT(notes, 0);
  EXPECT_GT(effects, 0);

  TestApp again(app->relaunchOptions());
  EXPECT_FLOAT_EQ(again.platform.audio.masterVolume(), 0.4f) << "the cap from the launch on";
}

TEST(ParentArea, TheMusicSwitchMirrorsTheSettingsOne) {
  auto app = menuLaunch(1);
  enterParentArea(*app);
  EXPECT_FALSE(app->findByText("ON").empty());
  tapRow(*app, Layout::music);
  EXPECT_EQ(app->savedRecord()["music"], false);
  EXPECT_EQ(app->platform.audio.calls().back().op, "pause");
  closeArea(*app);
  app->tap(at::settingsX, at::cornerY);
  EXPECT_EQ(countShown(*app, "assets/img/button4.png"), 1) << "the settings show OFF";
}

TEST(ParentArea, AskingForARatingCanBeTurnedOff) {
  auto app = menuLaunch(1);
  enterParentArea(*app);
  tapRow(*app, Layout::askRating);
  EXPECT_EQ(app->savedRecord()["askRating"], false);
  auto third = launch(2, app->relaunchOptions());
  third->advance(11600 + 400);
  ASSERT_EQ(third->scene(), "cat-menu");
  EXPECT_TRUE(third->findByImage("assets/img/star2.png").empty());
}

// The learning switches: baby mode starts off, the notes' shapes on; a tap flips each.
TEST(ParentArea, TheLearningSwitchesFlipTheirSettings) {
  const struct {
    Layout::Row row;
    const char* key;
    bool before;
  } rows[] = {{Layout::babyMode, "babyMode", false}, {Layout::noteShapes, "noteShapes", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    auto app = menuLaunch(1);
    enterParentArea(*app);
    EXPECT_EQ(app->savedRecord()[r.key], r.before);
    tapRow(*app, r.row);
    EXPECT_EQ(app->savedRecord()[r.key], !r.before);
  }
}

// Each way out of the app, with the child kept in and not: the quit dialog's OK, the
// window's close button, the back key in the menu (a desktop's back does nothing).
TEST(Exits, EveryWayOutEndsTheAppOrAsksTheGateFirst) {
  const struct {
    const char* what;
    std::function<bool(TestApp&)> leave;  // false: the app does not take it
  } ways[] = {
      {"quit dialog's OK",
       [](TestApp& a) {
         a.tap(at::exitX, at::cornerY);
         a.tap(at::quitOkX, at::quitButtonsY);
         return true;
       }},
      {"window's close button", [](TestApp& a) { return a.engine().input.requestClose(); }},
  };
  for (bool kept : {false, true}) {
    for (const auto& way : ways) {
      auto app = menuLaunch(1);
      if (kept) {
        enterParentArea(*app);
        tapRow(*app, Layout::keepInApp);
        closeArea(*app);
        EXPECT_TRUE(app->platform.device.fullscreenKept);
      }
      app->advance(400);
      const bool taken = way.leave(*app);
      EXPECT_EQ(taken, kept || std::string(way.what) == "quit dialog's OK") << way.what;
      auto& device = app->platform.device;
      if (!kept) {
        // The platform ends it: the app's own OK at once, the close button by refusing it.
        EXPECT_EQ(device.quitCount, taken ? 1 : 0) << way.what;
        continue;
      }
      EXPECT_EQ(device.quitCount, 0) << way.what << ": locked";
      ASSERT_TRUE(parentalGateOpen(app->ctx())) << way.what;
      EXPECT_TRUE(app->key("back")) << "back steps away from the gate";
      EXPECT_FALSE(parentalGateOpen(app->ctx()));
      EXPECT_EQ(device.quitCount, 0) << way.what;
      app->advance(300);
      way.leave(*app);
      ASSERT_TRUE(app->answerParentalGate());
      EXPECT_EQ(device.quitCount, 1) << way.what << ": a grown-up lets it end";
    }
  }
  // The back key in the menu: the platform's (a phone leaves the app, a desktop does
  // nothing), unless the child is kept in: then the app takes it and does nothing.
  for (bool kept : {false, true}) {
    auto app = menuLaunch(1);
    if (kept) {
      enterParentArea(*app);
      tapRow(*app, Layout::keepInApp);
      closeArea(*app);
    }
    app->advance(400);
    EXPECT_EQ(app->key("back"), kept);
    EXPECT_EQ(app->platform.device.quitCount, 0);
    EXPECT_FALSE(parentalGateOpen(app->ctx()));
  }
}

// The play timer counts play across a restart of the same day, rests when the day's time
// is used up, and plays again the next day.
TEST(PlayTimer, TimeToRestAcrossARestartAndPlayAgainAfterMidnight) {
  TestAppOptions evening;
  evening.date = {2026, 3, 14, 23, 40, 0, 73};
  auto app = menuLaunch(1, evening);
  enterParentArea(*app);
  tapRow(*app, Layout::timer, 1);  // 10 minutes a day
  closeArea(*app);
  app->advance(6 * 60000);
  EXPECT_EQ(app->scene(), "cat-menu");

  // A restart four minutes of play later: the day's count goes on.
  TestAppOptions later = app->relaunchOptions();
  later.date = {2026, 3, 14, 23, 50, 0, 73};
  later.startScene = "";
  TestApp again(later);
  again.advance(11600);
  ASSERT_EQ(again.scene(), "cat-menu");
  again.advance(4 * 60000 - 11600 + kRestFadeMs);
  ASSERT_EQ(again.scene(), kRestScene);
  EXPECT_NE(again.trace("sound").back().find(kLullaby), std::string::npos);
  // The rest takes no touch but the grown-ups' button.
  again.tap(at::pianoX, at::itemsY);
  EXPECT_FALSE(again.key("back")) << "the platform's, as in the menu";
  again.advance(1000);
  EXPECT_EQ(again.scene(), kRestScene);
  EXPECT_TRUE(again.findByImage("assets/img/ok.png").empty()) << "no exit dialog at rest";

  // Relaunched the same day, it starts at rest.
  TestApp sameDay(again.relaunchOptions());
  EXPECT_EQ(sameDay.scene(), kRestScene);

  // Midnight: a new day's time.
  sameDay.platform.device.dateTime = {2026, 3, 15, 0, 0, 5, 74};
  sameDay.advance(1000 + kRestFadeMs);
  EXPECT_EQ(sameDay.scene(), "cat-menu");
  sameDay.advance(9 * 60000);
  EXPECT_EQ(sameDay.scene(), "cat-menu");
  sameDay.advance(60000 + kRestFadeMs);
  EXPECT_EQ(sameDay.scene(), kRestScene);

  // A grown-up turns the timer off from the rest picture: play again.
  const double bx = sameDay.ctx().absolute_x1 - 90, by = sameDay.ctx().absolute_y1 - 32;
  sameDay.tap(bx, by);
  ASSERT_TRUE(sameDay.answerParentalGate());
  tapRow(sameDay, Layout::timer, 0);
  closeArea(sameDay);
  sameDay.advance(1000 + kRestFadeMs);
  EXPECT_EQ(sameDay.scene(), "cat-menu");
}

// Start afresh asks twice; it forgets the settings and progress, keeps the installation's
// own id and launch count, and rebuilds the menu in the device's language.
TEST(ParentArea, StartAfreshAsksAgainThenForgets) {
  TestAppOptions spanish;
  spanish.language = "es";
  auto app = menuLaunch(3, spanish);
  app->tap(at::notNowX, at::rateY);
  app->ctx().game.data["lang"] = "fr";
  app->ctx().game.data["nomenclatura"] = "C";
  app->ctx().game.data["rated"] = true;
  enterParentArea(*app);
  tapRow(*app, Layout::volume, 1);
  const auto before = app->savedRecord();
  tapRow(*app, Layout::afresh);
  ASSERT_FALSE(app->findByText(app->ctx().L("AFRESH_CONFIRM")).empty());
  app->tap(360 + 120, 240 + 65);  // not now
  EXPECT_EQ(app->savedRecord(), before);
  tapRow(*app, Layout::afresh);
  app->tap(360 - 120, 240 + 65);  // yes
  app->advance(1000);
  const auto fresh = app->savedRecord();
  EXPECT_EQ(fresh["userid"], before["userid"]);
  EXPECT_EQ(fresh["starts"], before["starts"]);
  EXPECT_EQ(fresh["lang"], "es") << "chosen anew: the device's";
  EXPECT_EQ(fresh["nomenclatura"], "Do");
  EXPECT_EQ(fresh["rated"], false);
  EXPECT_DOUBLE_EQ(fresh["volume"].get<double>(), 1);
  EXPECT_EQ(app->scene(), "cat-menu");
  EXPECT_EQ(app->ctx().i18n.language, "es");
  EXPECT_FLOAT_EQ(app->platform.audio.masterVolume(), 1);
}


// The shown texts, without the breaks a path is given after each '/'.
std::vector<std::string> shownTexts(TestApp& app) {
  std::vector<std::string> texts;
  for (auto* o : engine::testing::findAll(app.engine().stage(), [](const engine::DisplayObject& o) {
         return o.kind() == engine::Kind::Text && engine::testing::isShown(o);
       })) {
    std::string text = static_cast<engine::Text*>(o)->text();
    for (size_t at; (at = text.find("\u200b")) != std::string::npos;) text.erase(at, 3);
    texts.push_back(text);
  }
  return texts;
}

bool shows(TestApp& app, const std::string& part) {
  const auto texts = shownTexts(app);
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// A grown-up learns where MIDI files go and what the launch made of them; a path too long
// for its box loses folders from its middle, never its ends.
TEST(ParentArea, TheSongsButtonTellsWhereMidiFilesGoAndWhatTheLaunchTook) {
  TestAppOptions options;
  options.documents = {{"songs/a.mid", midiFile(0, {tune({60, 62}).bytes()})},
                       {"songs/b.mid", midiFile(0, {tune({64}).bytes()})},
                       {"songs/bad.mid", "not a song"},
                       {"songs/notes.txt", "C3"}};
  auto app = menuLaunch(1, options);
  app->platform.files.setDocumentsDirShown("~/.local/share/tobbelkin");
  enterParentArea(*app);
  const std::string title = app->ctx().L("SONGS_FOLDER_TITLE");
  app->tap(Layout::kSongFolderX, Layout::rowY(Layout::afresh));
  EXPECT_TRUE(shows(*app, title));
  EXPECT_TRUE(shows(*app, "~/.local/share/tobbelkin/songs"));
  EXPECT_TRUE(shows(*app, app->ctx().L("SONGS_FOUND") + ": 2"));
  EXPECT_TRUE(shows(*app, app->ctx().L("SONGS_SKIPPED") + ": 1"));
  EXPECT_EQ(app->platform.files.folders().count("songs"), 1u) << "the folder named is there";
  tapRow(*app, Layout::volume, 0);
  EXPECT_DOUBLE_EQ(parentSettings(app->ctx()).volume, 1) << "the pop-up takes the touches beneath";
  app->tap(360, 240 + 132);  // OK
  EXPECT_FALSE(shows(*app, title));
  ASSERT_TRUE(parentAreaOpen(app->ctx()));

  std::string deep = "/srv";
  for (int i = 0; i < 30; ++i) deep += "/folder" + std::to_string(i);
  app->platform.files.setDocumentsDirShown(deep + "/tobbelkin");
  app->tap(Layout::kSongFolderX, Layout::rowY(Layout::afresh));
  EXPECT_TRUE(shows(*app, "/srv/\u2026/"));
  EXPECT_TRUE(shows(*app, "/folder29/tobbelkin/songs"));
  EXPECT_FALSE(shows(*app, "/folder1/"));
  app->tap(360, 240 + 132);

  app->platform.files.setDocumentsDirShown("");  // no data folder: nothing to name
  app->tap(Layout::kSongFolderX, Layout::rowY(Layout::afresh));
  EXPECT_TRUE(shows(*app, app->ctx().L("SONGS_FOLDER_NONE")));
}

TEST(ShortenPath, DropsWholeFoldersFromTheMiddleAndCountsCharacters) {
  const std::string e = "\u2026";
  const struct {
    const char* path;
    size_t max;
    std::string shown;
  } cases[] = {
      {"~/.local/share/tobbelkin/songs", 40, "~/.local/share/tobbelkin/songs"},
      {"~/a/bb/ccc/dddd/songs", 16, "~/" + e + "/dddd/songs"},
      {"/home/ada/very/deep/data/songs", 22, "/home/" + e + "/data/songs"},
      {"/home/ada/xxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 21, "/home/ada/" + e + "xxxxxxxxxx"},
      {"~/dossier/données/chansons", 25, "~/" + e + "/données/chansons"},
      {"~/音楽/子ども/うた/songs", 15, "~/" + e + "/うた/songs"},
  };
  for (const auto& c : cases) {
    const std::string shown = shortenPath(c.path, c.max);
    EXPECT_EQ(shown, c.shown) << c.path;
  }
  // A last folder too long on its own is cut in its middle, whole characters only.
  const std::string wide = "~/" + std::string(20, 'x') + "\u00e9\u00e9\u00e9\u00e9" + std::string(20, 'y');
  const std::string cut = shortenPath(wide, 11);
  EXPECT_EQ(cut, "~/xxx" + e + "yyyyy");
}

}  // namespace
}  // namespace tobbelkin::testing
