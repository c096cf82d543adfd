// The viewport math, the trace format and the test fakes others build on.
#include <gtest/gtest.h>

#include "engine/core/viewport.h"
#include "engine/formats/mp3_check.h"
#include "engine/formats/picture_header.h"
#include "engine/testing/test_platform.h"

namespace engine {
namespace {

// The bounds are in content units, in the order x0, x1, y0, y1. The smaller of the two
// screen-to-content ratios is the scale, and the spare room is split evenly. For 1920 x 960 the
// ratios are 2.67 and 2; at 2 the screen shows 960 x 480 units, 240 more than the 720 wanted, so x
// runs from -120 to 840. For 1024 x 768 the width decides and 540 units fit in height, 30 extra at
// either end.
struct ViewportCase {
  const char* label;
  double screenWidth, screenHeight;
  SafeBounds expected;
};

class ViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, SafeBoundsOfTheLetterbox) {
  const ViewportCase& c = GetParam();
  Viewport v = Viewport::fit(720, 480, c.screenWidth, c.screenHeight);
  EXPECT_EQ(v.bounds(), c.expected);
  // Without insets the screen's top left corner is the corner of the safe bounds, which ties the
  // conversion of points to the same scale and offset as bounds().
  Point corner = v.screenToContent({0, 0});
  EXPECT_NEAR(corner.x, c.expected.x0, 1e-9);
  EXPECT_NEAR(corner.y, c.expected.y0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewportTest,
                         ::testing::Values(ViewportCase{"twoToOne", 1920, 960, {-120, 840, 0, 480}},
                                           ViewportCase{"threeToTwo", 1080, 720, {0, 720, 0, 480}},
                                           ViewportCase{
                                               "fourToThree", 1024, 768, {0, 720, -30, 510}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Insets are given in screen pixels: at scale 2, 80 pixels are 40 units. The visible -120 to 840
// loses 40 on either side, which leaves -80 to 800, 880 wide.
TEST(Viewport, InsetsShrinkTheSafeArea) {
  Viewport v = Viewport::fit(720, 480, 1920, 960, {.left = 80, .right = 80});
  EXPECT_NEAR(v.safeAreaSize().width, 880, 1e-9);
  EXPECT_EQ(v.bounds(), (SafeBounds{-80, 800, 0, 480}));
}

// The line break in the message turns into a space, so one entry stays one line of the trace.
TEST(Trace, LinesAreMsKindDetail) {
  testing::TestPlatform p;
  p.engine.advance(1234);
  p.engine.log.info("hello\nworld");
  EXPECT_EQ(p.traceLines, (std::vector<std::string>{"1234 log hello world"}));
}

TEST(Fakes, AudioRecordsAndEndsPlaybacksOnTheLoop) {
  testing::TestPlatform p;
  auto& audio = p.engine.services.audio;
  p.audio.setDuration("assets/audio/fx/pop.mp3", 300);
  SoundId pop = audio.loadSound("assets/audio/fx/pop.mp3");
  std::vector<std::string> done;
  p.engine.advance(100);
  audio.play(
      pop, {.onComplete = [&](bool completed) { done.push_back(completed ? "done" : "stopped"); }});
  // Outlives the 300 ms length of its file and is still playing at 439 ms, until it is stopped by
  // hand.
  PlaybackId looped = audio.play(pop, {.loops = -1});
  // Played at 100, the sound is due to end at 400; this stops at 399. The 40 ms that follow are
  // longer than one frame, so a tick that can report the end is sure to lie within them.
  p.engine.advance(299);
  EXPECT_TRUE(done.empty());
  p.engine.advance(40);
  EXPECT_EQ(done, (std::vector<std::string>{"done"}));
  EXPECT_TRUE(audio.isPlaying(looped));
  audio.stop(looped);
  EXPECT_EQ(p.audio.started(),
            (std::vector<std::string>{"assets/audio/fx/pop.mp3", "assets/audio/fx/pop.mp3"}));
  EXPECT_EQ(p.trace("sound").front(), "100 sound assets/audio/fx/pop.mp3");
  // Just the explicit stop is traced; the playback that ran out by itself leaves no such line.
  EXPECT_EQ(p.trace("stop").size(), 1u);
  EXPECT_EQ(p.audio.calls()[1].time, 100);
}

// Both ids convert to bool: the sound's is false when its file is missing, and playing it gives a
// false playback id and leaves no record.
TEST(Fakes, AMissingSoundGivesAnInvalidIdThatPlaysNothing) {
  testing::TestPlatform p;
  p.audio.setMissing("nope.mp3");
  SoundId id = p.engine.services.audio.loadSound("nope.mp3");
  EXPECT_FALSE(id);
  EXPECT_FALSE(p.engine.services.audio.play(id));
  EXPECT_TRUE(p.audio.started().empty());
}

TEST(Fakes, FilesFailOnRequestAndListWrites) {
  testing::MemoryFiles files("/nonexistent");
  EXPECT_TRUE(files.writeDocument("a.tmp", "x"));
  EXPECT_TRUE(files.renameDocument("a.tmp", "a.dat"));
  EXPECT_EQ(files.readDocument("a.dat", 10).bytes, "x");
  EXPECT_EQ(files.readDocument("none", 10).status, DocumentRead::Status::absent);
  // A file that is there but cannot be read gives another status than one that is absent, so a
  // caller can tell lost access from a first start.
  files.setFailReads(true);
  EXPECT_EQ(files.readDocument("a.dat", 10).status, DocumentRead::Status::unreadable);
  files.setFailWrites(true);
  EXPECT_FALSE(files.writeDocument("b", "y"));
  files.setFailRenames(true);
  EXPECT_FALSE(files.renameDocument("a.dat", "c"));
  // Holds the name given to the one write that succeeded: neither the target of the rename nor the
  // failed "b" is listed.
  EXPECT_EQ(files.written(), (std::vector<std::string>{"a.tmp"}));
  EXPECT_FALSE(files.readResource("locale/none.json"));
  files.setResource("locale/strings.json", "{}");
  EXPECT_EQ(files.readResource("locale/strings.json"), "{}");
}

// A built sound is whole; cut short or with a byte changed anywhere it says so.
TEST(Formats, AnMp3TellsWhetherItIsWhole) {
  const auto whole = testing::MemoryFiles().readResource("assets/audio/fx/fx_ball.mp3");
  // Also protects the offsets used below: 60, n - 10 and n / 2 need a file that is long enough.
  ASSERT_TRUE(whole && whole->size() > 1000);
  // Flips a single bit in a copy, so the cases do not affect one another.
  auto changedAt = [&](size_t at) {
    std::string bytes = *whole;
    bytes[at] ^= 0x10;
    return bytes;
  };
  const size_t n = whole->size();
  // An empty damage text means the file is whole. The damage near the end is reported through the
  // checksum over the frames, the one at byte 60 through the first frame's own, and bytes after
  // the music count as no damage.
  const struct {
    std::string bytes;
    std::string damage;
  } cases[] = {
      {*whole, ""},
      {whole->substr(0, n / 2),
       "truncated: " + std::to_string(n / 2) + " of " + std::to_string(n) + " bytes"},
      {changedAt(n - 10), "corrupt: its frames do not match their checksum"},
      {changedAt(60), "corrupt: its first frame does not match its checksum"},
      {"", "empty"},
      {"ID3 and then nothing much", "not an MP3: no frame where its music should begin"},
      {whole->substr(0, 20), "truncated: 20 bytes, not one frame"},
      {*whole + std::string(128, 'T'), ""},  // an ID3v1 tag or padding after the music
  };
  for (const auto& c : cases)
    EXPECT_EQ(formats::mp3Damage(c.bytes), c.damage) << c.bytes.size() << " bytes";
}

TEST(Fakes, MetricsReadPictureHeaders) {
  // The lengths are passed explicitly because the data holds zero bytes, at which a plain C string
  // would end. The two parts make 24 bytes; cut to 20 below, the header lacks its last four and
  // gives no size.
  std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                    std::string("\0\0\x02\xbd\0\0\x01\xf5", 8);
  EXPECT_EQ(formats::pictureSizeOf(png), (formats::PictureSize{701, 501}));
  std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x01\xe0\x02\xd0\x03", 18);
  EXPECT_EQ(formats::pictureSizeOf(jpeg), (formats::PictureSize{720, 480}));
  EXPECT_FALSE(formats::pictureSizeOf("GIF89a"));
  EXPECT_FALSE(formats::pictureSizeOf(png.substr(0, 20)));
  testing::FakeMetrics metrics("/nonexistent");
  // An image that cannot be found measures 0 x 0 until a size is set for it.
  EXPECT_EQ(metrics.imageSize("a.png"), (Size{0, 0}));
  metrics.setImageSize("a.png", {5, 6});
  EXPECT_EQ(metrics.imageSize("a.png"), (Size{5, 6}));
}

TEST(Fakes, DeviceRecordsThroughTheTrace) {
  testing::TestPlatform p;
  p.engine.services.device.openURL("https://example.org/app");
  p.engine.services.device.quit();
  EXPECT_EQ(p.device.urlsOpened, (std::vector<std::string>{"https://example.org/app"}));
  EXPECT_EQ(p.device.quitCount, 1);
  EXPECT_EQ(p.trace("url"), (std::vector<std::string>{"0 url https://example.org/app"}));
  EXPECT_EQ(p.trace("exit").size(), 1u);
}

// The seeds are fixed, so 2000 draws from the 601 possible values give the same outcome on every
// run, and hitting both ends does not depend on luck.
TEST(Random, SeededRangesIncludeBothEnds) {
  Random a(7), b(7);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.random(800, 1400);
    ASSERT_EQ(v, b.random(800, 1400));
    low |= v == 800;
    high |= v == 1400;
    int c = a.coin();
    // Drawn just to keep b in step: without it a would be one draw ahead, and the comparison at
    // the start of the next round would fail.
    b.coin();
    ASSERT_TRUE(c == 1 || c == -1);
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace engine
