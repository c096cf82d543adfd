// The binary under what a hostile file, a failing device or an impatient user gives it:
// signals, a file-size limit, planted files in the data folder, broken shipped files,
// scripts that ask too much. Each case runs the real process headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "common/save_file.h"
#include "tests/reliability/run_app.h"

namespace fs = std::filesystem;

namespace tobbelkin::reliability {
namespace {

class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("reliability_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    launch_.dir = dir_;
  }
  void TearDown() override { fs::remove_all(dir_); }

  size_t countLines(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  fs::path dir_;
  AppLaunch launch_;
};

// Waits (polling the trace the process writes) until the app has entered its first scene.
void whenBooted(const fs::path& trace, pid_t pid, int signal) {
  for (int i = 0; i < 5000 && slurp(trace).find(" scene ") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ::kill(pid, signal);
}

TEST_F(Binary, ASignalStopsAHeadlessRun) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    launch_.script = "wait 86400000\n";
    launch_.whileRunning = [&](pid_t pid) { whenBooted(dir_ / "trace.txt", pid, signal); };
    const AppRun run = runApp(launch_);
    EXPECT_FALSE(run.timedOut) << signal;
    EXPECT_EQ(run.status, 128 + signal) << run.errors;
  }
}

// A script is read with a cap: an endless one is refused at once, not read whole.
TEST_F(Binary, AnEndlessScriptIsRefused) {
  launch_.scriptFile = "/dev/zero";
  const AppRun run = runApp(launch_);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("/dev/zero: larger than 4194304 bytes"), std::string::npos)
      << run.errors;
}

// A script read that blocks (a pipe whose writer sends nothing) ends on a stop signal.
TEST_F(Binary, ASignalEndsABlockedScriptRead) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const fs::path fifo = dir_ / "script.fifo";
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    launch_.scriptFile = fifo;
    launch_.timeoutMs = 3000;
    int writer = -1;
    launch_.whileRunning = [&](pid_t pid) {
      // The writer can open only once the app has opened the pipe to read it.
      for (int i = 0; i < 5000 && writer < 0; ++i) {
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      ::kill(pid, signal);
    };
    const AppRun run = runApp(launch_);
    ::close(writer);
    EXPECT_FALSE(run.timedOut) << signal;
    EXPECT_EQ(run.status, 128 + signal) << run.errors;
  }
}

// Under a file-size limit a save fails (said once) instead of killing the app.
TEST_F(Binary, AFileSizeLimitFailsTheSaveOnceAndTheRunGoesOn) {
  launch_.script = "wait 100\nquit\n";
  launch_.inChild = [] {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
  };
  const AppRun run = runApp(launch_);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(countLines(run.errors, "cannot save: "), 1u) << run.errors;
}

// Whatever stands under the save file's name that is not a record's regular file is left
// as it is, and the launch goes on with the defaults.
TEST_F(Binary, APlantedSaveFileNeverHangsNorExhaustsTheLaunch) {
  const fs::path save = dir_ / "data" / kSaveFileName;
  const std::function<void()> plants[] = {
      [&] { fs::create_symlink("/dev/zero", save); },
      [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); },
      [&] { fs::create_directories(save); },
  };
  for (const auto& plant : plants) {
    fs::remove_all(save);
    plant();
    launch_.script = "wait 100\nquit\n";
    const AppRun run = runApp(launch_);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("playing on the defaults"), std::string::npos) << run.errors;
    EXPECT_EQ(countLines(run.trace, " save "), 0u);
    EXPECT_FALSE(fs::is_regular_file(save));
  }
}

// A link planted under the temporary name never leads the save out of the data folder.
TEST_F(Binary, ALinkedTemporaryFileIsNotWrittenThrough) {
  std::ofstream(dir_ / "outside.txt") << "keep me";
  fs::create_symlink(dir_ / "outside.txt", dir_ / "data" / kSaveTempName);
  const AppRun run = runApp(launch_);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(slurp(dir_ / "outside.txt"), "keep me");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "data" / kSaveFileName));
  EXPECT_FALSE(fs::exists(dir_ / "data" / kSaveTempName));
}

// A folder under the temporary name (empty or not) is moved aside, so saves go on.
TEST_F(Binary, AFolderUnderTheTemporaryNameNeverStopsTheSaves) {
  const fs::path temp = dir_ / "data" / kSaveTempName;
  for (const bool empty : {true, false}) {
    fs::remove_all(dir_ / "data");
    fs::create_directories(temp);
    if (!empty) std::ofstream(temp / "inside.txt") << "keep me";
    const AppRun run = runApp(launch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(countLines(run.trace, " save "), 2u) << run.errors;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "data" / kSaveFileName));
    EXPECT_FALSE(fs::exists(temp));
    const fs::path aside = temp.string() + ".moved-aside";
    EXPECT_TRUE(fs::is_directory(aside));
    if (!empty) {
      EXPECT_EQ(slurp(aside / "inside.txt"), "keep me");
    }
    EXPECT_EQ(countLines(run.errors, "moved aside"), 1u) << run.errors;
  }
}

// On the disk too, a damaged save is kept under its dated name and never written over.
TEST_F(Binary, DamagedSavesAreKeptUnderDatedNames) {
  const fs::path data = dir_ / "data";
  launch_.flags = {"--date", "2026-05-04T08:09:10"};
  for (const char* damaged : {"first damaged record", "second damaged record"}) {
    std::ofstream(data / kSaveFileName) << damaged;
    const AppRun run = runApp(launch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("purrbox.dat is damaged"), std::string::npos) << run.errors;
  }
  const std::string stamp = std::string(kSaveFileName) + ".damaged-20260504-080910";
  EXPECT_EQ(slurp(data / stamp), "first damaged record");
  EXPECT_EQ(slurp(data / (stamp + "-2")), "second damaged record");
  EXPECT_TRUE(fs::is_regular_file(data / kSaveFileName));
}

// Without a usable data folder (no HOME nor XDG_DATA_HOME, a relative XDG_DATA_HOME, a
// HOME that does not exist) the settings live in memory only, said once: nothing is
// written into the working folder, and no HOME is made.
TEST_F(Binary, WithoutADataFolderTheSettingsStayInMemory) {
  const fs::path work = dir_ / "work";
  const std::vector<std::string> environments[] = {
      {"HOME=", "XDG_DATA_HOME="},
      {"HOME=", "XDG_DATA_HOME=relative/data"},
      {"HOME=" + (dir_ / "no-such-home").string(), "XDG_DATA_HOME="},
  };
  for (const auto& environment : environments) {
    fs::remove_all(work);
    fs::create_directories(work);
    launch_.givenDataDir = false;
    launch_.environment = environment;
    launch_.inChild = [path = work.string()] { (void)::chdir(path.c_str()); };
    const AppRun run = runApp(launch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(work)) << environment[1];
    EXPECT_FALSE(fs::exists(dir_ / "no-such-home"));
    EXPECT_EQ(countLines(run.errors, "no data folder"), 1u) << run.errors;
    EXPECT_EQ(countLines(run.errors, "cannot save"), 0u) << run.errors;
    EXPECT_EQ(countLines(run.trace, " save "), 0u);
  }
}

// Lines said while the device is set up (no audio device) reach the trace, not only the
// standard error.
TEST_F(Binary, NoAudioDeviceIsSaidInTheTrace) {
  launch_.headless = false;
  // A window on SDL's dummy display: its offscreen display loads Mesa's EGL, which leaks
  // in the sanitized build once it has been unloaded, and is not what is tested here.
  launch_.environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-driver"};
  launch_.script = "wait 100\nquit\n";
  const AppRun run = runApp(launch_);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(countLines(run.trace, " log no audio device ("), 1u) << run.trace;
  EXPECT_EQ(countLines(run.errors, "no audio device ("), 1u) << run.errors;
}

// A copy of the built resource folder, each file a link to the real one, so a test can
// damage a few of them.
fs::path mirrorResources(const fs::path& to) {
  const fs::path from = TOBBELKIN_DEFAULT_RESOURCE_DIR;
  fs::create_directories(to);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory())
      fs::create_directories(target);
    else
      fs::create_symlink(entry.path(), target);
  }
  return to;
}

// Every damaged resource is said once in the trace, by name and reason in plain words,
// and the run plays on: a truncated sound, a broken tiled copy of a picture, a broken
// language table, a missing English one.
TEST_F(Binary, DamagedResourcesAreSaidOnceEachByNameAndReason) {
  const fs::path res = mirrorResources(dir_ / "res");
  auto replace = [&](const std::string& path, const std::string& bytes) {
    fs::remove(res / path);
    std::ofstream(res / path, std::ios::binary) << bytes;
  };
  const std::string sound = "assets/audio/fx/menu.mp3";
  const std::string whole = slurp(fs::path(TOBBELKIN_DEFAULT_RESOURCE_DIR) / sound);
  replace(sound, whole.substr(0, whole.size() / 2));
  replace("assets/img/piano/splash-cat.tiles", "TBKTILES broken");
  replace("locale/strings_ja.json", "{ broken");
  fs::remove(res / "locale/strings_en.json");
  launch_.environment = {"TOBBELKIN_RESOURCE_DIR=" + res.string()};
  // Splash and menu, where each of them is used (the menu music twice), drawn twice.
  const std::string shot = "shot " + (dir_ / "shot.png").string() + "\n";
  launch_.script = "wait 1000\n" + shot + "wait 11000\n" + shot + "quit\n";
  const struct {
    const char* language;
    std::vector<std::string> lines;
  } cases[] = {
      {"en",
       {" log locale/strings_en.json\tfile not found",
        " log sound damaged: " + res.string() + "/" + sound + " (truncated: " +
            std::to_string(whole.size() / 2) + " of " + std::to_string(whole.size()) +
            " bytes); it plays as far as it decodes",
        " log image assets/img/piano/splash-cat.png: its tiles are broken, the picture is read "
        "instead"}},
      {"ja",
       {" log locale/strings_ja.json is damaged (not a JSON object of texts): the default texts "
        "are shown"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dataDir(launch_));
    launch_.flags = {"--lang", c.language};
    const AppRun run = runApp(launch_);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.trace.find("scene cat-menu"), std::string::npos) << run.trace;
    for (const std::string& line : c.lines)
      EXPECT_EQ(countLines(run.trace, line + "\n"), 1u) << line << "\n" << run.trace;
  }
}

// The shipped default strings broken: the app says so and exits with a failure.
TEST_F(Binary, ABrokenDefaultStringTableEndsTheRunWithAFailure) {
  const fs::path resources = dir_ / "res";
  fs::create_directories(resources / "locale");
  for (const auto& entry : fs::directory_iterator(TOBBELKIN_DEFAULT_RESOURCE_DIR))
    if (entry.path().filename() != "locale")
      fs::create_symlink(entry.path(), resources / entry.path().filename());
  std::ofstream(resources / "locale" / "strings.json") << "{ broken";
  launch_.environment = {"TOBBELKIN_RESOURCE_DIR=" + resources.string()};
  const AppRun run = runApp(launch_);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("The default locale/strings.json file must be provided."), std::string::npos)
      << run.errors;
}

// Suspended, the app's clock stands still as in a window: 20 s away do not bring the
// splash's 11.6 s change to the menu any closer.
TEST_F(Binary, ASuspendedHeadlessRunStopsItsClock) {
  launch_.script = "wait 1000\nsuspend\nwait 20000\nresume\nwait 5000\nquit\n";
  const AppRun run = runApp(launch_);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.trace.find("scene cat-splash"), std::string::npos);
  EXPECT_EQ(run.trace.find("scene cat-menu"), std::string::npos) << run.trace;
  EXPECT_NE(run.trace.find("6000 exit quit"), std::string::npos) << run.trace;
}

// A script that asks for too much is refused before the run, naming its file and line;
// an error while it runs names them too.
TEST_F(Binary, ScriptErrorsNameTheFileAndLine) {
  const std::string file = (dir_ / "script.txt").string();
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {"wait 10\ndrag 0 10 10 20 20 2147483647\n", file + ": script line 2: drag wants a duration"},
      {"wait 10\nshot " + (dir_ / "none" / "x.png").string() + "\n",
       file + ": script line 2: cannot write the picture"},
      {"\xEF\xBB\xBFtap 1 \x01\xfe\n", file + ": script line 1: tap wants two numbers"},
  };
  for (const auto& c : cases) {
    launch_.script = c.script;
    const AppRun run = runApp(launch_);
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_TRUE(std::all_of(run.errors.begin(), run.errors.end(),
                            [](char ch) { return ch == '\n' || (ch >= 0x20 && ch < 0x7f); }))
        << run.errors;
  }
}

}  // namespace
}  // namespace tobbelkin::reliability
