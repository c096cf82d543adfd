/*
 * Plays sprites through timed frame sequences and checks which frame shows at a given millisecond,
 * when the end is reported and what pausing or switching does. The fixture gives a sprite a
 * generated sheet and a table of sequences that differ in length, passes and direction; a test
 * selects one, starts it and moves the clock. Selecting a sequence also stops the sprite, so
 * play() has to come after setSequence().
 */
#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine {
namespace {

std::shared_ptr<ImageSheet> sheetOf(int frames) {
  auto sheet = std::make_shared<ImageSheet>();
  sheet->image = "assets/sprites/test_sprite.png";
  for (int i = 0; i < frames; ++i)
    sheet->frames.push_back({i * 10, 0, 8, 9, 1, 0, 10, 12});  // trimmed, untrimmed 10 x 12
  return sheet;
}

// The time is that of one pass, shared evenly by its frames, and start counts sheet frames from 1.
// A loopCount of 0 repeats without end. A sequence names its frames either as a run (start and
// count) or as a list.
std::shared_ptr<SequenceTable> table() {
  return std::make_shared<SequenceTable>(SequenceTable{
      {.name = "beg", .start = 1, .count = 4, .time = 400, .loopCount = 1},
      {.name = "flap-2", .start = 1, .count = 10, .time = 900, .loopCount = 3},
      {.name = "walk", .start = 5, .count = 4, .time = 400, .loopCount = 0},
      {.name = "swing",
       .start = 1,
       .count = 4,
       .time = 400,
       .loopCount = 1,
       .loopDirection = LoopDirection::bounce},
      {.name = "hold", .frames = {3, 3, 2}, .time = 300, .loopCount = 1},
  });
}

class SpriteTest : public ::testing::Test {
 protected:
  testing::TestPlatform p{EngineConfig{.debug = true}};
  Engine& e = p.engine;
  Ref<Sprite> sprite = e.display.newSprite(e.stage(), sheetOf(12), table());
  std::vector<std::string> ends;

  void listen() {
    sprite->addSpriteListener([this](const SpriteEvent& ev) {
      // Other phases are skipped; each end is noted with its time, as in "beg@400".
      if (ev.phase == SpriteEvent::Phase::ended)
        ends.push_back(ev.sequence + "@" + std::to_string(e.clock.now()));
    });
  }
  // The sheet frame shown at each of the given times (ms from now).
  std::vector<int> framesAt(std::initializer_list<int> times) {
    std::vector<int> out;
    int64_t start = e.clock.now();
    for (int t : times) {
      e.advance(int(start + t - e.clock.now()));
      out.push_back(sprite->sheetFrame());
    }
    return out;
  }
};

TEST_F(SpriteTest, ANewSpriteShowsItsFirstSequenceStill) {
  EXPECT_EQ(sprite->sequence(), "beg");
  EXPECT_EQ(sprite->frame(), 1);
  EXPECT_FALSE(sprite->isPlaying());
  // The size is the untrimmed 10 x 12, not the 8 x 9 that is left of the picture in the sheet.
  EXPECT_EQ(sprite->size(), (Size{10, 12}));
  e.advance(1000);
  EXPECT_EQ(sprite->sheetFrame(), 1);
}

TEST_F(SpriteTest, ForwardRunStopsOnItsLastFrameAndReportsOnce) {
  listen();
  sprite->play();
  EXPECT_EQ(framesAt({0, 100, 200, 333, 400, 1000, 5000}), (std::vector<int>{1, 2, 3, 4, 4, 4, 4}));
  EXPECT_EQ(ends, (std::vector<std::string>{"beg@400"}));
  EXPECT_FALSE(sprite->isPlaying());
}

TEST_F(SpriteTest, ThreePassesEndAfterThreeTimesTheTime) {
  listen();
  sprite->setSequence("flap-2");
  sprite->play();
  // Three passes of 900 ms end at 2700; one millisecond earlier nothing has been reported.
  e.advance(2699);
  EXPECT_TRUE(ends.empty());
  e.advance(1);
  EXPECT_EQ(ends, (std::vector<std::string>{"flap-2@2700"}));
  EXPECT_EQ(sprite->sheetFrame(), 10);
}

TEST_F(SpriteTest, EndlessNeverEnds) {
  listen();
  sprite->setSequence("walk");
  sprite->play();
  // Steps last 100 ms: 366 is in the fourth, sheet frame 8; 400 wraps to 5; 900 is 100 ms into the
  // third pass, so 6.
  EXPECT_EQ(framesAt({0, 100, 366, 400, 900}), (std::vector<int>{5, 6, 8, 5, 6}));
  e.advance(60000);
  EXPECT_TRUE(ends.empty());
  EXPECT_TRUE(sprite->isPlaying());
}

// The turning frame is shown once, so four frames make seven steps, 1 2 3 4 3 2 1, and the end
// comes at 700 ms, not at 800.
TEST_F(SpriteTest, BounceGoesThereAndBackAndStopsOnTheFirstFrame) {
  listen();
  sprite->setSequence("swing");
  sprite->play();
  EXPECT_EQ(framesAt({0, 100, 200, 300, 400, 500, 600, 700}),
            (std::vector<int>{1, 2, 3, 4, 3, 2, 1, 1}));
  EXPECT_EQ(ends, (std::vector<std::string>{"swing@700"}));
}

TEST_F(SpriteTest, FrameListsMayRepeatFrames) {
  sprite->setSequence("hold");
  sprite->play();
  EXPECT_EQ(framesAt({0, 100, 200, 300}), (std::vector<int>{3, 3, 2, 2}));
}

TEST_F(SpriteTest, MirroredSpritesKeepTheirTiming) {
  auto mirrored = e.display.newSprite(e.stage(), sheetOf(12), table());
  mirrored->xScale = -1;
  sprite->setSequence("walk");
  mirrored->setSequence("walk");
  sprite->play();
  mirrored->play();
  for (int i = 0; i < 40; ++i) {
    // 37 ms is no multiple of the frame interval, so the two are compared at shifting points of
    // their steps, over 1480 ms or more than three passes.
    e.advance(37);
    ASSERT_EQ(sprite->sheetFrame(), mirrored->sheetFrame());
  }
}

TEST_F(SpriteTest, SelectingASequenceShowsItsFirstFrameAndStops) {
  sprite->setSequence("walk");
  sprite->play();
  e.advance(250);
  EXPECT_TRUE(sprite->setSequence("beg"));
  EXPECT_FALSE(sprite->isPlaying());
  EXPECT_EQ(sprite->sheetFrame(), 1);
  e.advance(500);
  EXPECT_EQ(sprite->sheetFrame(), 1);
}

TEST_F(SpriteTest, AnUnknownSequenceLeavesTheSpriteAsItWas) {
  sprite->setSequence("walk");
  sprite->play();
  e.advance(100);
  EXPECT_FALSE(sprite->setSequence("fly"));
  EXPECT_EQ(sprite->sequence(), "walk");
  EXPECT_TRUE(sprite->isPlaying());
  ASSERT_FALSE(p.logLines.empty());
  EXPECT_NE(p.logLines.back().find("fly"), std::string::npos);
}

// The listener changes the sequence and later removes the sprite while the sprite is still
// reporting its end. The same listener hears both sequences, and after removeSelf() the handle
// itself tests false.
TEST_F(SpriteTest, ChainingOnTheEndAndRemovalInsideTheListener) {
  sprite->addSpriteListener([this](const SpriteEvent& ev) {
    if (ev.phase != SpriteEvent::Phase::ended) return;
    ends.push_back(ev.sequence);
    if (ev.sequence == "beg") {
      sprite->setSequence("swing");
      sprite->play();
    } else {
      sprite->removeSelf();
    }
  });
  sprite->play();
  e.advance(5000);
  EXPECT_EQ(ends, (std::vector<std::string>{"beg", "swing"}));
  EXPECT_FALSE(sprite);
}

TEST_F(SpriteTest, PauseAndPlayResume) {
  sprite->setSequence("walk");
  sprite->play();
  e.advance(150);
  sprite->pause();
  e.advance(1000);
  // Paused at 150 ms, within the second step, it stays on sheet frame 6. After another 100 ms of
  // play the total is 250, the third step, so 7; had the pause counted, 1250 ms would fall in the
  // first step and show 5.
  EXPECT_EQ(sprite->sheetFrame(), 6);
  sprite->play();
  e.advance(100);
  EXPECT_EQ(sprite->sheetFrame(), 7);
}

// The list has 20 different frames and 37 repeats of the last, 57 steps in all, so a step lasts
// 9850 / 57 = 172.8 ms. A sprite changes its frame on ticks: the one at 166 is too early, and the
// next, at 200, shows position 2.
TEST(Sequence, EachStepLastsTheTimeOverTheFrameCount) {
  testing::TestPlatform p;
  std::vector<int> list;
  for (int i = 17; i <= 36; ++i) list.push_back(i);
  list.insert(list.end(), 37, 36);
  ASSERT_EQ(list.size(), 57u);
  auto seq = std::make_shared<SequenceTable>(
      SequenceTable{{.name = "clean-infinite", .frames = list, .time = 9850, .loopCount = 0}});
  auto s = p.engine.display.newSprite(p.engine.stage(), sheetOf(40), seq);
  s->play();
  p.engine.advance(172);  // step 1 begins at 172.8 ms
  EXPECT_EQ(s->frame(), 1);
  p.engine.advance(28);  // the tick at 200
  EXPECT_EQ(s->frame(), 2);
}

}  // namespace
}  // namespace engine
