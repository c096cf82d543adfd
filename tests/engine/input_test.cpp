#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  testing::TestPlatform p;
  Engine& e = p.engine;
  std::vector<std::string> got;

  // A 100 x 100 square centred on (x, y) that records taps and answers `consume`.
  Ref<Rect> tappable(Group& parent, const std::string& name, double x, double y, bool consume) {
    auto r = e.display.newRect(parent, x, y, 100, 100);
    r->name = name;
    r->addTapListener([this, name, consume](const TapEvent&) {
      got.push_back(name);
      return consume;
    });
    return r;
  }
  void appWideTaps() {
    e.input.addTapListener([this](const TapEvent&) {
      got.push_back("app");
      return false;
    });
  }
};

struct DispatchCase {
  const char* label;
  bool frontConsumes;
  double frontAlpha;
  bool frontVisible;
  std::vector<std::string> expected;
};

class DispatchTest : public InputTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, FrontToBackThenAppWide) {
  const DispatchCase& c = GetParam();
  tappable(e.stage(), "back", 100, 100, false);
  auto front = tappable(e.stage(), "front", 120, 120, c.frontConsumes);
  front->alpha = c.frontAlpha;
  front->isVisible = c.frontVisible;
  appWideTaps();
  e.input.tap(110, 110);
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DispatchTest,
    ::testing::Values(DispatchCase{"consumed", true, 1, true, {"front"}},
                      DispatchCase{"passedOn", false, 1, true, {"front", "back", "app"}},
                      DispatchCase{"alphaZeroGetsNothing", true, 0, true, {"back", "app"}},
                      DispatchCase{"alphaOneHundredthGetsIt", true, 0.01, true, {"front"}},
                      DispatchCase{"hiddenGetsNothing", true, 1, false, {"back", "app"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputTest, ATransparentParentHidesItsChildrenUnlessHitTestable) {
  auto g = e.display.newGroup(e.stage());
  tappable(*g, "child", 50, 50, true);
  appWideTaps();
  g->alpha = 0;
  e.input.tap(50, 50);
  EXPECT_EQ(got, (std::vector<std::string>{"app"}));
  got.clear();
  auto hidden = tappable(e.stage(), "hidden", 50, 50, true);
  hidden->isVisible = false;
  hidden->isHitTestable = true;
  e.input.tap(50, 50);
  EXPECT_EQ(got, (std::vector<std::string>{"hidden"}));
}

TEST_F(InputTest, AGroupIsAskedAfterItsChildren) {
  auto g = e.display.newGroup(e.stage());
  e.display.newRect(*g, 300, 300, 50, 50);  // not listening, still makes the group hit
  g->addTapListener([this](const TapEvent& ev) {
    got.push_back(ev.target->kind() == Kind::Group ? "group" : "?");
    return false;
  });
  tappable(*g, "child", 0, 0, false);
  e.input.tap(0, 0);
  e.input.tap(300, 300);
  e.input.tap(600, 0);  // nothing there
  EXPECT_EQ(got, (std::vector<std::string>{"child", "group", "group"}));
}

TEST_F(InputTest, HitTestFollowsRotationAndMirroring) {
  auto r = tappable(e.stage(), "bar", 200, 200, true);
  r->setSize(200, 20);
  r->rotation = 90;  // now 20 wide and 200 tall
  e.input.tap(200, 290);
  e.input.tap(290, 200);
  r->rotation = 0;
  r->xScale = -1;
  r->anchorX = 0;  // mirrored: extends to the left of x
  e.input.tap(110, 200);
  e.input.tap(290, 200);
  EXPECT_EQ(got, (std::vector<std::string>{"bar", "bar"}));
}

TEST_F(InputTest, ASmallPictureAnswersOverItsWholeHotSpot) {
  auto r = tappable(e.stage(), "small", 200, 200, true);
  r->setSize(100, 20);
  r->xScale = r->yScale = 0.2;  // drawn 20 x 4
  r->anchorY = 0;               // hanging below its y: the hot spot centres on the picture
  r->minTouchSize = 48;
  e.input.tap(223, 202);  // inside the hot spot, right of the picture
  e.input.tap(200, 225);  // below the picture, still inside
  e.input.tap(226, 202);  // beyond it
  e.input.tap(200, 229);
  EXPECT_EQ(got, (std::vector<std::string>{"small", "small"}));
  r->minTouchSize = 0;
  e.input.tap(223, 202);
  EXPECT_EQ(got.size(), 2u) << "without it, the picture's own box";
}

// A round thing in its square: a tap on a corner of the square goes on to what lies
// beneath, also inside a listening group, and the test sees the object's own frame.
TEST_F(InputTest, AHitAreaPassesTheRestOfTheBoxOnToWhatLiesBeneath) {
  tappable(e.stage(), "back", 200, 200, true);
  auto front = tappable(e.stage(), "disc", 200, 200, true);
  front->xScale = 2;  // the area is asked in the local frame: a circle of 100 units across
  front->hitArea = [](Point p) { return p.x * p.x + p.y * p.y <= 25 * 25; };
  auto group = e.display.newGroup(e.stage());
  group->addTapListener([this](const TapEvent&) {
    got.push_back("group");
    return true;
  });
  auto inner = e.display.newRect(*group, 500, 200, 100, 100);
  inner->hitArea = [](Point p) { return p.y < 0; };  // its upper half
  e.input.tap(240, 200);  // inside the circle
  e.input.tap(245, 245);  // a corner of its square
  e.input.tap(500, 180);
  e.input.tap(500, 220);  // the lower half: nothing there
  EXPECT_EQ(got, (std::vector<std::string>{"disc", "back", "group"}));
  EXPECT_EQ(e.input.hitTest(245, 245, true).size(), 1u);
}

TEST_F(InputTest, TapToleranceAndTouchPhases) {
  auto r = e.display.newRect(e.stage(), 100, 100, 200, 200);
  std::vector<std::string> phases;
  r->addTouchListener([&](const TouchEvent& ev) {
    phases.push_back(std::string(phaseName(ev.phase)) + std::to_string(int(ev.xStart)));
    return true;
  });
  r->addTapListener([&](const TapEvent&) {
    phases.push_back("tap");
    return true;
  });
  e.input.touch(Phase::began, 1, 50, 50);
  e.input.touch(Phase::moved, 1, 65, 50);
  e.input.touch(Phase::ended, 1, 50 + Input::kTapTolerance, 50);
  e.input.touch(Phase::began, 1, 50, 50);
  e.input.touch(Phase::ended, 1, 50 + Input::kTapTolerance + 1, 50);  // a drag, not a tap
  e.input.touch(Phase::moved, 7, 50, 50);                             // finger 7 never went down
  EXPECT_EQ(phases, (std::vector<std::string>{"began50", "moved50", "ended50", "tap", "began50",
                                              "ended50"}));
}

TEST_F(InputTest, EachTouchEventGoesToTheObjectUnderTheFingerNow) {
  auto left = e.display.newRect(e.stage(), 100, 100, 100, 100);
  auto right = e.display.newRect(e.stage(), 300, 100, 100, 100);
  std::vector<std::string> seen;
  left->addTouchListener([&](const TouchEvent& ev) {
    return seen.push_back(std::string("L") + phaseName(ev.phase)), true;
  });
  right->addTouchListener([&](const TouchEvent& ev) {
    return seen.push_back(std::string("R") + phaseName(ev.phase)), true;
  });
  e.input.touch(Phase::began, 0, 100, 100);
  e.input.touch(Phase::moved, 0, 300, 100);
  e.input.touch(Phase::ended, 0, 300, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"Lbegan", "Rmoved", "Rended"}));
}

TEST_F(InputTest, MultitouchSwitch) {
  std::vector<int> fingers;
  e.input.addTouchListener([&](const TouchEvent& ev) { return fingers.push_back(ev.id), false; });
  e.input.touch(Phase::began, 1, 10, 10);
  e.input.touch(Phase::began, 2, 20, 20);  // ignored: off by default
  e.input.touch(Phase::ended, 2, 20, 20);
  e.input.touch(Phase::ended, 1, 10, 10);
  e.input.setMultitouch(true);
  e.input.touch(Phase::began, 1, 10, 10);
  e.input.touch(Phase::began, 2, 20, 20);
  EXPECT_EQ(fingers, (std::vector<int>{1, 1, 1, 2}));
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnObjectAndThoseBeneath) {
  auto back = tappable(e.stage(), "back", 50, 50, false);
  auto front = e.display.newRect(e.stage(), 50, 50, 100, 100);
  front->addTapListener([&, f = front](const TapEvent&) {
    got.push_back("front");
    f->removeSelf();
    back->removeSelf();
    return false;
  });
  front->addTapListener([&](const TapEvent&) { return got.push_back("second"), false; });
  appWideTaps();
  e.input.tap(50, 50);
  EXPECT_EQ(got, (std::vector<std::string>{"front", "app"}));
  EXPECT_FALSE(front);
}

TEST_F(InputTest, KeysStopAtTheFirstHandlerAndSystemEventsReachAll) {
  std::vector<std::string> seen;
  auto first = e.input.addKeyListener(
      [&](const KeyEvent& k) { return seen.push_back("1" + k.keyName), k.keyName == "back"; });
  e.input.addKeyListener([&](const KeyEvent& k) { return seen.push_back("2" + k.keyName), false; });
  EXPECT_TRUE(e.input.key("back", true));
  EXPECT_FALSE(e.input.key("m", false));
  e.input.removeListener(first);
  EXPECT_FALSE(e.input.key("back", true));
  EXPECT_EQ(seen, (std::vector<std::string>{"1back", "1m", "2m", "2back"}));
  std::vector<SystemEvent> system;
  e.input.addSystemListener([&](SystemEvent s) { system.push_back(s); });
  e.input.addSystemListener([&](SystemEvent s) { system.push_back(s); });
  e.input.suspend();
  e.input.resume();
  EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::suspend, SystemEvent::suspend,
                                              SystemEvent::resume, SystemEvent::resume}));
}

// A dialog's layer keeps the fingers that go down on it: their taps and moves never reach
// what lies beneath, also once the dialog is gone; a finger that goes down elsewhere, or
// a label over the dialog that does not listen, changes nothing.
TEST_F(InputTest, AFingerThatWentDownOnADialogKeepsToIt) {
  tappable(e.stage(), "beneath", 100, 100, false);
  auto dialog = e.display.newGroup(e.stage());
  dialog->holdsTouches = true;
  tappable(*dialog, "panel", 100, 100, false);
  e.display.newRect(e.stage(), 100, 100, 10, 10);  // a sparkle over it, listening to nothing
  appWideTaps();

  e.input.tap(100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"panel", "app"}));

  got.clear();
  e.input.touch(Phase::began, 0, 100, 100);
  dialog->removeSelf();
  e.input.touch(Phase::ended, 0, 100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"app"}));

  got.clear();
  e.input.tap(100, 100);  // a new finger, with the dialog gone
  EXPECT_EQ(got, (std::vector<std::string>{"beneath", "app"}));
}

TEST_F(InputTest, ADialogsFingerMovesOverNothingBeneath) {
  std::vector<std::string> moves;
  auto key = e.display.newRect(e.stage(), 300, 100, 100, 100);
  key->addTouchListener([&](const TouchEvent& ev) {
    moves.push_back(phaseName(ev.phase));
    return true;
  });
  auto dialog = e.display.newGroup(e.stage());
  dialog->holdsTouches = true;
  tappable(*dialog, "panel", 100, 100, true);
  e.input.touch(Phase::began, 0, 100, 100);
  e.input.touch(Phase::moved, 0, 300, 100);
  e.input.touch(Phase::ended, 0, 300, 100);
  EXPECT_TRUE(moves.empty());
  e.input.touch(Phase::began, 0, 300, 100);
  EXPECT_EQ(moves, std::vector<std::string>{"began"});
}

}  // namespace
}  // namespace engine
