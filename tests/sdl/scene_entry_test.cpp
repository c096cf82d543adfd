// A scene is shown only once its first frame is prepared: meanwhile the screen keeps the
// last frame, the scene's clock stands still, and a touch is answered by the scene
// entered with its sound at once.
#include "engine/sdl/platform/scene_entry.h"

#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

// "room" holds a cat that meows when touched and purrs 100 ms after the room is entered.
class Room : public Scene {
 public:
  explicit Room(Engine& e) : e_(e) {}
  void create() override {
    Audio& audio = e_.services.audio;
    meow_ = audio.loadSound("meow.mp3");
    purr_ = audio.loadSound("purr.mp3");
    auto cat = e_.display.newRect(e_.stage(), 100, 100, 50, 50);
    cat->addTouchListener([this](const TouchEvent& t) {
      if (t.phase == Phase::began) e_.services.audio.play(meow_);
      return true;
    });
    e_.timers.after(100, guard([this](const TimerEvent&) { e_.services.audio.play(purr_); }));
  }

 private:
  Engine& e_;
  SoundId meow_, purr_;
};

class SceneEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.scenes.registerScene("hall", [] { return std::make_shared<Scene>(); });
    e.scenes.registerScene("room", [this] { return std::make_shared<Room>(e); });
    e.scenes.gotoScene("hall");
    const bool done = true;
    ASSERT_TRUE(entry.mayDraw(prepared(done)));
    entry.drawn();
    ASSERT_FALSE(entry.pending());
  }
  // A preparation that says `done`, counting its steps and first steps.
  sdl::SceneEntry::Prepare prepared(const bool& done) {
    return [this, &done](bool first) {
      ++steps;
      firsts += first;
      return done;
    };
  }

  testing::TestPlatform p;
  Engine& e = p.engine;
  double now = 0;  // the loop's clock, moved by the test
  sdl::SceneEntry entry{e, [this] { return now; }};
  int steps = 0, firsts = 0;
};

TEST_F(SceneEntryTest, AnEnteredSceneShowsWhenPreparedItsClockWaitsAndATouchIsAnsweredAtOnce) {
  bool done = false;
  e.scenes.gotoScene("room");
  steps = firsts = 0;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_FALSE(entry.mayDraw(prepared(done))) << "frame " << frame;
    entry.advance(33);
    now += 0.033;
  }
  EXPECT_EQ(firsts, 1) << "one preparation, stepped on";
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(e.clock.now(), 0) << "the room's clock stood still";
  EXPECT_TRUE(p.audio.started().empty()) << "its purr waits for it to be seen";
  e.input.touch(Phase::began, 1, 110, 110);
  EXPECT_EQ(p.audio.started(), (std::vector<std::string>{"meow.mp3"}))
      << "a touch meanwhile is answered by the room, at once";

  done = true;
  EXPECT_TRUE(entry.mayDraw(prepared(done)));
  const auto figures = entry.drawn();
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->scene, "room");
  EXPECT_FALSE(figures->gaveWay);
  EXPECT_NEAR(figures->preparedMs, 165, 1e-6);
  entry.advance(100);
  EXPECT_EQ(p.audio.started(), (std::vector<std::string>{"meow.mp3", "purr.mp3"}))
      << "the purr 100 ms after the room showed";
}

TEST_F(SceneEntryTest, APreparationThatDoesNotEndGivesWay) {
  const bool done = false;
  e.scenes.gotoScene("room");
  EXPECT_FALSE(entry.mayDraw(prepared(done)));
  now += sdl::SceneEntry::kLongestWait / 2;
  EXPECT_FALSE(entry.mayDraw(prepared(done)));
  now += sdl::SceneEntry::kLongestWait / 2;
  EXPECT_TRUE(entry.mayDraw(prepared(done)));
  const auto figures = entry.drawn();
  ASSERT_TRUE(figures);
  EXPECT_TRUE(figures->gaveWay);
  entry.advance(100);
  EXPECT_EQ(p.audio.started(), (std::vector<std::string>{"purr.mp3"}));
}

// A scene left before it was shown: the next one starts a preparation of its own.
TEST_F(SceneEntryTest, ASceneEnteredWhileAnotherIsPreparedIsPreparedAnew) {
  const bool done = false;
  e.scenes.gotoScene("room");
  EXPECT_FALSE(entry.mayDraw(prepared(done)));
  now += sdl::SceneEntry::kLongestWait * 0.8;
  e.scenes.gotoScene("hall");
  ASSERT_TRUE(entry.pending()) << "a hall made anew, not the one shown";
  steps = firsts = 0;
  now += sdl::SceneEntry::kLongestWait * 0.4;
  EXPECT_FALSE(entry.mayDraw(prepared(done))) << "not given way on the room's wait";
  EXPECT_EQ(firsts, 1);
}

}  // namespace
}  // namespace engine
