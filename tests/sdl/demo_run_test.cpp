// Runs the demo binary headless with small scripts and checks its picture and trace.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sdl/demo_scene.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status;
  std::string trace;
  std::string errors;
};

using tobbelkin::test::slurp;

class DemoRun : public tobbelkin::test::ScratchDirTest {
 protected:
  // Writes the script to a file, runs the demo through the shell and waits for it to end. `flags`
  // replaces the default screen size instead of adding to it. Runs within one test share the
  // folder, so a second run writes over the first one's files; the trace and errors are already
  // copied into the first RunResult by then.
  RunResult run(const std::string& script, const std::string& flags = "--screen 960x480") {
    fs::path s = dir_ / "script.txt";
    std::ofstream(s) << script;
    std::string cmd = std::string(DEMO_BINARY) + " --headless --seed 7 --data-dir " +
                      (dir_ / "data").string() + " --trace " + (dir_ / "trace.txt").string() +
                      " --script " + s.string() + " " + flags + " 2> " +
                      (dir_ / "stderr.txt").string();
    int rc = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code. An ending other than a normal exit
    // becomes -1, which equals neither the 0 nor the 2 the tests expect.
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir_ / "trace.txt"),
            slurp(dir_ / "stderr.txt")};
  }

};

// Owns a decoded screenshot. `s` is null if the file could not be loaded or converted, and at()
// and inkWidth() read through it unchecked, so a test asserts `p.s` first.
struct Picture {
  SDL_Surface* s;
  explicit Picture(const fs::path& p) {
    SDL_Surface* raw = IMG_Load(p.c_str());
    s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(raw);
  }
  ~Picture() { SDL_FreeSurface(s); }
  uint32_t at(int x, int y) const {
    return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
  }
  // The width of the dark ink in a band of rows, between x0 and x1.
  int inkWidth(int x0, int x1, int y0, int y1) const {
    // The first and last column holding a dark pixel, judged by green alone: black text has 0, the
    // background 214. Gaps between letters count as width. Ink in columns 10 to 14 gives 5, and a
    // band with none gives 0.
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (((at(x, y) >> 8) & 255) < 100) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return first < 0 ? 0 : last - first + 1;
  }
};

constexpr uint32_t kBackground = 0xFFFFD68B;  // 255, 214, 139

TEST_F(DemoRun, DrawsTheSceneLetterboxedAndTracesItsEvents) {
  // The tap is in content units: 660, 60 is the button's centre, which lies at 780 on this screen.
  // The waits add up to the times checked below, the sound at 100 and the exit at 150.
  RunResult r =
      run("wait 100\n"
          "tap 660 60\n"
          "wait 50\n"
          "shot " +
          (dir_ / "a.png").string() +
          "\n"
          "dump " +
          (dir_ / "tree.json").string() +
          "\n"
          "quit\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture p(dir_ / "a.png");
  ASSERT_TRUE(p.s);
  ASSERT_EQ(p.s->w, 960);
  ASSERT_EQ(p.s->h, 480);
  // A 2:1 screen shows 120 px of margin each side at scale 1, in the background colour.
  for (int y : {0, 100, 240, 479}) {
    EXPECT_EQ(p.at(5, y), kBackground) << y;
    EXPECT_EQ(p.at(954, y), kBackground) << y;
  }
  // The red square sits where the content puts it, shifted by the margin.
  EXPECT_EQ(p.at(120 + int(engine::sdl::demo::kRedRectX), int(engine::sdl::demo::kRedRectY)),
            0xFFDC1E1Eu);
  // The mirrored picture (the fourth) starts with the colour the plain one ends with.
  EXPECT_EQ(p.at(120 + 60 - 30, 170 - 30), 0xFF2A6FDBu);
  // Both samples lie 30 left of and above the centre of a 64-pixel picture, 2 pixels in from its
  // corner. Unmirrored that is column 2, cell 0, blue; mirrored it is column 61, cell 3, orange.
  EXPECT_EQ(p.at(120 + 300 - 30, 170 - 30), 0xFFFF8C1Au);
  // Arabic joins: four connected behs are far narrower than four lone ones.
  int joined = p.inkWidth(120 + int(engine::sdl::demo::kJoinedX), 120 + 540, 415, 470);
  int alone = p.inkWidth(120 + int(engine::sdl::demo::kIsolatedX), 120 + 720, 415, 470);
  ASSERT_GT(alone, 5);
  // With a lone letter 20 wide the joined word must stay under 60, where four separate letters
  // would take about 80.
  EXPECT_LT(joined, 3 * alone) << "joined " << joined << " alone " << alone;

  EXPECT_NE(r.trace.find(" scene demo\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find(" log demo ready\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("100 sound " + (dir_ / "data/demo/beep.wav").string()), std::string::npos)
      << r.trace;
  EXPECT_NE(r.trace.find("150 exit"), std::string::npos) << r.trace;
  std::string tree = slurp(dir_ / "tree.json");
  EXPECT_NE(tree.find("snap"), std::string::npos);
}

TEST_F(DemoRun, TwoRunsWithOneSeedAndScriptGiveTheSameBytes) {
  std::string script =
      "drag 1 100 300 400 300 200\nwait 300\nshot " + (dir_ / "x.png").string() + "\n";
  RunResult first = run(script);
  ASSERT_EQ(first.status, 0) << first.errors;
  // Read before the second run, which saves its own picture to the same path.
  std::string png = slurp(dir_ / "x.png");
  RunResult second = run(script);
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_FALSE(png.empty());
  EXPECT_TRUE(png == slurp(dir_ / "x.png")) << "the pictures differ";
}

TEST_F(DemoRun, ASameAspectScreenHasNoMargin) {
  RunResult r = run("shot " + (dir_ / "b.png").string() + "\n", "--screen 1080x720");
  ASSERT_EQ(r.status, 0) << r.errors;
  Picture p(dir_ / "b.png");
  ASSERT_TRUE(p.s);
  // 1080 x 720 is the 720 x 480 content at scale 1.5 exactly, so the square's centre is at 90, 90
  // with no margin to add.
  EXPECT_EQ(p.at(int(engine::sdl::demo::kRedRectX * 1.5), int(engine::sdl::demo::kRedRectY * 1.5)),
            0xFFDC1E1Eu);
}

TEST_F(DemoRun, ABadScriptLineStopsWithItsNumberAndStatusTwo) {
  RunResult r = run("wait 10\ntap 1 2\nfly 3\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("script line 3: unknown command 'fly'"), std::string::npos) << r.errors;
  RunResult unwritable = run("wait 10\nshot /nonexistent-dir/x.png\n");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.errors.find("script line 2:"), std::string::npos) << unwritable.errors;
}

TEST_F(DemoRun, BadFlagsStopWithStatusTwo) {
  RunResult r = run("quit\n", "--screen wide");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--screen"), std::string::npos) << r.errors;
}

}  // namespace
