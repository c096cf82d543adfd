// The binary as a parent or a packager meets it from a terminal: the flags that answer and
// end, a typo, no display, a second copy. Each run is guarded by `timeout`, so a run that
// would go on unseen fails instead of hanging the suite.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/sdl/platform/instance_lock.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("launch_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary with no display at all (neither X nor Wayland, no driver asked for), or
  // with the variables `env` sets.
  Outcome run(const std::string& args, const std::string& env = "") {
    const std::string cmd = "cd '" + dir_.string() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                            "SDL_AUDIODRIVER=dummy " + env + " timeout 20 '" TOBBELKIN_BINARY
                            "' " + args + " > out.txt 2> err.txt";
    const int rc = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = slurp(dir_ / "out.txt");
    r.err = slurp(dir_ / "err.txt");
    return r;
  }
  fs::path dir_;
};

TEST_F(Launch, FlagsThatAnswerAndEndAndOnesThatRefuse) {
  const struct {
    const char* args;
    int status;
    const char* out;  // text expected on standard output ("" none)
    const char* err;  // and on standard error
    const char* env = "";
  } cases[] = {
      {"--help", 0, "--data-dir DIR", ""},
      {"--help", 0, "--modo pentagrama|guiado", ""},
      {"--version", 0, "tobbelkin " TOBBELKIN_VERSION "\n", ""},
      {"--verison", 2, "", "unknown flag --verison"},
      {"--screen", 2, "", "--screen needs a value"},
      // 124 would be timeout's: the app started unseen and did not end.
      {"--data-dir data", 1, "", "no display to open a window on (neither DISPLAY"},
      // A display named but not there is not "none set".
      {"--data-dir data", 1, "", "cannot open the display DISPLAY=:65000 (", "DISPLAY=:65000"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << ": " << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
  }
}

// A flag added to the binary without a line in the man page would leave a parent guessing.
TEST_F(Launch, TheManPageNamesEveryFlagTheHelpLists) {
  const Outcome help = run("--help");
  ASSERT_EQ(help.status, 0);
  // groff writes a dash as \-.
  std::string man = slurp(fs::path(TOBBELKIN_SOURCE_DIR) / "desktop/tobbelkin.6.in");
  for (size_t at; (at = man.find("\\-")) != std::string::npos;) man.erase(at, 1);
  std::istringstream lines(help.out);
  int flags = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("--");
    if (at == std::string::npos) continue;
    const std::string flag = line.substr(at, line.find_first_of(" ,", at) - at);
    ++flags;
    EXPECT_NE(man.find(flag), std::string::npos) << flag;
  }
  EXPECT_GT(flags, 10);
}

TEST_F(Launch, ASecondCopyOnTheSameDataFolderSaysSoAndEnds) {
  engine::sdl::InstanceLock first;
  ASSERT_EQ(first.take((dir_ / "data").string(), ".tobbelkin.lock"),
            engine::sdl::InstanceLock::Result::taken);
  const Outcome second = run("--headless --data-dir data");
  EXPECT_EQ(second.status, 3) << second.err;
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  EXPECT_FALSE(fs::exists(dir_ / "data/purrbox.dat")) << "the second copy wrote the save";
  // Another folder is another child's: that copy runs.
  EXPECT_EQ(run("--headless --data-dir other").status, 0);
}

}  // namespace
