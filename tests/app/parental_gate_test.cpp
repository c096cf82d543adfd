// The parental gate: a question in words, a keypad, one try. A grown-up passes it in
// seconds; a child's taps, holds and resting palms do not.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "app/testing/test_app.h"
#include "common/parental_gate.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace tobbelkin::testing {
namespace {

// The gate opened over the menu; `passes` counts its passings.
struct Gate {
  explicit Gate(TestAppOptions options = {}) : app(withMenu(options)) { open(); }
  static TestAppOptions withMenu(TestAppOptions options) {
    options.startScene = "cat-menu";
    return options;
  }
  void open() {
    app.advance(400);  // past the clean-up's unlock
    openParentalGate(app.ctx(), [this] { ++passes; });
  }
  TestApp app;
  int passes = 0;
};

TEST(ParentalGate, EveryQuestionHasATwoDigitAnswerFromTwoSmallNumbers) {
  engine::Random random(11);
  std::set<int> answers;
  int products = 0;
  for (int i = 0; i < 5000; ++i) {
    const GateQuestion q = drawGateQuestion(random);
    EXPECT_GE(q.a, 2);
    EXPECT_LE(q.a, 9);
    EXPECT_GE(q.b, 2);
    EXPECT_LE(q.b, 9);
    EXPECT_GE(q.answer(), 10);
    EXPECT_LE(q.answer(), 99);
    answers.insert(q.answer());
    products += q.product;
  }
  EXPECT_GT(products, 2000);
  EXPECT_LT(products, 3000);
  EXPECT_GT(answers.size(), 25u);  // sums 10 to 18 and many products
}

TEST(ParentalGate, TheRightAnswerPassesOnceAndReleasesTheLock) {
  Gate gate;
  ASSERT_TRUE(parentalGateOpen(gate.app.ctx()));
  EXPECT_TRUE(gate.app.ctx().game.pause);
  ASSERT_TRUE(gate.app.answerParentalGate());
  EXPECT_EQ(gate.passes, 1);
  EXPECT_FALSE(parentalGateOpen(gate.app.ctx()));
  gate.app.advance(200);
  EXPECT_FALSE(gate.app.ctx().game.pause);
}

TEST(ParentalGate, AWrongAnswerClosesItWithoutPassingAndTheNextOpeningAsksAnew) {
  Gate gate;
  const GateQuestion first = *parentalGateQuestion(gate.app.ctx());
  const int wrong = first.answer() == 99 ? 98 : first.answer() + 1;
  ASSERT_TRUE(gate.app.answerParentalGate(wrong));
  gate.app.answerParentalGate(first.answer());  // one try: the keys take no more
  EXPECT_EQ(gate.passes, 0);
  EXPECT_TRUE(parentalGateOpen(gate.app.ctx()));  // the wrong answer is shown a moment
  gate.app.advance(kGateWrongAnswerMs);
  EXPECT_FALSE(parentalGateOpen(gate.app.ctx()));
  EXPECT_EQ(gate.passes, 0);

  // Each opening draws its own question.
  std::set<std::pair<int, int>> asked{{first.a * 10 + first.b, first.product}};
  for (int i = 0; i < 5; ++i) {
    gate.app.advance(300);
    gate.open();
    const GateQuestion* q = parentalGateQuestion(gate.app.ctx());
    ASSERT_NE(q, nullptr);
    asked.insert({q->a * 10 + q->b, q->product});
    gate.app.tap(360 + 250 - 11, 240 - 150 + 11);  // the close icon
    EXPECT_FALSE(parentalGateOpen(gate.app.ctx()));
  }
  EXPECT_GE(asked.size(), 4u);
  EXPECT_EQ(gate.passes, 0);
}

// Holding a key, resting a palm, sliding, a lift outside, a suspension: only taps count.
TEST(ParentalGate, HoldsAndPalmsTypeNothing) {
  Gate gate;
  const auto keys = gate.app.findByText("5");
  ASSERT_EQ(keys.size(), 1u);
  const double x = keys[0]->x, y = keys[0]->y;
  gate.app.touch(engine::Phase::began, 0, x, y);
  gate.app.advance(10000);
  gate.app.touch(engine::Phase::moved, 0, x + 200, y);
  gate.app.touch(engine::Phase::ended, 0, -300, 900);
  gate.app.touch(engine::Phase::began, 0, x, y);
  gate.app.engine().input.suspend();
  gate.app.engine().input.resume();
  gate.app.touch(engine::Phase::ended, 0, x, y);  // after the cancel: no such finger
  gate.app.advance(10000);
  EXPECT_EQ(gate.passes, 0);
  EXPECT_TRUE(parentalGateOpen(gate.app.ctx()));
  EXPECT_EQ(gate.app.findByText("5").size(), 1u);  // nothing typed
}

// A child tapping anywhere at random, gate after gate: by design one passing in a hundred
// at most (two digits of ten, one try); the bound leaves room for chance (this seed
// passes 14 of 1500).
TEST(ParentalGate, RandomTapsPassAtMostOneTimeInAHundred) {
  Gate gate;
  engine::Random child(2024);
  const int openings = 1500;
  for (int i = 0; i < openings; ++i) {
    for (int t = 0; t < 30 && parentalGateOpen(gate.app.ctx()); ++t)
      gate.app.tap(child.random(0, 720), child.random(0, 480));
    gate.app.advance(kGateWrongAnswerMs + 300);
    if (parentalGateOpen(gate.app.ctx())) gate.app.tap(360 + 250 - 11, 240 - 150 + 11);
    gate.app.advance(300);
    gate.open();
  }
  std::printf("random taps passed %d of %d openings\n", gate.passes, openings);
  EXPECT_LE(gate.passes, openings / 50);
}

// How many lines a text takes, by its measured height against one line of its style.
double linesOf(TestApp& app, const engine::Text& text) {
  engine::TextStyle line = text.style();
  line.text = "Ag";
  line.width = 0;
  return text.size().height / app.engine().display.metrics().textSize(line).height;
}

TEST(ParentalGate, TheQuestionIsWrittenOutAndFitsThePanelInEveryLanguage) {
  for (const char* code : {"en", "ar", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh"}) {
    TestAppOptions options;
    options.language = code;
    Gate gate(options);
    for (int i = 0; i < 8; ++i) {
      const std::string text = gateQuestionText(gate.app.ctx(), *parentalGateQuestion(gate.app.ctx()));
      EXPECT_EQ(text.find_first_of("{}0123456789"), std::string::npos) << code << ": " << text;
      EXPECT_EQ(text.find("GATE_"), std::string::npos) << code << ": " << text;
      const auto shown = gate.app.findByText(text);
      ASSERT_FALSE(shown.empty()) << code << ": " << text;  // with its outline's copies
      const auto& t = static_cast<const engine::Text&>(*shown.back());
      EXPECT_LE(t.size().width, 440) << code << ": " << text;
      EXPECT_LT(linesOf(gate.app, t), 2.5) << code << ": " << text;
      gate.app.tap(360 + 250 - 11, 240 - 150 + 11);
      gate.app.advance(300);
      gate.open();
    }
  }
}

}  // namespace
}  // namespace tobbelkin::testing
