// Taps that must not go astray: a finger that went down on a dialog never acts on what
// lies beneath it, one dialog shows at a time, and a corner button beats a cat.
#include <gtest/gtest.h>

#include "common/parental_gate.h"
#include "common/rating_prompt.h"

#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

constexpr double starX = 360, starY = 134;  // the big star, over the Piano card
constexpr double gateTextX = 300, gateTextY = 140;  // the gate's question, over the Piano card

bool promptShown(TestApp& app) {
  return app.findByImage("assets/img/star2.png").size() == 5;
}

bool quitDialogShown(TestApp& app) {
  return !app.findByImage("assets/img/ok.png").empty();
}

// A finger rests on the gate over the Piano card while the gate closes (after three wrong
// answers, which close the prompt too), and lifts long after the gate has let go.
TEST(AstrayTaps, AFingerLiftedAfterTheGateIsNoTapOnThePianoCard) {
  auto app = menuLaunch(3);
  app->advance(400);
  app->tap(at::rateX, at::rateY);
  ASSERT_TRUE(parentalGateOpen(app->ctx()));
  const int wrong = parentalGateQuestion(app->ctx())->answer() == 97 ? 79 : 97;
  for (int i = 0; i < kGateTries; ++i) {
    ASSERT_TRUE(app->answerParentalGate(wrong));
    if (i + 1 < kGateTries) app->advance(kGateWrongAnswerMs);
  }
  app->touch(engine::Phase::began, 0, gateTextX, gateTextY);
  app->advance(kGateWrongAnswerMs + 300);
  ASSERT_FALSE(parentalGateOpen(app->ctx()));
  ASSERT_FALSE(promptShown(*app));
  ASSERT_FALSE(app->ctx().game.pause);
  app->touch(engine::Phase::ended, 0, gateTextX, gateTextY);
  EXPECT_EQ(app->scene(), "cat-menu");
  // The next tap is the child's own, and opens the piano.
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "piano");
}

// The clean-up's own unlock comes 300 ms after the menu appears, while the prompt shows.
TEST(AstrayTaps, ThePromptTakesEveryTapWhileShown) {
  const struct {
    const char* what;
    double x, y;
  } taps[] = {{"the big star", starX, starY},
              {"the panel by the Piano card", 300, 250},
              {"the dimmer over GAMES", at::gamesX + 70, 60},
              {"the dimmer over the exit button", at::exitX, at::cornerY + 20}};
  for (const auto& t : taps) {
    auto app = menuLaunch(3);
    app->advance(400);
    ASSERT_FALSE(app->ctx().game.pause);
    app->tap(t.x, t.y);
    EXPECT_EQ(app->scene(), "cat-menu") << t.what;
    EXPECT_FALSE(quitDialogShown(*app)) << t.what;
    EXPECT_TRUE(app->findByImage("assets/img/magic_item.png").empty()) << t.what;
    EXPECT_TRUE(promptShown(*app)) << t.what;
  }
}

// A fast wrong answer leaves nothing of the prompt tappable beneath the gate, and once the
// gate is cancelled the prompt, still shown, keeps the quit dialog away.
TEST(AstrayTaps, OneDialogAtATimeAfterTheGatesCloseIcon) {
  auto app = menuLaunch(3);
  app->advance(400);
  app->tap(at::rateX, at::rateY);
  const int wrong = parentalGateQuestion(app->ctx())->answer() == 97 ? 79 : 97;
  app->answerParentalGate(wrong);
  const GateQuestion asked = *parentalGateQuestion(app->ctx());
  app->tap(at::rateX, at::rateY);  // "5 Stars!" beneath the gate's OK key, at once
  ASSERT_TRUE(parentalGateOpen(app->ctx()));
  EXPECT_EQ(*parentalGateQuestion(app->ctx()), asked) << "the same gate, not a second one";
  EXPECT_FALSE(openParentalGate(app->ctx(), [](GateOutcome) {}));
  app->tap(parentalGateCloseIcon(app->ctx()).x, parentalGateCloseIcon(app->ctx()).y);
  ASSERT_FALSE(parentalGateOpen(app->ctx()));
  app->advance(300);
  ASSERT_TRUE(promptShown(*app));
  app->tap(at::exitX, at::cornerY);
  EXPECT_FALSE(quitDialogShown(*app));
  // Once the prompt has gone, the exit button opens the quit dialog.
  app->tap(at::notNowX, at::rateY);
  app->advance(kRateUnlockDelayMs);
  EXPECT_FALSE(app->ctx().game.pause);
  app->tap(at::exitX, at::cornerY);
  EXPECT_TRUE(quitDialogShown(*app));
}

// The fourth cat walks where the settings button lies on narrow screens.
TEST(AstrayTaps, TheSettingsButtonBeatsTheCatOverIt) {
  for (engine::Size screen : {engine::Size{720, 540}, engine::Size{720, 480}}) {
    TestAppOptions options;
    options.safeArea = screen;
    auto app = menuLaunch(1, options);
    app->advance(400);
    const double buttonX = app->ctx().absolute_x1 - 50 - 70, buttonY = app->ctx().absolute_y1 - 50;
    app->tap(buttonX - 12, buttonY);
    EXPECT_FALSE(app->findByText(app->ctx().L("LANGUAGE")).empty()) << screen.height;
    for (auto* o : engine::testing::findAll(app->engine().stage(), [](const engine::DisplayObject& o) {
           return o.kind() == engine::Kind::Sprite &&
                  static_cast<const engine::Sprite&>(o).sequence() == "jump2";
         })) {
      ADD_FAILURE() << "a cat jumped at " << o->x << " on a screen " << screen.height << " high";
    }
  }
}

}  // namespace
}  // namespace tobbelkin::testing
