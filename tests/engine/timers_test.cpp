/*
 * Checks when timers fire, in what order, and what pausing, cancelling and adding do to them, also
 * from inside a callback. Each test sets timers on a test engine and moves its clock with advance,
 * during which the callbacks run. Callbacks made by note write a label and the clock's time into
 * fired, so one comparison covers order, count and exact millisecond. The assertions at the end
 * hold at compile time and run nothing.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  testing::TestPlatform p;
  Engine& e = p.engine;
  std::vector<std::string> fired;
  Timers::Callback note(std::string label) {
    // The label is captured by value because the callback runs after note has returned; the clock
    // is read only when the timer fires.
    return [this, label](const TimerEvent&) {
      fired.push_back(label + "@" + std::to_string(e.clock.now()));
    };
  }
};

TEST_F(TimersTest, FireAtTheirExactMillisecondInDueOrder) {
  e.timers.after(250, note("c"));
  e.timers.after(10, note("a"));
  e.timers.after(250, note("d"));  // same due time: creation order
  e.timers.after(47, note("b"));
  e.advance(1000);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@10", "b@47", "c@250", "d@250"}));
}

TEST_F(TimersTest, AcrossManySmallAdvancesTheTimesStayExact) {
  e.timers.every(100, 3, note("t"));
  // The steps do not meet the due times: the sixth goes from 85 to 102, yet the callback inside it
  // must see the clock at 100.
  for (int i = 0; i < 40; ++i) e.advance(17);
  EXPECT_EQ(fired, (std::vector<std::string>{"t@100", "t@200", "t@300"}));
}

TEST_F(TimersTest, RepeatingCountsAndForever) {
  std::vector<int> counts;
  auto id = e.timers.every(50, 0, [&](const TimerEvent& ev) { counts.push_back(ev.count); });
  e.advance(260);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(e.timers.isActive(id));
  e.timers.cancel(id);
  e.advance(500);
  EXPECT_EQ(counts.size(), 5u);
  EXPECT_FALSE(e.timers.isActive(id));
}

TEST_F(TimersTest, CancellingAFiredOrCancelledTimerDoesNothing) {
  auto a = e.timers.after(10, note("a"));
  e.advance(20);
  e.timers.cancel(a);  // fired
  auto b = e.timers.after(10, note("b"));
  e.timers.cancel(b);
  e.timers.cancel(b);                      // cancelled twice
  auto c = e.timers.after(10, note("c"));  // may reuse a's slot: a's handle must not reach it
  e.timers.cancel(a);
  e.advance(20);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@10", "c@30"}));
  EXPECT_FALSE(e.timers.isActive(c));
}

TEST_F(TimersTest, PauseKeepsTheTimeLeft) {
  // At 40 ms the timer has 60 left. The pause lasts until 540, so it is due at 600: 59 ms more is
  // one too few.
  auto id = e.timers.after(100, note("t"));
  e.advance(40);
  e.timers.pause(id);
  e.advance(500);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(e.timers.isPaused(id));
  e.timers.resume(id);
  e.advance(59);
  EXPECT_TRUE(fired.empty());
  e.advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"t@600"}));
}

TEST_F(TimersTest, CallbacksMayCancelThemselvesAndOthers) {
  // Declared before the callback, which captures them by reference and reads them when it fires.
  // Nothing fires before advance, so other is set by then.
  TimerId other, self;
  self = e.timers.every(10, 0, [&](const TimerEvent& ev) {
    fired.push_back("self" + std::to_string(ev.count));
    if (ev.count == 2) e.timers.cancel(self);
    e.timers.cancel(other);
  });
  other = e.timers.after(15, note("other"));
  e.advance(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"self1", "self2"}));
}

TEST_F(TimersTest, CallbacksMayAddTimersDueAtOnce) {
  e.timers.after(10, [&](const TimerEvent&) {
    fired.push_back("outer");
    // Due at the current millisecond, so it must still fire within the running advance(10), with
    // the clock at 10.
    e.timers.after(0, note("inner"));
    for (int i = 0; i < 50; ++i) e.timers.after(1000, [](const TimerEvent&) {});  // grows the pool
  });
  e.advance(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner@10"}));
}

TEST_F(TimersTest, AZeroMillisecondRepeatingTimerIsClampedWithADebugLine) {
  testing::TestPlatform debug(EngineConfig{.debug = true});
  int count = 0;
  // Unclamped, a zero period would be due again in the same millisecond without end. At 1 ms it
  // fires ten times in ten.
  debug.engine.timers.every(0, 0, [&](const TimerEvent&) { ++count; });
  debug.engine.advance(10);
  EXPECT_EQ(count, 10);
  ASSERT_FALSE(debug.logLines.empty());
  EXPECT_NE(debug.logLines.front().find("1 ms"), std::string::npos);
}

}  // namespace
}  // namespace engine

// Ids of one kind are not ids of another: a timer's id handed to the tweens (or a sound's
// where a playback's is wanted) is a compile error rather than a lookup that finds nothing,
// or the wrong thing.
static_assert(!std::is_convertible_v<engine::TimerId, engine::TweenId>);
// Also rules out an explicit constructor, which is_convertible_v would not notice.
static_assert(!std::is_constructible_v<engine::TweenId, engine::TimerId>);
static_assert(!std::is_convertible_v<engine::SoundId, engine::PlaybackId>);
static_assert(!std::is_convertible_v<engine::ListenerId, engine::TimerId>);
