// The parental gate: a question in words, a keypad with delete and OK, three tries. A
// grown-up passes it in seconds; a child's taps, mashing, sweeps, holds, slides and palms
// do not, and nothing beneath it takes a touch while it is open.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>

#include "app/testing/gate_players.h"
#include "app/testing/test_app.h"
#include "common/parental_gate.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace tobbelkin::testing {
namespace {

using engine::Phase;

// The gate opened over the menu; `outcomes` lists how each opening ended.
struct Gate {
  explicit Gate(TestAppOptions options = {}) : app(withMenu(options)) {
    app.advance(400);  // past the clean-up's unlock
    open();
  }
  static TestAppOptions withMenu(TestAppOptions options) {
    options.startScene = "cat-menu";
    options.simulator = true;  // the question in the trace
    return options;
  }
  bool open() {
    return openParentalGate(app.ctx(), [this](GateOutcome o) { outcomes.push_back(o); });
  }
  int answer() { return parentalGateQuestion(app.ctx())->answer(); }
  int wrongAnswer() { return answer() == 97 ? 79 : 97; }
  void typeNumber(int n) {
    for (char d : std::to_string(n)) app.tapGateKey(d - '0');
  }
  bool open_() { return parentalGateOpen(app.ctx()); }
  TestApp app;
  std::vector<GateOutcome> outcomes;
};

TEST(GateQuestions, KeypadNeighboursAreSideBySideAboveBelowOrCornerToCorner) {
  const struct {
    int a, b;
    bool neighbours;
  } cases[] = {{1, 2, true},  {1, 6, true},  {1, 7, true},  {2, 6, true},   {5, 0, true},
               {5, kGateDeleteKey, true},    {0, kGateOkKey, true},         {9, 5, true},
               {1, 3, false}, {1, 8, false}, {3, 5, false}, {3, 1, false},  {1, 0, false},
               {6, 8, false}, {2, 9, false}, {9, 7, false}};
  for (const auto& c : cases)
    EXPECT_EQ(gateKeysNeighbour(c.a, c.b), c.neighbours) << c.a << " and " << c.b;
}

TEST(GateQuestions, NoAnswerIsOneKeyARunOrANeighbouringPairAndFirstDigitsAreEven) {
  for (int n = 10; n <= 99; ++n) {
    const int tens = n / 10, units = n % 10;
    if (tens == units || gateKeysNeighbour(tens, units)) {
      EXPECT_FALSE(isGateAnswer(n)) << n;
    }
    if (isGateAnswer(n)) {
      EXPECT_FALSE(gateQuestionsFor(n).empty()) << n << " has no question";
    }
  }
  engine::Random random(11);
  std::array<int, 10> firstDigits{};
  std::set<std::pair<int, int>> asked;
  const int draws = 9000;
  for (int i = 0; i < draws; ++i) {
    const GateQuestion q = drawGateQuestion(random);
    ASSERT_TRUE(isGateAnswer(q.answer())) << q.a << (q.product ? " x " : " + ") << q.b;
    ++firstDigits[q.answer() / 10];
    asked.insert({q.a * 100 + q.b, q.product});
  }
  EXPECT_EQ(firstDigits[0], 0);
  for (int d = 1; d <= 9; ++d) {
    EXPECT_GT(firstDigits[d], draws / 9 * 0.85) << "first digit " << d;
    EXPECT_LT(firstDigits[d], draws / 9 * 1.15) << "first digit " << d;
  }
  EXPECT_GT(asked.size(), 100u);  // many questions, not a few answers asked again and again
}

TEST(ParentalGate, AGrownUpTypesCorrectsAndConfirms) {
  Gate gate;
  const int answer = gate.answer();
  gate.app.tapGateKey(answer / 10);
  gate.app.tapGateKey((answer + 5) % 10);  // a slip, cleared
  gate.app.tapGateKey(kGateDeleteKey);
  gate.typeNumber(answer);
  EXPECT_TRUE(gate.open_()) << "nothing passes before OK";
  EXPECT_FALSE(gate.app.findByText(std::to_string(answer / 10)).empty());
  gate.app.tapGateKey(kGateOkKey);
  EXPECT_EQ(gate.outcomes, std::vector{GateOutcome::passed});
  EXPECT_FALSE(gate.open_());
  EXPECT_TRUE(gate.open()) << "closed, a gate may open again";
}

// A digit past the boxes makes the answer wrong, whatever the boxes show, until delete.
TEST(ParentalGate, ADigitTooManyIsAWrongAnswerUntilDeleted) {
  Gate gate;
  const int answer = gate.answer();
  gate.typeNumber(answer);
  gate.app.tapGateKey(answer % 10);
  gate.app.tapGateKey(kGateOkKey);
  gate.app.advance(kGateWrongAnswerMs);
  EXPECT_TRUE(gate.outcomes.empty());
  gate.typeNumber(answer * 10 + 1);
  gate.app.tapGateKey(kGateDeleteKey);
  ASSERT_TRUE(gate.app.answerParentalGate());
  EXPECT_EQ(gate.outcomes, std::vector{GateOutcome::passed});
}

TEST(ParentalGate, ThreeWrongAnswersCloseItAndTwoLeaveATry) {
  for (int wrongs : {1, 2, 3}) {
    Gate gate;
    for (int i = 0; i < wrongs; ++i) {
      gate.typeNumber(i == 1 ? gate.answer() / 10 : gate.wrongAnswer());  // a half answer too
      gate.app.tapGateKey(kGateOkKey);
      gate.app.tapGateKey(gate.answer() / 10);  // typed while the wrong answer shows: lost
      gate.app.advance(kGateWrongAnswerMs);
    }
    if (wrongs == 3) {
      EXPECT_FALSE(gate.open_());
      EXPECT_EQ(gate.outcomes, std::vector{GateOutcome::failed});
      continue;
    }
    ASSERT_TRUE(gate.open_()) << wrongs;
    ASSERT_TRUE(gate.app.answerParentalGate());
    EXPECT_EQ(gate.outcomes, std::vector{GateOutcome::passed}) << wrongs;
  }
}

// Each way out that is not the answer: the close icon, a tap beside the panel, the back
// key, the clean-up of a scene change.
TEST(ParentalGate, EveryOtherWayOutCancels) {
  const struct {
    const char* what;
    std::function<void(TestApp&)> leave;
  } ways[] = {
      {"close icon", [](TestApp& a) { a.tap(parentalGateCloseIcon(a.ctx()).x, parentalGateCloseIcon(a.ctx()).y); }},
      {"beside the panel", [](TestApp& a) { a.tap(40, 40); }},
      {"back key", [](TestApp& a) { EXPECT_TRUE(a.key("back")); }},
      {"scene change", [](TestApp& a) { a.engine().scenes.gotoScene("galaxy"); }},
  };
  for (const auto& way : ways) {
    Gate gate;
    way.leave(gate.app);
    EXPECT_FALSE(gate.open_()) << way.what;
    EXPECT_EQ(gate.outcomes, std::vector{GateOutcome::cancelled}) << way.what;
    EXPECT_TRUE(gate.app.platform.device.urlsOpened.empty());
  }
}

// Holding a key, resting a palm, sliding over the keys, a lift after a suspension: only a
// lifted tap types.
TEST(ParentalGate, HoldsSlidesAndPalmsTypeNothing) {
  const struct {
    const char* what;
    std::function<void(TestApp&, GatePoint, GatePoint)> gesture;
  } gestures[] = {
      {"a hold", [](TestApp& a, GatePoint k, GatePoint) {
         a.touch(Phase::began, 0, k.x, k.y);
         a.advance(kGateTapMs + 1);
         a.touch(Phase::ended, 0, k.x, k.y);
       }},
      {"a slide to the next key", [](TestApp& a, GatePoint k, GatePoint next) {
         a.touch(Phase::began, 0, k.x, k.y);
         a.touch(Phase::moved, 0, next.x, next.y);
         a.touch(Phase::ended, 0, next.x, next.y);
       }},
      {"a slide away and back", [](TestApp& a, GatePoint k, GatePoint next) {
         a.touch(Phase::began, 0, k.x, k.y);
         a.touch(Phase::moved, 0, next.x, next.y);
         a.touch(Phase::moved, 0, k.x, k.y);
         a.touch(Phase::ended, 0, k.x, k.y);
       }},
      {"a palm", [](TestApp& a, GatePoint k, GatePoint next) {
         a.touch(Phase::began, 0, k.x, k.y);
         a.touch(Phase::began, 1, next.x, next.y);
         a.touch(Phase::began, 2, k.x + 10, k.y + 30);
         a.touch(Phase::ended, 1, next.x, next.y);
         a.touch(Phase::ended, 0, k.x, k.y);
         a.touch(Phase::ended, 2, k.x + 10, k.y + 30);
       }},
      {"a suspension", [](TestApp& a, GatePoint k, GatePoint) {
         a.touch(Phase::began, 0, k.x, k.y);
         a.engine().input.suspend();
         a.engine().input.resume();
         a.touch(Phase::ended, 0, k.x, k.y);
       }},
  };
  for (const auto& g : gestures) {
    Gate gate;
    const int first = gate.answer() / 10;
    const int beside = first == 5 ? 4 : first + 1;
    g.gesture(gate.app, parentalGateKey(gate.app.ctx(), first),
              parentalGateKey(gate.app.ctx(), beside));
    gate.app.tapGateKey(kGateOkKey);  // judges what was typed: nothing
    gate.app.advance(kGateWrongAnswerMs);
    ASSERT_TRUE(gate.open_()) << g.what;
    gate.typeNumber(gate.answer() % 10);  // the boxes were empty: this is a wrong answer
    gate.app.tapGateKey(kGateOkKey);
    gate.app.advance(kGateWrongAnswerMs);
    EXPECT_TRUE(gate.outcomes.empty()) << g.what;
  }
}

// The gate lies above every pop-up and takes every touch, even over a button whose
// handler does not check the lock: a tap on the panel does nothing, a tap beside it closes
// the gate and goes no further. One gate at a time.
TEST(ParentalGate, NothingBeneathTakesATouchAndOneGateOpensAtATime) {
  const struct {
    const char* what;
    double x, y;
    bool closes;
  } taps[] = {{"panel over the piano card", 360, 198, false},
              {"panel over Learn", 124, 198, false},
              {"beside, over GAMES", 680, 198, true},
              {"beside, over the exit button", 670, 430, true},
              {"beside, over the settings", 600, 430, true}};
  for (const auto& t : taps) {
    Gate gate;
    EXPECT_FALSE(gate.open());
    gate.app.tap(t.x, t.y);
    EXPECT_EQ(gate.open_(), !t.closes) << t.what;
    gate.app.advance(200);
    EXPECT_EQ(gate.app.scene(), "cat-menu") << t.what;
    EXPECT_EQ(gate.app.findByImage("assets/img/ok.png").size(), t.closes ? 0u : 1u)
        << t.what << ": no quit dialog beneath";
    EXPECT_TRUE(gate.app.findByImage("assets/img/button3.png").empty())
        << t.what << ": no settings beneath";
  }
}

// How many lines a text takes, by its measured height against one line of its style.
double linesOf(TestApp& app, const engine::Text& text) {
  engine::TextStyle line = text.style();
  line.text = "Ag";
  line.width = 0;
  return text.size().height / app.engine().display.metrics().textSize(line).height;
}

TEST(ParentalGate, TheQuestionIsWrittenOutAndFitsThePanelInEveryLanguage) {
  for (const char* code : {"en", "ar", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh", "de"}) {
    TestAppOptions options;
    options.language = code;
    Gate gate(options);
    for (int i = 0; i < 8; ++i) {
      const std::string text =
          gateQuestionText([&](const std::string& k) { return gate.app.ctx().L(k); },
                           *parentalGateQuestion(gate.app.ctx()));
      EXPECT_EQ(text.find_first_of("{}0123456789"), std::string::npos) << code << ": " << text;
      EXPECT_EQ(text.find("GATE_"), std::string::npos) << code << ": " << text;
      const auto shown = gate.app.findByText(text);
      ASSERT_FALSE(shown.empty()) << code << ": " << text;  // with its outline's copies
      const auto& t = static_cast<const engine::Text&>(*shown.back());
      EXPECT_LE(t.size().width, 500) << code << ": " << text;
      EXPECT_LT(linesOf(gate.app, t), 2.5) << code << ": " << text;
      EXPECT_EQ(answerFromTrace(gate.app), gate.answer()) << code << ": " << text;
      closeParentalGate(gate.app.ctx());
      gate.open();
    }
  }
}

// Toddlers of every kind, a hundred runs each here (the bench runs thousands): mashing and
// sweeps never pass, and all kinds together pass at most one run in two hundred; a
// grown-up reading the question from the trace passes every time.
TEST(ParentalGate, ToddlersStayOutAndGrownUpsGetIn) {
  Gate gate;
  closeParentalGate(gate.app.ctx());
  engine::Random child(2027);
  int runs = 0, passed = 0;
  for (Toddler kind : allToddlers()) {
    int passedOfKind = 0;
    for (int i = 0; i < 100; ++i) passedOfKind += toddlerAtTheGate(gate.app, kind, child);
    if (kind == Toddler::mashOneKey || kind == Toddler::rowSweeps || kind == Toddler::columnSweeps) {
      EXPECT_EQ(passedOfKind, 0) << toddlerName(kind);
    }
    runs += 100;
    passed += passedOfKind;
  }
  EXPECT_LE(passed * 200, runs);
  EXPECT_EQ(gate.app.scene(), "cat-menu");
  engine::Random hand(5);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(grownUpAtTheGate(gate.app, hand)) << i;
}

}  // namespace
}  // namespace tobbelkin::testing
