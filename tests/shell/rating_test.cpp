#include <gtest/gtest.h>

#include "common/parental_gate.h"
#include "common/rating_prompt.h"
#include "common/rating_rules.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

constexpr const char* kStar = "assets/img/star2.png";

bool promptShown(TestApp& app) {
  return app.findByImage(kStar).size() == 5;
}

// Leaves the menu for a mode scene and comes back through its exit dialog.
void visitGalaxy(TestApp& app) {
  app.advance(400);
  app.tap(at::gamesX, at::itemsY);
  app.tap(at::galaxyX, at::gamesY);
  ASSERT_EQ(app.scene(), "galaxy");
  app.advance(400);
  app.ctx().common.saliendo();
  auto ok = app.findByImage("assets/img/ok.png");
  ASSERT_EQ(ok.size(), 1u);
  app.tap(ok[0]->x, ok[0]->y);
  ASSERT_EQ(app.scene(), "cat-menu");
}

TEST(RatingPrompt, NotBeforeTheThirdLaunch) {
  for (int n : {1, 2}) {
    auto app = menuLaunch(n);
    EXPECT_FALSE(promptShown(*app)) << n;
    EXPECT_TRUE(app->logged("pre_rate")) << n;
    EXPECT_FALSE(app->logged("rate")) << n;
  }
}

TEST(RatingPrompt, ThirdLaunchShowsItAndSavesTheCounter) {
  auto app = menuLaunch(3);
  EXPECT_TRUE(promptShown(*app));
  EXPECT_TRUE(app->logged("rate"));
  EXPECT_EQ(app->savedRecord()["showRateCounter"], 1);
  EXPECT_TRUE(app->ctx().game.pause);
}

TEST(RatingPrompt, ItsTextsStayInsideTheirBoxesInEveryLanguage) {
  for (const char* code : {"en", "ar", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"}) {
    TestAppOptions options;
    options.language = code;
    auto app = menuLaunch(3, options);
    ASSERT_TRUE(promptShown(*app)) << code;
    for (const char* key : {"Not now", "DONT_ASK", "Give 5 Stars", "RATE_TEXT"}) {
      const std::string text = app->ctx().L(key);
      const engine::Text* shown = nullptr;
      for (const auto* t : texts(*app))
        if (t->text() == text) shown = t;
      ASSERT_NE(shown, nullptr) << code << " " << key;
      // The question between the stars and the buttons, a label inside its button.
      const bool question = std::string(key) == "RATE_TEXT";
      EXPECT_LE(shown->size().width, question ? 550 : 170) << code << " " << key;
      EXPECT_LE(shown->size().height, question ? 120 : 62) << code << " " << key;
    }
  }
}

TEST(RatingPrompt, NotNowShowsItAgainOnTheNextArrival) {
  auto app = menuLaunch(3);
  app->tap(at::notNowX, at::rateY);
  EXPECT_FALSE(promptShown(*app));
  app->advance(200);
  EXPECT_FALSE(app->ctx().game.pause);
  visitGalaxy(*app);
  EXPECT_TRUE(promptShown(*app));
  EXPECT_EQ(app->savedRecord()["showRateCounter"], 2);
}

TEST(RatingPrompt, DontAskNeverAgainAlsoAfterARelaunch) {
  auto app = menuLaunch(3);
  app->tap(at::dontAskX, at::rateY);
  EXPECT_EQ(app->savedRecord()["rated"], true);
  EXPECT_TRUE(promptShown(*app));
  app->advance(kRateCloseDelayMs);
  EXPECT_FALSE(promptShown(*app));
  visitGalaxy(*app);
  EXPECT_FALSE(promptShown(*app));
  TestApp again(app->relaunchOptions());
  again.advance(11600);
  ASSERT_EQ(again.scene(), "cat-menu");
  EXPECT_FALSE(promptShown(again));
  EXPECT_TRUE(app->platform.device.urlsOpened.empty());
}

TEST(RatingPrompt, ItsDelayedCloseNeverUnlocksTheNextScene) {
  auto app = menuLaunch(3);
  app->advance(300);  // the clean-up's unlock
  app->tap(at::dontAskX, at::rateY);
  // The prompt takes every tap while shown; leave the menu the only way left, directly.
  app->engine().scenes.gotoScene("piano");
  ASSERT_EQ(app->scene(), "piano");
  app->advance(400);
  app->ctx().common.saliendo();  // the piano's exit dialog holds the lock
  ASSERT_TRUE(app->ctx().game.pause);
  app->advance(kRateCloseDelayMs + kRateUnlockDelayMs);
  EXPECT_TRUE(app->ctx().game.pause);
  EXPECT_EQ(app->findByImage("assets/img/ok.png").size(), 1u);
  EXPECT_EQ(app->savedRecord()["rated"], true);
}

// "Give 5 Stars" answers the prompt only once the gate was passed and the link opened.
TEST(RatingPrompt, TheStoreLinkOpensOnlyForTheGrownUpsAnswer) {
  auto app = menuLaunch(3);
  app->advance(300);  // past the clean-up's own unlock, which would clear any lock
  app->tap(at::rateX, at::rateY);
  ASSERT_TRUE(parentalGateOpen(app->ctx()));
  EXPECT_EQ(app->savedRecord()["rated"], false);
  EXPECT_TRUE(app->platform.device.urlsOpened.empty());
  app->advance(kRateCloseDelayMs);
  EXPECT_TRUE(promptShown(*app)) << "the prompt waits beneath the gate";

  ASSERT_TRUE(app->answerParentalGate());
  EXPECT_EQ(app->platform.device.urlsOpened, std::vector<std::string>{buildRatingLinks().google});
  EXPECT_EQ(app->savedRecord()["rated"], true);
  EXPECT_FALSE(parentalGateOpen(app->ctx()));
  EXPECT_FALSE(promptShown(*app));
  app->advance(kRateUnlockDelayMs);
  EXPECT_FALSE(app->ctx().game.pause);
  EXPECT_EQ(app->trace("url").size(), 1u);
}

// A gate cancelled leaves the prompt shown; a failed one closes it. Either way nothing is
// answered for good, and the prompt comes again on the next arrival at the menu.
TEST(RatingPrompt, AGateNotPassedLeavesThePromptToComeAgain) {
  for (bool failed : {false, true}) {
    auto app = menuLaunch(3);
    app->tap(at::rateX, at::rateY);
    ASSERT_TRUE(parentalGateOpen(app->ctx()));
    if (failed) {
      const int wrong = parentalGateQuestion(app->ctx())->answer() == 97 ? 79 : 97;
      for (int i = 0; i < kGateTries; ++i) {
        app->answerParentalGate(wrong);
        app->advance(kGateWrongAnswerMs);
      }
    } else {
      app->tap(parentalGateCloseIcon(app->ctx()).x, parentalGateCloseIcon(app->ctx()).y);
    }
    EXPECT_FALSE(parentalGateOpen(app->ctx()));
    EXPECT_EQ(promptShown(*app), !failed) << failed;
    EXPECT_TRUE(app->platform.device.urlsOpened.empty());
    EXPECT_EQ(app->savedRecord()["rated"], false);
    auto next = std::make_unique<TestApp>(app->relaunchOptions());
    EXPECT_TRUE(promptShown(*next)) << failed;
  }
}

TEST(RatingPrompt, AmazonBuildChoosesTheAmazonLink) {
  TestAppOptions amazon;
  amazon.store = "amazon";
  auto app = menuLaunch(3, amazon);
  app->tap(at::rateX, at::rateY);
  ASSERT_TRUE(app->answerParentalGate());
  EXPECT_EQ(app->platform.device.urlsOpened, std::vector<std::string>{buildRatingLinks().amazon});
}

// The prompt takes every tap while shown, also once the clean-up's own unlock has come.
TEST(RatingPrompt, PianoWaitsUntilThePromptIsAnswered) {
  auto app = menuLaunch(3);
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "cat-menu");
  app->advance(300);  // the clean-up's own unlock
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "cat-menu");
  app->tap(at::notNowX, at::rateY);
  app->advance(kRateUnlockDelayMs);
  app->tap(at::pianoX, at::itemsY);
  EXPECT_EQ(app->scene(), "piano");
}

}  // namespace
}  // namespace tobbelkin::testing
