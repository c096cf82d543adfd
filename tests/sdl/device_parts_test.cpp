// The device layer's parts on their own: input translation, shape rasterizing, files.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <sys/stat.h>

#include "engine/sdl/platform/disk_files.h"
#include "engine/sdl/platform/event_translator.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/picture_decoder.h"
#include "engine/sdl/assets/shape_raster.h"

namespace engine::sdl {
namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

const SDL_Point kDrawable{1440, 960}, kWindow{720, 480};  // a high-density window

TEST(EventTranslator, TheMouseIsFingerZeroInDrawablePixels) {
  EventTranslator t;
  auto down = t.translate(mouse(SDL_MOUSEBUTTONDOWN, 100, 50), kDrawable, kWindow);
  auto& touch = std::get<input::Touch>(*down);
  EXPECT_EQ(touch.phase, input::Phase::began);
  EXPECT_EQ(touch.id, 0);
  EXPECT_DOUBLE_EQ(touch.px, 200);
  EXPECT_DOUBLE_EQ(touch.py, 100);
  EXPECT_EQ(
      std::get<input::Touch>(*t.translate(mouse(SDL_MOUSEMOTION, 110, 50), kDrawable, kWindow))
          .phase,
      input::Phase::moved);
  EXPECT_EQ(
      std::get<input::Touch>(*t.translate(mouse(SDL_MOUSEBUTTONUP, 110, 50), kDrawable, kWindow))
          .phase,
      input::Phase::ended);
  // Hovering without a button down is no touch.
  EXPECT_FALSE(t.translate(mouse(SDL_MOUSEMOTION, 120, 50), kDrawable, kWindow));
}

TEST(EventTranslator, FingersGetSmallIdsAndNeverCountTwice) {
  EventTranslator t;
  auto a = t.translate(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), kDrawable, kWindow);
  auto b = t.translate(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), kDrawable, kWindow);
  EXPECT_EQ(std::get<input::Touch>(*a).id, 1);
  EXPECT_EQ(std::get<input::Touch>(*b).id, 2);
  EXPECT_DOUBLE_EQ(std::get<input::Touch>(*a).px, 720);
  // The mouse SDL makes from a finger is dropped.
  EXPECT_FALSE(
      t.translate(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kDrawable, kWindow));
  auto up = t.translate(finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), kDrawable, kWindow);
  EXPECT_EQ(std::get<input::Touch>(*up).phase, input::Phase::ended);
  // A lifted finger's id is free again; moves of unknown fingers are ignored.
  auto c = t.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), kDrawable, kWindow);
  EXPECT_EQ(std::get<input::Touch>(*c).id, 1);
  EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), kDrawable, kWindow));
}

TEST(EventTranslator, KeysWindowAndLifecycle) {
  EventTranslator t;
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  for (Case c : {Case{SDLK_ESCAPE, "back"}, Case{SDLK_AC_BACK, "back"}, Case{SDLK_m, "m"},
                 Case{SDLK_k, "k"}}) {
    auto a = t.translate(key(SDL_KEYDOWN, c.sym), kDrawable, kWindow);
    EXPECT_EQ(std::get<input::Key>(*a).name, c.name);
    EXPECT_TRUE(std::get<input::Key>(*a).down);
  }
  EXPECT_TRUE(std::holds_alternative<input::ToggleFullscreen>(
      *t.translate(key(SDL_KEYDOWN, SDLK_F11), kDrawable, kWindow)));
  EXPECT_FALSE(t.translate(key(SDL_KEYUP, SDLK_F11), kDrawable, kWindow));
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_TRUE(std::holds_alternative<input::Suspend>(*t.translate(minimised, kDrawable, kWindow)));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_FALSE(t.translate(background, kDrawable, kWindow)) << "suspended once, not twice";
  SDL_Event restored = minimised;
  restored.window.event = SDL_WINDOWEVENT_RESTORED;
  EXPECT_TRUE(std::holds_alternative<input::Resume>(*t.translate(restored, kDrawable, kWindow)));
}

// A loop at rest draws nothing until it is told: after F11, a resize or an uncovered window,
// a parent would otherwise look at a stale or black window.
TEST(EventTranslator, AWindowThatLostItsPictureIsDrawnAgain) {
  const struct {
    Uint32 type;
    Uint8 window;
    bool loses;
  } cases[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, true},  // full screen and back
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true},
      {SDL_RENDER_TARGETS_RESET, 0, true},
      {SDL_RENDER_DEVICE_RESET, 0, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_MOUSEMOTION, 0, false},
  };
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.window;
    EXPECT_EQ(losesPicture(e), c.loses) << c.type << " " << int(c.window);
  }
}

uint32_t pixel(const Raster& r, double x, double y, double scale) {
  int px = int((x - r.originX) * scale), py = int((y - r.originY) * scale);
  return static_cast<uint32_t*>(r.surface->pixels)[py * (r.surface->pitch / 4) + px];
}

TEST(ShapeRaster, FillsStrokesAndGradientsWhereTheShapeIs) {
  ShapeSpec rect;
  rect.width = 40;
  rect.height = 20;
  rect.fill.kind = FillSpec::Kind::solid;
  rect.fill.color = {1, 0, 0, 1};
  rect.strokeColor = {0, 0, 1, 1};
  rect.strokeWidth = 4;
  Raster r = rasterizeShape(rect, 2);
  ASSERT_TRUE(r.surface);
  EXPECT_DOUBLE_EQ(r.originX, -3);  // half the stroke and a pixel of room
  EXPECT_EQ(pixel(r, 20, 10, 2), 0xFFFF0000u);
  EXPECT_EQ(pixel(r, 0, 10, 2), 0xFF0000FFu);
  EXPECT_EQ(pixel(r, -2.5, -2.5, 2) >> 24, 0u) << "outside is clear";

  ShapeSpec g = rect;
  g.strokeWidth = 0;
  g.fill.kind = FillSpec::Kind::gradient;
  g.fill.color = {1, 1, 1, 1};
  g.fill.color2 = {0, 0, 0, 1};
  g.fill.direction = "down";
  Raster gr = rasterizeShape(g, 1);
  EXPECT_GT(pixel(gr, 20, 1, 1) & 0xFF, pixel(gr, 20, 19, 1) & 0xFF) << "lighter at the top";

  ShapeSpec empty;
  empty.fill.kind = FillSpec::Kind::none;
  EXPECT_FALSE(rasterizeShape(empty, 1).surface);
}

// A shape rasterized at its angle, band by band, lies where the upright raster turned
// about its centre would: a quarter turn clockwise maps upright pixel (u, v) of a pw x ph
// raster to turned pixel (ph - 1 - v, u), mirrored first it maps (pw - 1 - u, v) there.
// cairo's anti-aliasing samples are not laid out alike across a turn, so edges may differ
// by several levels; a pixel out of place or a turn the wrong way differs by far more.
TEST(ShapeRaster, ATurnedShapeIsTheUprightOneTurnedWhateverTheBands) {
  ShapeSpec g;
  g.width = 30;
  g.height = 17;
  g.radius = 4;
  g.outline = ShapeSpec::Outline::roundedRect;
  g.fill.kind = FillSpec::Kind::gradient;
  g.fill.color = {0.3f, 0.1f, 0.5f, 1};
  g.fill.color2 = {0.9f, 0.8f, 0.1f, 0.6f};
  g.fill.direction = "left";
  g.strokeColor = {0, 0, 1, 1};
  g.strokeWidth = 2;
  const Raster upright = rasterizeShape(g, 1.5);
  ASSERT_TRUE(upright.surface);
  const int pw = upright.surface->w, ph = upright.surface->h;
  auto at = [&](int u, int v) {
    return static_cast<const uint32_t*>(upright.surface->pixels)[v * upright.surface->pitch / 4 + u];
  };
  auto close = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 12) return false;
    return true;
  };
  for (bool mirrored : {false, true}) {
    for (int band : {ph + pw, 7}) {  // all of it at once, and bands that split it unevenly
      std::vector<uint32_t> turned(size_t(ph) * pw);
      for (int y = 0; y < pw; y += band) {
        const int rows = std::min(band, pw - y);
        ASSERT_TRUE(rasterizeTurnedRows(g, 1.5, kMaxRasterSide, 90, mirrored, ph, pw, y, rows,
                                        turned.data() + size_t(y) * ph));
      }
      int wrong = 0;
      for (int v = 0; v < ph; ++v)
        for (int u = 0; u < pw; ++u) {
          const int x = ph - 1 - v, y = mirrored ? pw - 1 - u : u;
          wrong += !close(turned[size_t(y) * ph + x], at(u, v));
        }
      EXPECT_EQ(wrong, 0) << "mirrored " << mirrored << ", bands of " << band;
    }
  }
}

TEST(DiskFiles, KeepsDocumentsInTheirFolderAndSurvivesAnUnwritableOne) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("engine_sdl_files_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::vector<std::string> log;
  DiskFiles files("/nonexistent", (dir / "docs").string(),
                  [&](const std::string& m) { log.push_back(m); });
  EXPECT_TRUE(files.writeDocument("purrbox.dat", "abc"));
  EXPECT_EQ(files.readDocument("purrbox.dat", 100).bytes, "abc");
  EXPECT_TRUE(files.renameDocument("purrbox.dat", "b.dat"));
  EXPECT_EQ(files.readDocument("purrbox.dat", 100).status, DocumentRead::Status::absent);
  EXPECT_FALSE(files.writeDocument("../escape.dat", "x"));
  EXPECT_FALSE(files.writeDocument("/tmp/abs.dat", "x"));
  EXPECT_TRUE(files.removeDocument("b.dat"));

  fs::create_directories(dir);
  std::ofstream(dir / "file") << "not a folder";
  DiskFiles blocked("/nonexistent", (dir / "file" / "docs").string(),
                    [&](const std::string& m) { log.push_back(m); });
  EXPECT_FALSE(blocked.writeDocument("a.dat", "x"));
  EXPECT_FALSE(blocked.writeDocument("a.dat", "x"));
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](auto& l) { return l.find("documents folder") != std::string::npos; }),
            1);
  fs::remove_all(dir);
}

// The songs folder a grown-up fills: its regular files in name order, nothing else, and
// nothing outside the documents folder.
TEST(DiskFiles, ListsTheRegularFilesOfAFolderInNameOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("engine_sdl_list_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path songs = dir / "docs" / "songs";
  fs::create_directories(songs / "inner");
  for (const char* name : {"b.mid", "a.mid", "C.mid"}) std::ofstream(songs / name) << "x";
  ASSERT_EQ(::mkfifo((songs / "fifo.mid").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", songs / "zero.mid");
  std::ofstream(dir / "outside.mid") << "x";
  DiskFiles files("/nonexistent", (dir / "docs").string(), [](const std::string&) {});
  EXPECT_EQ(files.listDocuments("songs"), (std::vector<std::string>{"C.mid", "a.mid", "b.mid"}));
  EXPECT_TRUE(files.listDocuments("none").empty());
  EXPECT_TRUE(files.listDocuments("..").empty());
  EXPECT_TRUE(files.listDocuments("/tmp").empty());
  DiskFiles noFolder("/nonexistent", "", [](const std::string&) {});
  EXPECT_TRUE(noFolder.listDocuments("songs").empty());
  fs::remove_all(dir);
}

TEST(DiskFiles, MakesAFolderOfItsOwnAndNoneElsewhere) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("engine_sdl_folder_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  DiskFiles files("/nonexistent", (dir / "docs").string(), [](const std::string&) {});
  EXPECT_TRUE(files.makeFolder("songs")) << "the documents folder made on the way";
  EXPECT_TRUE(fs::is_directory(dir / "docs" / "songs"));
  EXPECT_TRUE(files.makeFolder("songs")) << "there already";
  ASSERT_TRUE(files.writeDocument("taken", "x"));
  EXPECT_FALSE(files.makeFolder("taken")) << "a file of that name";
  for (const char* outside : {"../out", "/tmp/out", "a/../../out", ""}) EXPECT_FALSE(files.makeFolder(outside)) << outside;
  EXPECT_FALSE(fs::exists(dir / "out"));
  EXPECT_FALSE(DiskFiles("/nonexistent", "", [](const std::string&) {}).makeFolder("songs"));
  fs::remove_all(dir);
}

// The data folder as the parent area names it: absolute, the home folder as "~" only when
// the path lies in it (not in a sibling whose name begins the same).
TEST(DiskFiles, TheDataFolderIsShownAbsoluteWithTheHomeAsATilde) {
  const std::string cwd = std::filesystem::current_path().string();
  const struct {
    const char *path, *home, *shown;
  } cases[] = {
      {"/home/ada/.local/share/tobbelkin", "/home/ada", "~/.local/share/tobbelkin"},
      {"/home/ada/.local/share/tobbelkin", "/home/ada/", "~/.local/share/tobbelkin"},
      {"/home/ada", "/home/ada", "~"},
      {"/home/adams/data", "/home/ada", "/home/adams/data"},
      {"/srv/kids//data/./", "/home/ada", "/srv/kids/data"},
      {"/srv/data", "", "/srv/data"},
      {"/srv/data", "/", "/srv/data"},
  };
  for (const auto& c : cases) EXPECT_EQ(pathAsShown(c.path, c.home), c.shown) << c.path << " in " << c.home;
  EXPECT_EQ(pathAsShown("data", "/nowhere"), cwd + "/data") << "relative to the working folder";
}

// A broken picture fills SDL's error buffer on the decoding thread; the sanitized build's
// leak check at exit fails this program if that buffer outlives the thread.
TEST(PictureDecoder, ABrokenPictureGivesNothingAndLeavesNothingBehind) {
  namespace fs = std::filesystem;
  const fs::path broken = fs::temp_directory_path() / ("broken_" + std::to_string(::getpid()) + ".png");
  std::ofstream(broken) << "\x89PNG not really";
  {
    PictureDecoder decoder(2);
    const Picture picture = decoder.decode(broken.string()).get();
    EXPECT_FALSE(picture);
    EXPECT_EQ(picture.problem, "not a PNG or JPEG picture");
    EXPECT_FALSE(decoder.decode("/nonexistent/none.png").get());
  }
  fs::remove(broken);
}

uint32_t crc32Of(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG of `w` x `h` whose header is all there is: a signature and a whole IHDR, then an
// IDAT too short for any pixel (the few hundred bytes that once asked for gigabytes).
std::string pngHeaderClaiming(uint32_t w, uint32_t h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  auto be32 = [](std::string& to, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) to += char((v >> shift) & 0xFF);
  };
  std::string ihdr = "IHDR";
  be32(ihdr, w);
  be32(ihdr, h);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  be32(png, 13);
  png += ihdr;
  be32(png, crc32Of(ihdr));
  const std::string idat = "IDAT" + std::string(200, '\x5A');
  be32(png, 200);
  png += idat;
  be32(png, crc32Of(idat));
  return png;
}

// A resized copy is filtered premultiplied: the clear pixels beside an edge (clear black,
// as pictures are saved) add no colour to it, shrunk or grown, whole or a part; only the
// alpha fades. Filtered straight, the edge came out rimmed dark.
TEST(ResizedCopy, AClearPixelAddsNoColourToTheEdgeBesideIt) {
  constexpr uint32_t kRed = 0xFFC60A09u;
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
  auto* pixels = static_cast<uint32_t*>(picture->pixels);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) pixels[y * (picture->pitch / 4) + x] = x % 4 < 2 ? 0u : kRed;
  const struct {
    SDL_Rect part;
    int w, h;
  } cases[] = {{{0, 0, 8, 4}, 13, 5}, {{0, 0, 8, 4}, 5, 3}, {{2, 1, 4, 2}, 11, 4}};
  for (const auto& c : cases) {
    SurfacePtr copy = resizedCopy(picture.get(), c.part, c.w, c.h);
    ASSERT_TRUE(copy) << c.w << " x " << c.h;
    int edges = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint32_t p = static_cast<uint32_t*>(copy->pixels)[y * (copy->pitch / 4) + x];
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        ++edges;
        // What it adds over any background, colour times alpha, is the red's within a level
        // (a faint pixel's colour is coarse: premultiplied, it had few levels to keep).
        for (int shift : {16, 8, 0})
          EXPECT_LE(std::abs(int((p >> shift) & 255) - int((kRed >> shift) & 255)) * int(a), 255)
              << "at " << x << ", " << y << " of " << c.w << " x " << c.h << ", alpha " << a;
      }
    EXPECT_GT(edges, 0) << "the copy of " << c.w << " x " << c.h << " has no soft edge to check";
  }
  // A part outside the picture makes nothing.
  EXPECT_FALSE(resizedCopy(picture.get(), SDL_Rect{6, 0, 4, 4}, 4, 4));
}

// A picture whose header claims more than 8192 pixels a side or 64 megapixels is refused
// before anything is decoded, saying why; a real one within the limits decodes.
TEST(PictureDecoder, APictureTooLargeIsRefusedBeforeDecoding) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("picture_bomb_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto writeRealPng = [&](const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> write;
    std::string refusal;  // empty: it decodes
  } cases[] = {
      {"bomb.png", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << pngHeaderClaiming(30000, 30000); },
       "30000 x 30000 pixels, more than 8192 a side"},
      {"huge.png", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << pngHeaderClaiming(100000, 100000); },
       "100000 x 100000 pixels, more than 8192 a side"},
      {"square.png", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << pngHeaderClaiming(8192, 8192); },
       "8192 x 8192 pixels, more than 64 megapixels"},
      {"wide.png", [&](const fs::path& p) { writeRealPng(p, 9000, 2); },
       "9000 x 2 pixels, more than 8192 a side"},
      {"fine.png", [&](const fs::path& p) { writeRealPng(p, 8192, 2); }, ""},
  };
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    c.write(path);
    const Picture picture = decodePicture(path.string());
    EXPECT_EQ(bool(picture), c.refusal.empty()) << c.name;
    EXPECT_EQ(picture.problem, c.refusal) << c.name;
  }
  fs::remove_all(dir);
}

// A PNG's tiles are read in its place while they were made from that PNG's bytes, whatever
// the files' times say (a copy that does not keep them); stale or broken tiles fall back
// to the PNG with a reason for the log, and tiles with no PNG are the picture.
TEST(PictureDecoder, TilesStandForThePngTheyWereMadeFrom) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tiled_copy_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path png = dir / "p.png", tiles = dir / "p.tiles";
  auto pngBytes = [&] {
    std::ifstream in(png, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  };
  auto writePng = [&](uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, png.c_str());
    SDL_FreeSurface(s);
  };
  // Blue tiles, made from the PNG as it is now.
  auto writeTiles = [&] {
    const unsigned char b[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::ofstream(tiles, std::ios::binary)
        << PictureTiles::encode(b, 2, 2, PictureTiles::sourceHash(pngBytes()));
  };
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    uint32_t colour;  // of the pixels decoded (0: none)
    bool tiles, logged;
  };
  const Case cases[] = {
      {"tiles of this PNG", [&] { writePng(0xFFFF0000); writeTiles(); }, 0xFF0000FFu, true, false},
      {"older than the PNG, as a copy leaves them",
       [&] {
         writePng(0xFFFF0000);
         writeTiles();
         fs::last_write_time(tiles, now - std::chrono::hours(1));
       },
       0xFF0000FFu, true, false},
      {"made from an earlier PNG",
       [&] {
         writePng(0xFFFF0000);
         writeTiles();
         writePng(0xFF00FF00);
       },
       0xFF00FF00u, false, true},
      {"broken", [&] { writePng(0xFFFF0000); std::ofstream(tiles) << "TBKTILE2 broken"; },
       0xFFFF0000u, false, true},
      {"no tiles", [&] { writePng(0xFFFF0000); fs::remove(tiles); }, 0xFFFF0000u, false, false},
      {"tiles alone", [&] { writePng(0xFFFF0000); writeTiles(); fs::remove(png); }, 0xFF0000FFu,
       true, false},
  };
  for (const Case& c : cases) {
    c.arrange();
    Picture p = decodePicture(png.string(), true);
    EXPECT_EQ(p.whole ? *static_cast<const uint32_t*>(p.whole->pixels) : 0u, c.colour) << c.what;
    EXPECT_EQ(bool(p.tiles), c.tiles) << c.what;
    EXPECT_EQ(!p.problem.empty(), c.logged) << c.what << ": " << p.problem;
  }
  writePng(0xFFFF0000);
  writeTiles();
  EXPECT_FALSE(decodePicture(png.string()).whole) << "kept as tiles, not decoded unless asked";
  fs::remove_all(dir);
}

// Blocks of colour like a drawing's, every channel varying from block to block.
std::vector<uint8_t> pattern(int w, int h) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      const int bx = x / 10, by = y / 10;
      p[0] = uint8_t(bx * 17), p[1] = uint8_t(by * 23), p[2] = uint8_t((bx ^ by) * 9);
      p[3] = uint8_t(bx == 0 ? 0 : 255 - by * 7);
    }
  return rgba;
}

// Any part, across tile edges or in the short tiles at the picture's edges, decodes to
// exactly the pixels it was made of.
TEST(PictureTiles, AnyPartDecodesToItsOwnPixels) {
  const int w = 150, h = 130;  // 64 + 64 + 22 by 64 + 64 + 2
  const std::vector<uint8_t> rgba = pattern(w, h);
  auto tiles = PictureTiles::parse(PictureTiles::encode(rgba.data(), w, h, 0));
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->width(), w);
  EXPECT_EQ(tiles->height(), h);
  EXPECT_LT(tiles->bytes(), int64_t(w) * h * 4);
  const SDL_Rect parts[] = {{0, 0, w, h},   {63, 63, 2, 2},   {60, 10, 10, 100},
                            {128, 128, 22, 2}, {0, 129, w, 1}, {149, 0, 1, h}};
  for (const SDL_Rect& r : parts) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
    std::vector<uint32_t> out(size_t(r.w) * r.h + 1, 0xDEADBEEF);
    tiles->decode(r.x, r.y, r.w, r.h, out.data(), r.w);
    int wrong = 0;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        const uint8_t* p = &rgba[(size_t(r.y + y) * w + r.x + x) * 4];
        const uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        wrong += out[size_t(y) * r.w + x] != argb;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(out.back(), 0xDEADBEEFu) << "wrote past the part";
  }
}

// A file cut short or altered is refused whole, never read past its end.
TEST(PictureTiles, ABrokenFileIsRefused) {
  const std::vector<uint8_t> rgba = pattern(70, 70);
  const std::string good = PictureTiles::encode(rgba.data(), 70, 70, 0);
  ASSERT_TRUE(PictureTiles::parse(good));
  auto with = [&](size_t at, char c) {
    std::string f = good;
    f[at] = c;
    return f;
  };
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"another format", "qoif" + good.substr(4)},
      {"cut in the header", good.substr(0, 12)},
      {"cut in the table", good.substr(0, 38)},
      {"cut in the tiles", good.substr(0, good.size() - 1)},
      {"a longer tail", good + "x"},
      {"another tile size", with(16, 32)},
      {"no width", with(8, 0)},
      {"a tile's offset moved past the next", with(28 + 4 * 1 + 1, char(0x7f))},
  };
  for (const auto& c : cases) EXPECT_FALSE(PictureTiles::parse(c.file)) << c.what;
}

// What a hostile data folder can put under a document's name: reads stay bounded and never
// block, writes never go through a link, and "absent" is told from "cannot be read".
TEST(DiskFiles, HostileDocumentsAreRefusedNotFollowed) {
  namespace fs = std::filesystem;
  using Status = DocumentRead::Status;
  const fs::path dir = fs::temp_directory_path() / ("engine_sdl_hostile_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "docs");
  DiskFiles files("/nonexistent", (dir / "docs").string(), [](const std::string&) {});
  const fs::path docs = dir / "docs";

  fs::create_symlink("/dev/zero", docs / "zero.dat");
  ASSERT_EQ(::mkfifo((docs / "fifo.dat").c_str(), 0600), 0);
  std::ofstream(docs / "big.dat") << std::string(2000, 'x');
  fs::create_directories(docs / "folder.dat");
  const struct {
    const char* name;
    Status status;
  } reads[] = {
      {"zero.dat", Status::unreadable},   // a device: no endless read
      {"fifo.dat", Status::unreadable},   // a pipe: no hang
      {"big.dat", Status::unreadable},    // over the limit
      {"folder.dat", Status::unreadable},
      {"none.dat", Status::absent},
  };
  for (const auto& r : reads) EXPECT_EQ(files.readDocument(r.name, 1000).status, r.status) << r.name;
  EXPECT_EQ(files.readDocument("big.dat", 2000).bytes.size(), 2000u);

  // A link planted under the temporary name is replaced, and its target left alone.
  std::ofstream(dir / "outside.txt") << "keep";
  fs::create_symlink(dir / "outside.txt", docs / "a.tmp");
  EXPECT_TRUE(files.writeDocument("a.tmp", "new"));
  EXPECT_FALSE(fs::is_symlink(docs / "a.tmp"));
  EXPECT_EQ(files.readDocument("a.tmp", 100).bytes, "new");
  std::ifstream outside(dir / "outside.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "keep");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::sdl
