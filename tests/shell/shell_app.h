// Helpers for the shell's behaviour tests: launches on the test platform, the places a
// child taps on the menu, and small queries on the display tree.
#pragma once

#include <memory>
#include <string>

#include "app/testing/test_app.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "engine/core/text.h"

namespace tobbelkin::testing {

// Where things are on a 720 x 480 screen (content units).
namespace at {
constexpr double itemsY = 198;  // the three main items
constexpr double pianoX = 360, learnX = 124, gamesX = 596;
constexpr double gamesY = 260;  // the games pop-up's items
constexpr double kittyX = 146, magicX = 370, galaxyX = 594;
// The settings button's left part lies under the fourth cat on a 3:2 screen; tap its right.
constexpr double settingsX = 620, exitX = 670, cornerY = 430;
constexpr double gamesClearY = 100;           // GAMES above the Galaxy item of the games pop-up
constexpr double closeX = 649, closeY = 116;  // close icon of a 600 x 270 pop-up
constexpr double switchX = 520, flagX = 200, settingsRowY = 282;
constexpr double quitOkX = 220, quitCancelX = 500, quitButtonsY = 356;
constexpr double rateY = 370, rateX = 555, dontAskX = 360, notNowX = 165;
// A flag of the language pop-up: i from 0 ("ar") to 9 ("zh").
constexpr double flagAt(int i) {
  return 161 + 100 * (i % 5);
}
constexpr double flagRow(int i) {
  return i < 5 ? 188 : 288;
}
}  // namespace at

// The n-th launch (1-based) on the same documents; earlier launches are left behind.
inline std::unique_ptr<TestApp> launch(int n, TestAppOptions options = {}) {
  auto app = std::make_unique<TestApp>(options);
  for (int i = 1; i < n; ++i) app = std::make_unique<TestApp>(app->relaunchOptions());
  return app;
}

// A launch that starts in the menu (no 11.6 s of splash), e.g. `menuLaunch(3)`.
inline std::unique_ptr<TestApp> menuLaunch(int n, TestAppOptions options = {}) {
  options.startScene = "cat-menu";
  return launch(n, options);
}

inline int countShown(TestApp& app, const std::string& image) {
  int shown = 0;
  for (auto* o : app.findByImage(image)) shown += engine::testing::isShown(*o) ? 1 : 0;
  return shown;
}

inline int countKind(TestApp& app, engine::Kind kind) {
  return int(engine::testing::findAll(app.engine().stage(), [kind](const engine::DisplayObject& o) {
               return o.kind() == kind;
             }).size());
}

// The sheet pictures of the sprites under the stage, back to front.
inline std::vector<std::string> spriteSheets(TestApp& app) {
  std::vector<std::string> sheets;
  for (auto* o : engine::testing::findAll(app.engine().stage(), [](const engine::DisplayObject& o) {
         return o.kind() == engine::Kind::Sprite;
       })) {
    sheets.push_back(static_cast<engine::Sprite*>(o)->sheet().image);
  }
  return sheets;
}

// Every font used by a text under the stage (outlined texts included).
inline std::vector<const engine::Text*> texts(TestApp& app) {
  std::vector<const engine::Text*> all;
  for (auto* o : engine::testing::findAll(app.engine().stage(), [](const engine::DisplayObject& o) {
         return o.kind() == engine::Kind::Text;
       })) {
    all.push_back(static_cast<const engine::Text*>(o));
  }
  return all;
}

}  // namespace tobbelkin::testing
