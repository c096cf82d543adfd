// The script runner on a test engine: when commands run, what a drag sends, and how an
// error names its line.
#include "engine/sdl/script/script_runner.h"

#include <gtest/gtest.h>

#include "engine/testing/test_platform.h"

namespace engine::sdl {
namespace {

// Runs a script against a test engine and keeps two logs: touches as the display delivers them,
// and the calls made to the host. Use a new one for each test, since the clock and both logs carry
// on from run to run.
struct Fixture {
  testing::TestPlatform platform;
  Engine& engine = platform.engine;
  std::vector<std::string> touches;  // "<ms> <phase> <id> <x> <y>"
  std::vector<std::string> host;

  Fixture() {
    // The rectangle is placed by its centre, so it spans 0 to 720 by 0 to 480 and even a tap at
    // (10, 10) lands on it.
    auto pad = engine.display.newRect(engine.stage(), 360, 240, 720, 480);
    pad->addTouchListener([this](const TouchEvent& e) {
      touches.push_back(std::to_string(engine.clock.now()) + " " + phaseName(e.phase) + " " +
                        std::to_string(e.id) + " " + std::to_string(int(e.x)) + " " +
                        std::to_string(int(e.y)));
      return true;
    });
  }

  // Runs the script as the headless loop does: due commands, then a jump to the next.
  std::string run(const std::string& text) {
    script::ParseResult parsed = script::parse(text);
    // A parse error comes back the same way as a failed command, so a test compares one string for
    // both.
    if (!parsed.error.empty()) return parsed.error;
    ScriptHost h;
    h.shot = [this](const std::string& p) {
      host.push_back("shot " + p);
      // Reports failure for this one name, after logging the call, so a test can see that the
      // command was tried.
      return p != "bad.png";
    };
    h.dump = [this](const std::string& p) {
      host.push_back("dump " + p);
      return true;
    };
    h.key = [this](const std::string& n, bool down) {
      host.push_back("key " + n + (down ? " down" : " up"));
    };
    h.suspend = [this] { host.push_back("suspend"); };
    h.resume = [this] { host.push_back("resume"); };
    h.quit = [this] { host.push_back("quit"); };
    // The last argument is the frame rate that spaces a drag's moves: at 30 a second they fall
    // about 33 ms apart.
    ScriptRunner runner(parsed.lines, engine, h, 30);
    while (true) {
      std::string error = runner.runDue();
      if (!error.empty()) return error;
      if (runner.finished()) return "";
      const int64_t due = runner.nextDue();
      // The engine moves first, by the gap between the runner's old time and the next due one.
      // Were the runner advanced before this, the gap would be zero and the engine's clock would
      // stand still.
      engine.advance(static_cast<int>(due - runner.now()));
      runner.advanceTo(due);
    }
  }
};

TEST(ScriptRunner, ADragMovesOncePerFrameAndEndsWhereItSays) {
  Fixture f;
  ASSERT_EQ(f.run("wait 100\ndrag 1 100 200 190 200 100\n"), "");
  // 90 pixels in 100 ms is three frames of 30 pixels each. The last move and the end share both
  // time and place, so the finger lifts exactly where the drag says.
  const std::vector<std::string> expected = {"100 began 1 100 200", "133 moved 1 130 200",
                                             "167 moved 1 160 200", "200 moved 1 190 200",
                                             "200 ended 1 190 200"};
  EXPECT_EQ(f.touches, expected);
}

TEST(ScriptRunner, CommandsWaitForTheClockAndTheLastWaitRunsOut) {
  Fixture f;
  ASSERT_EQ(f.run("key back down\nwait 250\nshot a.png\nsuspend\nresume\ndump t.json\nwait 40\n"),
            "");
  EXPECT_EQ(f.host, (std::vector<std::string>{"key back down", "shot a.png", "suspend", "resume",
                                              "dump t.json"}));
  // 250 + 40: the closing wait is run out although no command follows it.
  EXPECT_EQ(f.engine.clock.now(), 290);
}

TEST(ScriptRunner, AFailedCommandStopsTheScriptNamingItsLine) {
  Fixture f;
  EXPECT_EQ(f.run("wait 10\n\nshot bad.png\nshot never.png\n"),
            "script line 3: cannot write the picture bad.png");
  EXPECT_EQ(f.host, std::vector<std::string>{"shot bad.png"});
}

// A script plays a MIDI keyboard as it taps: each note heard at its time.
TEST(ScriptRunner, MidiNotesReachTheInputAtTheirTimes) {
  Fixture f;
  std::vector<std::string> heard;
  f.engine.input.addMidiListener([&](const MidiNote& n) {
    heard.push_back(std::to_string(f.engine.clock.now()) + (n.on ? " on " : " off ") + std::to_string(n.key) +
                    " " + std::to_string(n.velocity));
    return true;
  });
  // A note-off has no velocity in the script and is heard with 0. Commands with no wait between
  // them share one time.
  EXPECT_EQ(f.run("midi on 60 100\nmidi on 64 1\nwait 250\nmidi off 60\nmidi off 64\n"), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"0 on 60 100", "0 on 64 1", "250 off 60 0", "250 off 64 0"}));
}

TEST(ScriptRunner, QuitEndsTheScriptAtOnce) {
  Fixture f;
  // Nothing after quit runs, not even the wait, so the clock stays at 0.
  EXPECT_EQ(f.run("tap 10 10\nquit\nwait 1000\ntap 20 20\n"), "");
  EXPECT_EQ(f.host, std::vector<std::string>{"quit"});
  EXPECT_EQ(f.touches.size(), 2u);  // the first tap's down and up
  EXPECT_EQ(f.engine.clock.now(), 0);
}

}  // namespace
}  // namespace engine::sdl
