/*
 * Checks how the scene manager changes scenes: the order in which hooks of the leaving and the
 * entering scene run, at once or under a fade, and what becomes of callbacks a left scene had
 * handed out. Most cases use a fixture whose factories build scenes that write to one shared log,
 * so the hooks of two scenes can be read as a single sequence. The last test uses scenes with real
 * tweens, timers and objects in a common layer instead. Time passes just through advance(), so
 * fades and timers land on known milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

// A scene that writes its hooks into a shared log.
class LoggingScene : public Scene {
 public:
  LoggingScene(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  void create() override { log_.push_back(name_ + ".create"); }
  void willShow() override { log_.push_back(name_ + ".willShow"); }
  void didShow() override { log_.push_back(name_ + ".didShow"); }
  void willHide() override { log_.push_back(name_ + ".willHide"); }
  void didHide() override { log_.push_back(name_ + ".didHide"); }
  void destroy() override { log_.push_back(name_ + ".destroy"); }

 private:
  std::string name_;
  // A reference, so that scenes A and B interleave in one list; the log has to outlive the scenes
  // that write to it.
  std::vector<std::string>& log_;
};

class SceneTest : public ::testing::Test {
 protected:
  testing::TestPlatform p;
  Engine& e = p.engine;
  std::vector<std::string> log;
  // Keeps left scenes alive. Their addresses therefore cannot be reused by later ones, which makes
  // comparing pointers meaningful, and a guard can be tested on a scene that was left but not yet
  // freed.
  std::vector<std::shared_ptr<Scene>> made;

  void SetUp() override {
    for (const char* name : {"A", "B"})
      e.scenes.registerScene(name, [this, name] {
        auto s = std::make_shared<LoggingScene>(name, log);
        made.push_back(s);
        return s;
      });
  }
};

// The old scene's didHide and destroy come after the new one is built and shown, so both exist for
// a while; what the new scene needs to find cleared must be cleared in willHide.
TEST_F(SceneTest, CallOrderOnAChange) {
  EXPECT_TRUE(e.scenes.gotoScene("A"));
  log.clear();
  EXPECT_TRUE(e.scenes.gotoScene("B"));
  EXPECT_EQ(log, (std::vector<std::string>{"A.willHide", "B.create", "B.willShow", "B.didShow",
                                           "A.didHide", "A.destroy"}));
  EXPECT_EQ(e.scenes.currentName(), "B");
  EXPECT_EQ(e.scenes.previousName(), "A");
}

TEST_F(SceneTest, ScenesAreMadeAnewOnEveryEntry) {
  e.scenes.gotoScene("A");
  e.scenes.gotoScene("B");
  e.scenes.gotoScene("A");
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NE(made[0], made[2]);
  EXPECT_EQ(p.trace("scene"), (std::vector<std::string>{"0 scene A", "0 scene B", "0 scene A"}));
}

TEST_F(SceneTest, UnknownAndCurrentScenesAreRefused) {
  EXPECT_FALSE(e.scenes.gotoScene("nowhere"));
  e.scenes.gotoScene("A");
  EXPECT_FALSE(e.scenes.gotoScene("A"));
  // The refused requests never reached a factory: the one scene made is the first A.
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(SceneTest, GuardedCallbacksDieWithTheirScene) {
  e.scenes.gotoScene("A");
  int fired = 0;
  e.timers.after(100, made[0]->guard([&](const TimerEvent&) { ++fired; }));
  // Once its scene is left, a guarded callback does not run its body and returns a default value,
  // here false instead of the true inside. For a tap that means it is not consumed.
  auto guardedTap = made[0]->guard([&](const TapEvent&) { return ++fired, true; });
  e.scenes.gotoScene("B");
  e.advance(200);
  EXPECT_FALSE(guardedTap(TapEvent{}));
  EXPECT_EQ(fired, 0);
}

// The 400 ms split in two halves: the cover closes until 200, where the scenes are swapped, and
// opens until 400, where didShow, didHide and destroy follow. Until the swap the old scene gets no
// hook at all.
TEST_F(SceneTest, FadeChangesUnderACoverAndKeepsTheOrder) {
  e.scenes.gotoScene("A");
  log.clear();
  e.scenes.gotoScene("B", Transition::fade(400));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(e.scenes.isChanging());
  e.advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"A.willHide", "B.create", "B.willShow"}));
  e.advance(200);
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(log[3], "B.didShow");
  EXPECT_FALSE(e.scenes.isChanging());
  EXPECT_EQ(e.stage().numChildren(), 0u);  // the cover is gone
}

// C asks for A while its own create() is still running. The request waits until C has been
// entered, which is why C and not an empty name is the previous scene, and both changes are done
// when the outer gotoScene returns.
TEST_F(SceneTest, AChangeAskedForDuringAChangeFollowsIt) {
  e.scenes.registerScene("C", [this] {
    struct Hop : Scene {
      Engine& e;
      explicit Hop(Engine& engine) : e(engine) {}
      void create() override { e.scenes.gotoScene("A"); }
    };
    return std::make_shared<Hop>(e);
  });
  e.scenes.gotoScene("C");
  EXPECT_EQ(e.scenes.currentName(), "A");
  EXPECT_EQ(e.scenes.previousName(), "C");
}

// Two scenes sharing one layer, the way the app's scenes do: the one leaving cleans up
// in willHide, the one entering builds into the same layer.
TEST(SceneLifetime, NothingOfALeftSceneFiresOrStays) {
  testing::TestPlatform p;
  Engine& e = p.engine;
  auto layer = e.display.newGroup(e.stage());
  std::vector<std::string> fired;
  struct Room : Scene {
    Engine& e;
    Ref<Group> layer;
    std::vector<std::string>& fired;
    std::string name;
    Room(Engine& engine, Ref<Group> l, std::vector<std::string>& f, std::string n)
        : e(engine), layer(std::move(l)), fired(f), name(std::move(n)) {}
    void create() override {
      auto cat = e.display.newRect(*layer, 0, 0, 10, 10);
      cat->name = name;
      // The callback holds a bare pointer to its scene, and no list keeps these scenes alive; the
      // guard is what keeps it from running after the scene is left.
      e.tweens.to(*cat, {.x = 100, .time = 1000, .onComplete = guard([this] {
                                                   fired.push_back(name + " tween");
                                                 })});
      e.timers.after(500, guard([this](const TimerEvent&) { fired.push_back(name + " timer"); }));
    }
    // Must happen here and not in didHide, which runs after the next scene's create() and would
    // empty the layer of the new scene's objects. The timer is not cancelled, so in this test the
    // guard alone silences it.
    void willHide() override {
      e.tweens.cancelAll();
      layer->removeAll();
    }
  };
  for (const char* name : {"A", "B"})
    e.scenes.registerScene(name,
                           [&, name] { return std::make_shared<Room>(e, layer, fired, name); });
  e.scenes.gotoScene("A");
  e.advance(100);
  e.scenes.gotoScene("B");
  e.advance(2000);
  // A is left at 100 ms, before its timer at 500 and its tween's end at 1000. B starts at 100, so
  // its own come at 600 and 1100, within the 2100 ms played.
  EXPECT_EQ(fired, (std::vector<std::string>{"B timer", "B tween"}));
  ASSERT_EQ(layer->numChildren(), 1u);
  EXPECT_EQ(layer->child(0)->name, "B");
}

}  // namespace
}  // namespace engine
