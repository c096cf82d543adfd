// A tablet left on in Magic Town: hours of visitors that nobody taps. What flew out of
// sight is gone, so the tree, the tweens and timers a frame steps, and the scene's timer
// table stay the same size however long the stay.
#include "scenes/magic/visitors.h"
#include "tests/magic/magic_fixture.h"

namespace tobbelkin::magic {
namespace {

// What a frame has to walk and step: the objects of the tree, the running tweens and the
// live timers; and the ids the clean-up will go through.
struct Work {
  size_t objects, tweens, timers, timerIds;
};

class LongStay : public MagicFixture {
 protected:
  Work work() {
    engine::Engine& e = app->engine();
    const size_t objects = engine::testing::findAll(e.stage(), [](const engine::DisplayObject&) {
                             return true;
                           }).size();
    return {objects, e.tweens.activeCount(), e.timers.activeCount(),
            app->ctx().table_timers.size()};
  }
};

TEST_F(LongStay, ThreeIdleHoursCostNoMoreThanTheFirstMinutes) {
  constexpr int kMinute = 60 * 1000;
  app->advance(5 * kMinute);  // the sky has filled: visitors come and go
  const Work early = work();
  EXPECT_LT(early.objects, 120u);
  for (int hour = 1; hour <= 3; ++hour) {
    SCOPED_TRACE("after hour " + std::to_string(hour));
    app->advance(60 * kMinute);
    const Work now = work();
    // A visitor or two more or fewer may be in the sky at any moment.
    EXPECT_LE(now.objects, early.objects + 12);
    EXPECT_LE(now.tweens, early.tweens + 12);
    EXPECT_LE(now.timers, early.timers + 2);
    EXPECT_LE(now.timerIds, early.timerIds + 64);
  }
}

TEST_F(LongStay, EachVisitorLeftAloneIsGoneWithItsWingsOnceOutOfSight) {
  struct Case {
    VisitorKind kind;
    int flightMs;
  };
  const Case cases[] = {{VisitorKind::potion, 19800},
                        {VisitorKind::plunger, 22000},
                        {VisitorKind::helicopterCat, 18000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    enter();
    for (engine::TimerId id : app->ctx().table_timers) app->engine().timers.cancel(id);
    for (const auto& child : std::vector(town().front().children()))
      if (child.get() != town().cloud.get()) child->removeSelf();
    spawnVisitor(town(), c.kind);
    std::vector<engine::Ref<engine::DisplayObject>> parts;
    for (const auto& child : town().front().children())
      if (child.get() != town().cloud.get()) parts.push_back(child);
    ASSERT_GE(parts.size(), 2u);
    app->advance(c.flightMs - 1);
    for (const auto& part : parts) EXPECT_NE(part.get(), nullptr);
    app->advance(1);
    for (const auto& part : parts) EXPECT_EQ(part.get(), nullptr);
  }
}

}  // namespace
}  // namespace tobbelkin::magic
