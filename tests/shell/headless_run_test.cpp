// Runs the app binary headless with the shell's scripts and checks that every picture it
// took has real content and that the run went through the expected scenes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>

#include "common/json_object.h"
#include "common/save_cipher.h"
#include "common/save_codec.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using tobbelkin::test::slurp;

// Distinct colours and the share of pixels unlike the top-left one.
struct PictureStats {
  int width = 0, height = 0;
  size_t colours = 0;
  double varied = 0;
};

PictureStats statsOf(const fs::path& png) {
  PictureStats stats;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return stats;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  stats.width = s->w;
  stats.height = s->h;
  std::set<uint32_t> colours;
  const auto* pixels = static_cast<const uint32_t*>(s->pixels);
  const uint32_t corner = pixels[0];
  size_t unlike = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = pixels[y * (s->pitch / 4) + x];
      colours.insert(p);
      unlike += p != corner;
    }
  }
  SDL_FreeSurface(s);
  stats.colours = colours.size();
  stats.varied = double(unlike) / (double(stats.width) * stats.height);
  return stats;
}

class ShellScript : public tobbelkin::test::ScratchDirTest {
 protected:
  // Runs a script of tests/shell/scripts in the test's folder, where its shots land.
  std::string run(const std::string& script) {
    const std::string cmd = "cd " + dir_.string() + " && " + TOBBELKIN_BINARY +
                            " --headless --screen 1080x720 --seed 3 --data-dir data" +
                            " --trace trace.txt --script " + TOBBELKIN_SOURCE_DIR +
                            "/tests/shell/scripts/" + script + " 2> stderr.txt";
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir_ / "stderr.txt");
    return slurp(dir_ / "trace.txt");
  }

  void expectRealPicture(const std::string& name) {
    const auto stats = statsOf(dir_ / name);
    EXPECT_EQ(stats.width, 1080) << name;
    EXPECT_EQ(stats.height, 720) << name;
    EXPECT_GT(stats.colours, 500u) << name;  // drawn pictures, not a flat fill
    EXPECT_GT(stats.varied, 0.15) << name;   // more than a background
  }

};

TEST_F(ShellScript, LaunchSplashMenu) {
  const std::string trace = run("launch_splash_menu.txt");
  EXPECT_NE(trace.find(" scene cat-splash"), std::string::npos);
  EXPECT_NE(trace.find("11600 scene cat-menu"), std::string::npos);
  EXPECT_NE(trace.find(" sound assets/audio/fx/menu.mp3"), std::string::npos);
  for (const char* shot : {"launch.png", "splash.png", "menu.png"}) expectRealPicture(shot);
}

TEST_F(ShellScript, MenuSettingsJapaneseMenu) {
  const std::string trace = run("menu_settings_japanese.txt");
  EXPECT_NE(trace.find(" scene restart"), std::string::npos);
  EXPECT_NE(trace.find(" log reiniciando..."), std::string::npos);
  EXPECT_GT(trace.rfind(" scene cat-menu"), trace.find(" scene restart"));
  for (const char* shot : {"settings.png", "menu_ja.png"}) expectRealPicture(shot);
}

// Runs `args` on the app binary in a folder of its own (fresh documents each time) with the
// script; returns the trace.
std::string launchFresh(const fs::path& dir, const std::string& args, const std::string& script) {
  fs::create_directories(dir);
  const std::string cmd = "cd " + dir.string() + " && " + TOBBELKIN_BINARY +
                          " --headless --data-dir data --trace trace.txt " + args + " --script " +
                          TOBBELKIN_SOURCE_DIR + "/tests/shell/scripts/" + script + " 2> stderr.txt";
  const int rc = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir / "stderr.txt");
  return slurp(dir / "trace.txt");
}

std::string afterMark(const std::string& text, const std::string& mark) {
  const size_t at = text.find(mark);
  if (at == std::string::npos) return "";
  const size_t from = at + mark.size();
  return text.substr(from, text.find_first_of("\n\"", from) - from);
}

// Without --seed each launch draws anew from the system: the gate asks other questions,
// the Kitty Room opens on other melodies, and each install has its own userid.
TEST_F(ShellScript, LaunchesWithoutASeedDrawAnew) {
  constexpr int kLaunches = 20;
  struct Launch {
    std::string question, melody, userid;
  };
  // Each launch in a folder of its own, all at once.
  const auto launchOnce = [this](int i) {
    Launch l;
    const fs::path gate = dir_ / ("gate" + std::to_string(i));
    const std::string trace = launchFresh(gate, "--simulator --scene cat-menu", "grown_ups_gate.txt");
    l.question = afterMark(trace, " log gate: ");
    if (const auto plain = tobbelkin::decipherSave(slurp(gate / "data" / "purrbox.dat"),
                                                   tobbelkin::md5Hex(TOBBELKIN_SAVE_PASSPHRASE)))
      l.userid = tobbelkin::parseJsonObject(*plain).value("userid", "");
    const fs::path room = dir_ / ("room" + std::to_string(i));
    launchFresh(room, "--scene purrbox", "kitty_room_melody.txt");
    // The melody's title is the one text of the room's bar.
    l.melody = afterMark(slurp(room / "room.json"), "\"text\":\"");
    return l;
  };
  std::vector<std::future<Launch>> running;
  for (int i = 0; i < kLaunches; ++i) running.push_back(std::async(std::launch::async, launchOnce, i));
  std::set<std::string> questions, melodies, userids;
  for (auto& r : running) {
    const Launch l = r.get();
    EXPECT_FALSE(l.question.empty());
    EXPECT_FALSE(l.melody.empty());
    EXPECT_FALSE(l.userid.empty());
    questions.insert(l.question);
    melodies.insert(l.melody);
    userids.insert(l.userid);
  }
  // The gate draws from 150 questions, not evenly: twenty launches ask fewer than 15
  // different ones about once in 500 runs, fewer than 10 about once in 10^8; one seed
  // for all would ask one.
  EXPECT_GE(questions.size(), 10u);
  EXPECT_GE(melodies.size(), 2u);
  EXPECT_EQ(userids.size(), size_t(kLaunches)) << "each install its own userid";
}

// The window's close button ends the run at once, unless a grown-up keeps the child in:
// then it opens the gate and the app runs on.
TEST_F(ShellScript, TheWindowsCloseButtonEndsTheAppOrAsksTheGate) {
  for (bool kept : {false, true}) {
    const fs::path dir = dir_ / (kept ? "kept" : "free");
    fs::create_directories(dir / "data");
    const nlohmann::json record{{"savever", 1.42},   {"userid", "u"},  {"starts", 1},
                                {"lastrun", {{"year", 2026}, {"yday", 1}}},
                                {"keepInApp", kept}};
    std::ofstream(dir / "data" / "purrbox.dat")
        << tobbelkin::encodeSave(record, tobbelkin::md5Hex(TOBBELKIN_SAVE_PASSPHRASE));
    const std::string trace = launchFresh(dir, "--simulator --scene cat-menu", "window_close.txt");
    if (!kept) {
      EXPECT_NE(trace.find("500 exit"), std::string::npos) << trace;
      EXPECT_FALSE(fs::exists(dir / "after_close.json"));
    } else {
      EXPECT_EQ(trace.find("500 exit"), std::string::npos) << trace;
      EXPECT_NE(trace.find(" log gate: "), std::string::npos) << trace;
      EXPECT_TRUE(fs::exists(dir / "after_close.json"));
      EXPECT_NE(trace.find("1000 exit"), std::string::npos) << "the script's own quit";
    }
  }
}

TEST_F(ShellScript, TheBackKeyInTheMenuLeavesTheAppRunning) {
  const std::string trace = launchFresh(dir_ / "back", "--scene cat-menu", "menu_back_key.txt");
  EXPECT_TRUE(fs::exists(dir_ / "back" / "after_back.json")) << "the script went on";
  // The one exit is the script's own quit, at its end.
  EXPECT_EQ(trace.find(" exit"), trace.rfind(" exit"));
  EXPECT_NE(trace.find("1000 exit"), std::string::npos) << trace;
}

}  // namespace

