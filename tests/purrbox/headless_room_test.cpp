// The Kitty Room through the app binary, headless: the day-and-night script (every cat
// sings, every prop answers once, the light goes off, a picture by day and one at night),
// and a room whose resource folder lacks a picture and a sound.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using tobbelkin::test::slurp;

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Picture {
  int width = 0, height = 0;
  double luma = 0;  // mean, 0..255
};

// Reads a picture's size and mean brightness. A file that can't be loaded gives zeros for all
// three.
Picture look(const fs::path& png) {
  Picture picture;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return picture;
  // Converting to one known format lets the shifts below take red, green and blue from fixed bits
  // whatever the file held.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  picture.width = s->w;
  picture.height = s->h;
  double sum = 0;
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, which is in bytes and may be more than the width times four.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // The weights add up to 1, so white gives 255, black 0 and pure green about 150.
    for (int x = 0; x < s->w; ++x)
      sum += 0.3 * ((row[x] >> 16) & 255) + 0.59 * ((row[x] >> 8) & 255) + 0.11 * (row[x] & 255);
  }
  SDL_FreeSurface(s);
  picture.luma = sum / (double(picture.width) * picture.height);
  return picture;
}

class HeadlessRoom : public tobbelkin::test::ScratchDirTest {
 protected:
  // Runs the app inside the scratch folder, so the relative names for data, trace and pictures
  // land there. The environment text stands directly before the binary and applies to that command
  // alone. The trace comes back even when the run has failed.
  std::string run(const std::string& script, const std::string& environment = "") {
    const std::string cmd =
        "cd " + dir_.string() + " && " + environment + " " + TOBBELKIN_BINARY +
        " --headless --screen 1280x720 --seed 3 --scene purrbox --data-dir data" +
        " --trace trace.txt --script " + script + " > stdout.txt 2> stderr.txt";
    // system() returns a wait status and not the exit code, so it has to be unpacked. A failed cd
    // also ends up here as a non-zero exit.
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir_ / "stderr.txt");
    return slurp(dir_ / "trace.txt");
  }

};

TEST_F(HeadlessRoom, DayAndNight) {
  const std::string trace =
      run(std::string(TOBBELKIN_SOURCE_DIR) + "/tests/purrbox/scripts/room_day_night.txt");
  EXPECT_EQ(count(trace, " sound assets/audio/purrbox/"), 8) << "eight cats sing";
  // These are beginnings of file names: "fx_owl" accepts either of the owl's two sounds, while the
  // dot in "fx_maceta." keeps fx_maceta2 from counting for it.
  for (const char* effect :
       {"fx_jarron_raton", "fx_ball", "fx_tvmusic", "fx_phone", "fx_raton_queso_dia", "fx_leche",
        "fx_caja_dia", "fx_reloj", "whistle", "fx_cuadro", "fx_owl", "fx_scratch", "fx_lana",
        "fx_maceta.", "fx_maceta2", "fx_switch", "fx_silla"})
    EXPECT_GE(count(trace, " sound assets/audio/fx/" + std::string(effect)), 1) << effect;
  EXPECT_GE(count(trace, " log moviendo"), 2);
  const Picture day = look(dir_ / "day.png"), night = look(dir_ / "night.png");
  EXPECT_EQ(day.width, 1280);
  EXPECT_EQ(day.height, 720);
  EXPECT_GT(day.luma, 120);
  // Compared with the day picture, so the check is on how far the light drops and not on a fixed
  // darkness.
  EXPECT_LT(night.luma, 0.5 * day.luma);
}

// A resource folder of links to the built one, without the telephone's picture and sound.
TEST_F(HeadlessRoom, AMissingPictureAndSoundLeaveTheRoomOpenWithOneLineEach) {
  const fs::path res = TOBBELKIN_RESOURCE_DIR, copy = dir_ / "res";
  fs::create_directories(copy);
  // The iterator gives a folder before its contents, so each folder exists in the copy before
  // links are made in it.
  for (const auto& entry : fs::recursive_directory_iterator(res)) {
    const fs::path relative = fs::relative(entry.path(), res);
    if (entry.is_directory()) {
      fs::create_directories(copy / relative);
    } else if (relative != "assets/img/phone.png" && relative != "assets/audio/fx/fx_phone.mp3") {
      fs::create_symlink(entry.path(), copy / relative);
    }
  }
  // The unnamed stream closes at the end of this statement, so the script is fully written before
  // the app reads it.
  std::ofstream(dir_ / "script.txt")
      << "wait 500\ntap 465 246\nwait 3000\ntap 465 246\ntap 418 390\n"
         "wait 500\nshot room.png\nquit\n";
  const std::string trace = run("script.txt", "TOBBELKIN_RESOURCE_DIR=" + copy.string());
  // Counts the name anywhere in the trace, so a second report of the same missing file would fail,
  // though the script taps one spot twice.
  EXPECT_EQ(count(trace, "assets/img/phone.png"), 1) << trace;
  EXPECT_EQ(count(trace, "assets/audio/fx/fx_phone.mp3"), 1) << trace;
  // The room must still answer after the missing files have been met.
  EXPECT_EQ(count(trace, " sound assets/audio/fx/fx_ball.mp3"), 1);
  EXPECT_GT(look(dir_ / "room.png").luma, 120);
}

}  // namespace
