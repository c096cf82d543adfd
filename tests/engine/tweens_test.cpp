/*
 * Checks how tweens move an object's properties over time and how they end: by completing, by a
 * cancel, or by the removal of their object. Each test starts tweens on rects of a test engine,
 * moves its clock with advance and compares the properties and the recorded events. Values change
 * on frame ticks, while completions come at their exact due time, in order with the timers.
 * Starting a tween with to writes nothing until the engine advances; from writes its given values
 * at once.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

class TweensTest : public ::testing::Test {
 protected:
  testing::TestPlatform p;
  Engine& e = p.engine;
  Ref<Rect> rect = e.display.newRect(e.stage(), 0, 0, 10, 10);
  std::vector<std::string> events;
  std::function<void()> note(std::string label) {
    return [this, label] { events.push_back(label + "@" + std::to_string(e.clock.now())); };
  }
};

TEST_F(TweensTest, MovesOnFrameTicksAndEndsExactlyOnTime) {
  e.tweens.to(*rect, {.x = 300, .time = 300, .onComplete = note("done")});
  e.advance(100);  // ticks at 33, 66, 100
  EXPECT_NEAR(rect->x, 100, 1e-9);
  // This stops at 290, ten short of the end, so a completion that came early would show in events.
  e.advance(190);
  EXPECT_TRUE(events.empty());
  e.advance(10);
  EXPECT_EQ(rect->x, 300);
  EXPECT_EQ(events, (std::vector<std::string>{"done@300"}));
}

TEST_F(TweensTest, CompletionsFireInDueOrderInterleavedWithTimers) {
  auto other = e.display.newRect(e.stage(), 0, 0, 1, 1);
  e.tweens.to(*rect, {.x = 1, .time = 250, .onComplete = note("slow")});
  // 110 lies between the ticks at 100 and 133, so this completion must not wait for the next
  // frame.
  e.tweens.to(*other, {.x = 1, .time = 110, .onComplete = note("fast")});
  e.timers.after(200, [this](const TimerEvent&) { events.push_back("timer@200"); });
  e.advance(1000);
  EXPECT_EQ(events, (std::vector<std::string>{"fast@110", "timer@200", "slow@250"}));
}

TEST_F(TweensTest, ChainingFromOnComplete) {
  e.tweens.to(*rect, {.x = 100, .time = 100, .onComplete = [this] {
                        // Starts at 100, inside the callback, and must run its full 100 ms within
                        // the same advance, ending at 200. The delta adds 50 to the y of 0.
                        e.tweens.to(
                            *rect,
                            {.y = 50, .time = 100, .delta = true, .onComplete = note("second")});
                      }});
  e.advance(200);
  EXPECT_EQ(rect->x, 100);
  EXPECT_EQ(rect->y, 50);
  EXPECT_EQ(events, (std::vector<std::string>{"second@200"}));
}

TEST_F(TweensTest, DelayStartsLaterAndTakesTheValuesAtTheStart) {
  e.tweens.to(*rect, {.x = 10, .time = 100, .delay = 50, .delta = true, .onStart = note("start")});
  rect->x = 5;  // moved before the start: the delta applies from here
  e.advance(40);
  EXPECT_EQ(rect->x, 5);
  // The tween starts at 50 and reads x as 5 then, so it ends at 5 + 10 = 15. Reading x at creation
  // would give 10.
  e.advance(200);
  EXPECT_EQ(events, (std::vector<std::string>{"start@50"}));
  EXPECT_EQ(rect->x, 15);
}

TEST_F(TweensTest, IterationsRepeatFromTheStartAndEndlessNeverCompletes) {
  e.tweens.to(*rect, {.x = 100, .time = 100, .iterations = 3, .onComplete = note("done")});
  // One round of 100 ms and 33 ms of the second: x has gone back to 0 and risen to 33. Another 167
  // ms makes 300, the end of the third round.
  e.advance(133);
  EXPECT_NEAR(rect->x, 33, 1e-9);
  e.advance(167);
  EXPECT_EQ(events, (std::vector<std::string>{"done@300"}));
  auto endless = e.display.newRect(e.stage(), 0, 0, 1, 1);
  auto id = e.tweens.to(*endless,
                        {.alpha = 0, .time = 100, .iterations = 0, .onComplete = note("never")});
  e.advance(10000);
  EXPECT_TRUE(e.tweens.isActive(id));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweensTest, ContinuousLoopEndsWhereItStarted) {
  rect->xScale = 1;
  e.tweens.to(*rect, {.xScale = 2, .time = 200, .easing = Easing::continuousLoop});
  // Half the time brings the peak of 2; the second half leads back to 1, so the given value is
  // never the final one.
  e.advance(100);
  EXPECT_NEAR(rect->xScale, 2, 1e-9);
  e.advance(100);
  EXPECT_EQ(rect->xScale, 1);
}

TEST_F(TweensTest, FromJumpsToTheGivenValuesAndReturns) {
  rect->alpha = 1;
  e.tweens.from(*rect, {.alpha = 0, .time = 100});
  EXPECT_EQ(rect->alpha, 0);
  e.advance(100);
  EXPECT_EQ(rect->alpha, 1);
}

TEST_F(TweensTest, CancelPerObjectPerTagAndAll) {
  auto other = e.display.newRect(e.stage(), 0, 0, 1, 1);
  // No time is given here, so the default applies. It has to exceed 200 ms, as the last of these
  // three is expected to be active still after two advances of 100.
  e.tweens.to(*rect, {.x = 100, .onCancel = note("rect-x")});
  e.tweens.to(*rect, {.y = 100, .onCancel = note("rect-y")});
  auto keep = e.tweens.to(*other, {.x = 100, .onComplete = note("other"), .tag = "menu"});
  e.advance(100);
  e.tweens.cancel(*rect);
  // Both onCancel calls have run by the time cancel returns, in creation order, without another
  // advance.
  EXPECT_EQ(events, (std::vector<std::string>{"rect-x@100", "rect-y@100"}));
  // A cancelled tween leaves x where it was, neither finished nor put back.
  double x = rect->x;
  e.advance(100);
  EXPECT_EQ(rect->x, x);
  EXPECT_TRUE(e.tweens.isActive(keep));
  e.tweens.cancelTag("menu");
  EXPECT_FALSE(e.tweens.isActive(keep));
  e.tweens.to(*rect, {.x = 1, .onCancel = [this] { e.tweens.to(*rect, {.y = 7, .time = 0}); }});
  e.tweens.cancelAll();  // a tween started by onCancel survives this call
  EXPECT_EQ(e.tweens.activeCount(), 1u);
  e.tweens.cancel(keep);  // already cancelled: nothing happens
  // Even an advance of 0 ms counts as a step, enough for the zero-length tween to set y.
  e.advance(0);
  EXPECT_EQ(rect->y, 7);
}

TEST_F(TweensTest, ATweenOnARemovedObjectEndsSilently) {
  auto id = e.tweens.to(
      *rect, {.x = 100, .time = 300, .onComplete = note("done"), .onCancel = note("cancel")});
  e.advance(100);
  // Removal is not a cancel: neither onComplete nor onCancel may fire, and the tween no longer
  // counts as active.
  rect->removeSelf();
  e.advance(500);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(e.tweens.isActive(id));
  EXPECT_EQ(e.tweens.activeCount(), 0u);
}

TEST_F(TweensTest, ARemovedObjectFreedMidTweenIsNotTouched) {
  auto temp = e.display.newGroup(e.stage());
  auto child = e.display.newRect(*temp, 0, 0, 1, 1);
  e.tweens.to(*child, {.x = 100, .time = 300, .onComplete = note("done")});
  e.advance(50);
  temp->removeSelf();  // frees the child too: the tween must not write to it
  e.advance(500);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweensTest, ZeroDurationJumpsAtTheNextStep) {
  e.tweens.to(*rect, {.x = 42, .time = 0, .onComplete = note("done")});
  EXPECT_EQ(rect->x, 0);
  e.advance(0);
  EXPECT_EQ(rect->x, 42);
  EXPECT_EQ(events, (std::vector<std::string>{"done@0"}));
}

TEST_F(TweensTest, PauseAndResumeShiftTheEnd) {
  auto id = e.tweens.to(*rect, {.x = 100, .time = 100, .onComplete = note("done")});
  e.advance(50);
  e.tweens.pause(id);
  // Half of the 100 ms is left at the pause. Resuming at 1050 puts the end at 1100.
  e.advance(1000);
  EXPECT_TRUE(events.empty());
  e.tweens.resume(id);
  e.advance(50);
  EXPECT_EQ(events, (std::vector<std::string>{"done@1100"}));
}

}  // namespace
}  // namespace engine
