// The engine loop: frame ticks, the order of work within one ms, listeners that remove
// themselves.
#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

// Tick n falls on n * 1000 / 30 ms rounded down, so the fractions never pile up: 33, 66, 100, 133
// and, for the thirtieth, exactly 1000. The ten steps of 100 ms also show that an advance includes
// its own last millisecond, as the tick at 1000 is counted.
TEST(Loop, ThirtyTicksASecondOnWholeMilliseconds) {
  testing::TestPlatform p;
  std::vector<int64_t> ticks;
  p.engine.addFrameListener([&](const FrameEvent& f) { ticks.push_back(f.time); });
  for (int i = 0; i < 10; ++i) p.engine.advance(100);
  ASSERT_EQ(ticks.size(), 30u);
  EXPECT_EQ((std::vector<int64_t>(ticks.begin(), ticks.begin() + 4)),
            (std::vector<int64_t>{33, 66, 100, 133}));
  EXPECT_EQ(ticks.back(), 1000);
  EXPECT_EQ(p.engine.frameCount(), 30);
}

// The third tick falls on 100 ms, the same millisecond as the timer and the tween's end. The tween
// is started before the timer here, so the expected order comes from the kind of work and not from
// the order of registration.
TEST(Loop, TimersThenTweenEndsThenTheFrameAtTheSameMs) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  std::vector<std::string> order;
  auto r = e.display.newRect(e.stage(), 0, 0, 1, 1);
  e.tweens.to(*r, {.x = 1, .time = 100, .onComplete = [&] { order.push_back("tween"); }});
  e.timers.after(100, [&](const TimerEvent&) { order.push_back("timer"); });
  e.addFrameListener([&](const FrameEvent& f) {
    // The listener also runs at 33 and 66 ms; those calls are left out so that just the contested
    // millisecond is recorded.
    if (f.time == 100) order.push_back("frame");
  });
  e.advance(100);
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "tween", "frame"}));
}

// Both ids are captured by reference because they are assigned after the first lambda is built; it
// runs inside advance, when both are set. At the 33 ms tick it removes the second listener before
// that one's turn, so a removal takes effect within the tick under way, and the other ticks up to
// 200 ms call neither.
TEST(Loop, FrameListenersMayRemoveThemselvesAndOthers) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  int first = 0, second = 0;
  ListenerId a, b;
  a = e.addFrameListener([&](const FrameEvent&) {
    ++first;
    e.removeFrameListener(a);
    e.removeFrameListener(b);
  });
  b = e.addFrameListener([&](const FrameEvent&) { ++second; });
  e.advance(200);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// Equal draws show that two engines start from the same random state, and that 500 ms of running
// in one of them does not shift it.
TEST(Loop, ManyEnginesLiveSideBySide) {
  testing::TestPlatform a, b;
  a.engine.advance(500);
  EXPECT_EQ(b.engine.clock.now(), 0);
  EXPECT_EQ(a.engine.random.random(0, 1000000), b.engine.random.random(0, 1000000));
}

// Four frames over 400 ms last 100 ms each, so at 200 ms the third begins and frame(), which
// counts from 1, gives 3. The sprite hangs in the snapshot's own group, not directly under the
// stage.
TEST(Loop, SpritesInsideSnapshotsPlayToo) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  auto sheet = std::make_shared<ImageSheet>();
  sheet->frames.assign(4, Frame{0, 0, 4, 4});
  auto table = std::make_shared<SequenceTable>(
      SequenceTable{{.name = "a", .start = 1, .count = 4, .time = 400}});
  auto snap = e.display.newSnapshot(e.stage(), 10, 10);
  auto s = e.display.newSprite(snap->group(), sheet, table);
  s->play();
  e.advance(200);
  EXPECT_EQ(s->frame(), 3);
}

// A loop rests while nothing moves: it asks whether anything ran that may have changed the
// tree (then it draws) and when something next will (then it wakes).
class Rest : public ::testing::Test {
 protected:
  // Advances `ms` and says whether anything stirred meanwhile.
  bool stirredOver(int ms) {
    e.advance(ms);
    // Taking the answer also resets it, so each call covers just the time since the last one. That
    // is why the tests first call takeStirred() to drop the first frame's stir.
    return e.takeStirred();
  }
  testing::TestPlatform p;
  Engine& e = p.engine;
  Ref<Rect> r = e.display.newRect(e.stage(), 0, 0, 10, 10);
};

TEST_F(Rest, AStillTreeStirsNothingAndWaitsForInput) {
  EXPECT_TRUE(e.takeStirred()) << "the first frame is drawn";
  EXPECT_FALSE(stirredOver(1000));
  // INT64_MAX stands for no change ahead: the loop may wait for input without a deadline.
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
  // A paused tween moves nothing either.
  TweenId t = e.tweens.to(*r, {.x = 100, .time = 1000});
  e.tweens.pause(t);
  EXPECT_FALSE(stirredOver(500));
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
}

TEST_F(Rest, ATimerWakesTheLoopAtItsOwnMillisecond) {
  e.takeStirred();
  e.timers.after(500, [](const TimerEvent&) {});
  EXPECT_EQ(e.nextChangeTime(), 500);
  EXPECT_FALSE(stirredOver(499));
  EXPECT_TRUE(stirredOver(1));
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
}

TEST_F(Rest, AnAnimationStirsEveryFrameUntilItEnds) {
  e.takeStirred();
  // Runs from 200 to 500 ms: the delay comes first and the 300 ms count from its end.
  e.tweens.to(*r, {.x = 100, .time = 300, .delay = 200});
  EXPECT_EQ(e.nextChangeTime(), 200) << "a delayed tween wakes the loop at its start";
  EXPECT_FALSE(stirredOver(199));
  EXPECT_TRUE(stirredOver(1));
  // The eight ticks after 200 are 233, 266, 300, 333, 366, 400, 433 and 466; the ninth would be
  // the end at 500, so the loop stops short of it.
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(e.nextChangeTime(), e.nextFrameTime());
    EXPECT_TRUE(stirredOver(int(e.nextFrameTime() - e.clock.now()))) << "frame " << frame;
  }
  e.advance(100);  // past its end at 500
  EXPECT_EQ(r->x, 100);
  // Drops the stir of the tween's last frames, which would otherwise be counted in the quiet
  // second below.
  e.takeStirred();
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
  EXPECT_FALSE(stirredOver(1000));
}

TEST_F(Rest, APlayingSpriteOrAFrameListenerKeepsTheFramesComing) {
  e.takeStirred();
  auto sheet = std::make_shared<ImageSheet>();
  sheet->frames.assign(4, Frame{0, 0, 4, 4});
  auto table = std::make_shared<SequenceTable>(
      SequenceTable{{.name = "a", .start = 1, .count = 4, .time = 400}});
  auto s = e.display.newSprite(e.stage(), sheet, table);
  EXPECT_FALSE(stirredOver(100)) << "a sprite that does not play is a picture";
  s->play();
  EXPECT_EQ(e.nextChangeTime(), e.nextFrameTime());
  EXPECT_TRUE(stirredOver(100));
  s->pause();
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
  // A listener with an empty body stirs as well: being called is enough, whatever it does.
  ListenerId id = e.addFrameListener([](const FrameEvent&) {});
  EXPECT_EQ(e.nextChangeTime(), e.nextFrameTime());
  EXPECT_TRUE(stirredOver(100));
  e.removeFrameListener(id);
  EXPECT_FALSE(stirredOver(100));
}

TEST_F(Rest, ASoundsEndNoticeIsAwaitedAtTheFramesAndStirsWhenItRuns) {
  e.takeStirred();
  p.audio.setDuration("pop.mp3", 300);
  Audio& audio = e.services.audio;
  const SoundId pop = audio.loadSound("pop.mp3");
  bool ended = false;
  audio.play(pop, {.onComplete = [&](bool) { ended = true; }});
  audio.play(pop);  // no notice: nothing to wait for
  // The sound lasts until 300 ms, yet the next change is given as the next frame: the end is
  // looked for at each tick instead of being predicted. Those looks stir nothing by themselves, so
  // the first 200 ms stay quiet and the next 200, which hold the end, do not.
  EXPECT_EQ(e.nextChangeTime(), e.nextFrameTime());
  EXPECT_FALSE(stirredOver(200));
  EXPECT_TRUE(stirredOver(200));
  EXPECT_TRUE(ended);
  EXPECT_EQ(e.nextChangeTime(), INT64_MAX);
}

}  // namespace
}  // namespace engine
