// Every scene's scripted shots drawn by both renderers, headless: the software frame (our
// own loops onto SDL's surface) and SDL's GPU renderer, which every real device takes,
// here OpenGL drawn by Mesa's llvmpipe in a private Xvfb. The shots must agree within a
// tolerance that forgives anti-aliased edges (tests/support/tolerant_compare.h), and at
// rest the GPU path uploads nothing. The shots and the differing pixels (red) stay in
// <build>/tests/render/shots/<case>/.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/read_file.h"
#include "tests/support/tolerant_compare.h"

namespace fs = std::filesystem;

namespace {

using tobbelkin::test::slurp;

// At most this share of a shot's pixels may differ, and no connected patch of them be
// larger than this: what a shape that ends elsewhere or an edge drawn in steps leaves.
constexpr double kMostDiffering = 0.005;
constexpr int kLargestPatch = 50;

// A private X server for the whole program, on a display of its choosing.
class PrivateX {
 public:
  static PrivateX& instance() {
    static PrivateX x;
    return x;
  }
  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

 private:
  PrivateX() {
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // It never resets: a server that resets as the last run's app leaves refuses the
      // next app if it connects meanwhile.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (pid_ < 0 || number.empty())
      failure_ = "Xvfb did not start (is the xvfb package installed?)";
    else
      display_ = ":" + number;
  }
  ~PrivateX() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid_ = -1;
  std::string display_, failure_;
};

struct Case {
  std::string name, scene, screen;
  std::vector<std::string> shots;  // the pictures the script takes
  std::string script;
  std::string flags = "";  // the app's own, for both runs
  // Whether the scene comes to rest after the script, and is then checked to upload
  // nothing (the splash's dream never does: its masked pictures are made every frame).
  bool rests = true;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

SDL_Surface* load(const fs::path& png) {
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// The software shot darkened, the differing pixels red.
void writeDifference(SDL_Surface* shot, const tobbelkin::test::FrameDifference& d,
                     const fs::path& png) {
  SDL_Surface* out = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      uint32_t& p = static_cast<uint32_t*>(out->pixels)[size_t(y) * (out->pitch / 4) + x];
      p = d.mask[size_t(y) * d.width + x] ? 0xFFFF0000u : 0xFF000000u | ((p >> 2) & 0x3F3F3F);
    }
  IMG_SavePNG(out, png.c_str());
  SDL_FreeSurface(out);
}

class BothRenderers : public ::testing::TestWithParam<Case> {
 protected:
  // Runs `script` in the case's scene with `renderer` in a folder of that name; false with
  // the reason in `error` when the app failed. Its standard error goes to `error` either
  // way. The accelerated run takes --stats, which draws every frame, as on a device (a
  // raster is made at its exact scale once it has held still a second of frames).
  bool run(const std::string& renderer, const std::string& script, std::string& error) {
    const fs::path dir = dir_ / renderer;
    std::ofstream(dir_ / (renderer + ".txt")) << script;
    fs::create_directories(dir / "data");
    const Case& c = GetParam();
    // Mesa's driver keeps allocations of its own at exit: not ours to report; and
    // llvmpipe draws with two threads, so that the suite beside it keeps its cores.
    const std::string env = "DISPLAY=" + PrivateX::instance().display() +
                            " LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ";
    const std::string cmd = "cd " + dir.string() + " && " + env + TOBBELKIN_BINARY +
                            " --headless --renderer " + renderer +
                            (renderer == "accelerated" ? " --stats" : "") + " --screen " + c.screen +
                            " --scene " + c.scene + " " + c.flags +
                            " --seed 3 --date 2026-05-01T10:00:00 --data-dir data --script " +
                            (dir_ / (renderer + ".txt")).string() + " 2> stderr.txt";
    const int rc = std::system(cmd.c_str());
    error = slurp(dir / "stderr.txt");
    return WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
  }

  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::path(RENDER_PATHS_OUT) / (GetParam().name + "_" + test.substr(0, test.find('/')));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (!PrivateX::instance().failure().empty()) GTEST_SKIP() << PrivateX::instance().failure();
  }

  // The accelerated run of `script`; skips the test, saying why, where OpenGL cannot start.
  void runAccelerated(const std::string& script, std::string& error) {
    if (run("accelerated", script, error)) return;
    if (error.find("no accelerated renderer") != std::string::npos ||
        error.find("no window") != std::string::npos)
      GTEST_SKIP() << "no OpenGL under Xvfb (is libgl1-mesa-dri installed?): " << error;
    FAIL() << "the accelerated run failed: " << error;
  }

  fs::path dir_;
};

// The shots agree; then, left alone for a while, the scene uploads no texture: the last
// second of its frames (a figure of --stats, as are the draw calls) makes none.
TEST_P(BothRenderers, DrawTheSameShotsAndUploadNothingAtRest) {
  std::string error;
  const Case& c = GetParam();
  runAccelerated(c.script + (c.rests ? "wait 3000\n" : ""), error);
  if (IsSkipped() || HasFailure()) return;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(error, m,
                                std::regex("gpu draw calls a frame p50 ([0-9]+).*the last 30 "
                                           "frames: ([0-9]+) uploads, ([0-9]+) bytes")))
      << error;
  EXPECT_GT(std::stoi(m[1]), 0);
  if (c.rests) {
    EXPECT_EQ(m[2].str(), "0") << m[0];
    EXPECT_EQ(m[3].str(), "0") << m[0];
  }
  ASSERT_TRUE(run("software", c.script, error)) << error;
  for (const std::string& shot : c.shots) {
    SCOPED_TRACE(shot);
    SDL_Surface* software = load(dir_ / "software" / shot);
    SDL_Surface* accelerated = load(dir_ / "accelerated" / shot);
    ASSERT_TRUE(software && accelerated) << "a shot is missing";
    const auto d = tobbelkin::test::compareTolerantly(software, accelerated);
    if (d.share() > kMostDiffering || d.largestPatch > kLargestPatch)
      writeDifference(software, d, dir_ / (fs::path(shot).stem().string() + "-difference.png"));
    const SDL_Rect& box = d.largestPatchBox;
    // The margin, for the log: how close a change comes to the tolerance.
    std::cout << shot << ": " << 100 * d.share() << " % of the pixels differ, the largest patch "
              << d.largestPatch << " px\n";
    EXPECT_LE(d.share(), kMostDiffering) << "of the pixels differ; see " << dir_.string();
    EXPECT_LE(d.largestPatch, kLargestPatch)
        << "pixels in one patch, within " << box.w << " x " << box.h << " at " << box.x << ", "
        << box.y << "; see " << dir_.string();
    SDL_FreeSurface(software);
    SDL_FreeSurface(accelerated);
  }
}

// Each scene at rest and after a touch (the splash at rest, and its dream); the Kitty Room
// by night, guided learning, the grown-ups' gate and area, the rest picture; the Kitty Room
// and the piano on a wide phone.
const Case kCases[] = {
    {"splash_1280x720", "cat-splash", "1280x720", {"rest.png"}, "wait 1500\nshot rest.png\n"},
    // Its dream (from five seconds): a picture cut by a mask, swaying, in a bubble.
    {"dream_1280x720", "cat-splash", "1280x720", {"dream.png"}, "wait 6800\nshot dream.png\n",
     "", false},
    {"menu_1280x720", "cat-menu", "1280x720", {"rest.png", "games.png"},
     "wait 2000\nshot rest.png\ntap 593 227\nwait 1500\nshot games.png\n"},
    // The settings, their grown-ups' button, the gate's sum answered (seed 3: thirty plus
    // one; another would leave the gate in the second shot), and the area it opens.
    {"parents_1280x720", "cat-menu", "1280x720", {"gate.png", "parents.png"},
     "wait 500\ntap 667 430\nwait 300\ntap 360 340\nwait 500\nshot gate.png\ntap 318 275\n"
     "tap 150 275\ntap 570 345\nwait 1000\nshot parents.png\n"},
    // The rest picture, shown before its first look at the play timer sends it back to
    // the menu (no limit is set).
    {"rest_1280x720", "rest", "1280x720", {"rest.png"}, "wait 800\nshot rest.png\n"},
    {"purrbox_1280x720", "purrbox", "1280x720", {"rest.png", "singing.png", "night.png"},
     "wait 2000\nshot rest.png\ntap 593 227\nwait 600\nshot singing.png\ntap 664 165\n"
     "wait 3500\nshot night.png\n"},
    {"purrbox_2400x1080", "purrbox", "2400x1080", {"rest.png"}, "wait 2000\nshot rest.png\n"},
    {"magic_1280x720", "magic", "1280x720", {"rest.png", "touched.png"},
     "wait 2000\nshot rest.png\ntap 360 300\nwait 1500\nshot touched.png\n"},
    {"galaxy_1280x720", "galaxy", "1280x720", {"rest.png", "touched.png"},
     "wait 2000\nshot rest.png\ntap 360 240\nwait 1500\nshot touched.png\n"},
    {"piano_1280x720", "piano", "1280x720", {"rest.png", "pressed.png"},
     "wait 2000\nshot rest.png\ntouch began 1 100 420\nwait 300\nshot pressed.png\n"
     "touch ended 1 100 420\n"},
    {"guided_1280x720", "piano", "1280x720", {"rest.png", "pressed.png"},
     "wait 2000\nshot rest.png\ntouch began 1 100 420\nwait 300\nshot pressed.png\n"
     "touch ended 1 100 420\n", "--modo guiado"},
    {"piano_2400x1080", "piano", "2400x1080", {"rest.png"}, "wait 2000\nshot rest.png\n"},
};

#ifdef RENDER_PATHS_ONE_SCENE
INSTANTIATE_TEST_SUITE_P(Scenes, BothRenderers,
                         ::testing::Values(*std::find_if(std::begin(kCases), std::end(kCases),
                                                         [](const Case& c) {
                                                           return c.name == "piano_1280x720";
                                                         })),
                         [](const auto& info) { return info.param.name; });
#else
INSTANTIATE_TEST_SUITE_P(Scenes, BothRenderers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });
#endif

}  // namespace
