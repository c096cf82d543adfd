// Callbacks that tear the world apart while it runs: timers, tweens, sprites and touch
// handlers that remove objects, cancel each other and start new work, in a seeded random
// mix. Under the sanitizers this finds use-after-free and stale-handle faults.
#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

// One seeded run against its own engine. What spawn makes carries callbacks into mischief, and
// mischief removes, cancels or spawns again, so the engine changes while it is still delivering
// events. Every choice comes from rng_, which makes a failing seed repeatable.
class Chaos {
 public:
  explicit Chaos(uint32_t seed) : rng_(seed) {}

  void run() {
    for (int i = 0; i < 40; ++i) spawn();
    for (int step = 0; step < 300; ++step) {
      if (rng_.random(0, 3) == 0) spawn();
      const int y = rng_.random(0, 480);  // one draw a statement: one seed, one run anywhere
      e_.input.tap(rng_.random(0, 720), y);
      e_.advance(rng_.random(0, 40));
    }
    // An onCancel called here may spawn new timers, tweens and objects, and a tween begun that way
    // outlives cancelAll. Timers and stage are cleared after the tweens, and the last advance runs
    // whatever is still left.
    e_.tweens.cancelAll();
    e_.timers.cancelAll();
    e_.stage().removeAll();
    e_.advance(1000);
  }

  int mischiefs = 0;

 private:
  // Collects the tree afresh for each pick, because a stored raw pointer could dangle after a
  // removal. The stage itself is never picked, and an empty tree gives null without a draw.
  DisplayObject* anyObject() {
    std::vector<DisplayObject*> all;
    collect(e_.stage(), all);
    return all.empty() ? nullptr : all[size_t(rng_.random(0, int(all.size()) - 1))];
  }
  static void collect(Group& g, std::vector<DisplayObject*>& out) {
    for (auto& c : g.children()) {
      out.push_back(c.get());
      if (c->kind() == Kind::Group) collect(static_cast<Group&>(*c), out);
    }
  }
  Group& anyGroup() {
    DisplayObject* o = anyObject();
    if (o && o->kind() == Kind::Group) return static_cast<Group&>(*o);
    return e_.stage();
  }

  // Something harmful to do from inside a callback.
  void mischief() {
    ++mischiefs;
    switch (rng_.random(0, 6)) {
      case 0:
        if (auto* o = anyObject()) o->removeSelf();
        break;
      case 1:
        // Ids are never taken out of timers_, so the pick may have fired or been cancelled long
        // ago; cancel has to accept such an id, and the default one used before the first timer.
        e_.timers.cancel(
            timers_.empty() ? TimerId{} : timers_[size_t(rng_.random(0, int(timers_.size()) - 1))]);
        break;
      case 2:
        e_.tweens.cancel(
            tweens_.empty() ? TweenId{} : tweens_[size_t(rng_.random(0, int(tweens_.size()) - 1))]);
        break;
      case 3:
        if (auto* o = anyObject()) e_.tweens.cancel(*o);
        break;
      case 4:
        spawn();
        break;
      case 5:
        // anyGroup falls back to the stage, so this may empty the whole tree.
        anyGroup().removeAll();
        break;
      default:
        if (auto* o = anyObject()) o->toBack();
    }
  }

  void spawn() {
    Group& parent = anyGroup();
    switch (rng_.random(0, 3)) {
      case 0: {
        auto g = e_.display.newGroup(parent);
        g->x = rng_.random(0, 700);
        break;
      }
      case 1: {
        const int y = rng_.random(0, 480);
        auto r = e_.display.newRect(parent, rng_.random(0, 720), y, 80, 80);
        // The comma operator finishes mischief before the coin is drawn. Mischief may remove this
        // very rect, yet the lambda still needs its captured this afterwards, so the listener must
        // stay alive until it returns.
        r->addTapListener([this](const TapEvent&) { return mischief(), rng_.coin() > 0; });
        // Braces evaluate their draws left to right, so the random sequence stays fixed. Zero
        // iterations make the tween endless: only a cancel or the removal of its rect ends it.
        tweens_.push_back(e_.tweens.to(*r, {.x = double(rng_.random(0, 720)),
                                            .time = rng_.random(0, 300),
                                            .iterations = rng_.random(0, 2),
                                            .onComplete = [this] { mischief(); },
                                            .onCancel =
                                                [this] {
                                                  // Mischief can cancel more tweens and so come back
                                                  // here; acting on one value in four thins out that
                                                  // recursion.
                                                  if (rng_.random(0, 3) == 0) mischief();
                                                }}));
        break;
      }
      case 2: {
        auto s = e_.display.newSprite(parent, sheet_, table_);
        s->x = rng_.random(0, 720);
        s->setSequence(rng_.coin() > 0 ? "once" : "swing");
        s->addSpriteListener([this](const SpriteEvent&) { mischief(); });
        s->play();
        break;
      }
      default:
        if (rng_.coin() > 0) {
          timers_.push_back(
              e_.timers.after(rng_.random(0, 200), [this](const TimerEvent&) { mischief(); }));
        } else {
          // Zero repeats without end, and a period drawn as 0 is clamped to 1 ms.
          const int times = rng_.random(0, 3);
          timers_.push_back(e_.timers.every(rng_.random(0, 50), times,
                                            [this](const TimerEvent&) { mischief(); }));
        }
    }
  }

  testing::TestPlatform p_;
  Engine& e_ = p_.engine;
  Random rng_;
  std::vector<TimerId> timers_;
  std::vector<TweenId> tweens_;
  std::shared_ptr<ImageSheet> sheet_ = [] {
    auto s = std::make_shared<ImageSheet>();
    s->frames.assign(6, Frame{0, 0, 10, 10});
    return s;
  }();
  std::shared_ptr<SequenceTable> table_ = std::make_shared<SequenceTable>(
      SequenceTable{{.name = "once", .start = 1, .count = 6, .time = 120, .loopCount = 1},
                    {.name = "swing",
                     .start = 1,
                     .count = 6,
                     .time = 90,
                     .loopCount = 2,
                     .loopDirection = LoopDirection::bounce}});
};

TEST(Stress, CallbacksThatRemoveAndCancelDoNotCrash) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Chaos chaos(seed);
    chaos.run();
    EXPECT_GT(chaos.mischiefs, 50);  // the callbacks really ran
  }
}

}  // namespace
}  // namespace engine
