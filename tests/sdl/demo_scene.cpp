/*
 * Makes a demo scene whose pictures and sound are generated: boot() writes them into a folder,
 * registers a DemoScene factory and goes to the scene, which refers to the files by path. The
 * scene builds its display tree under one group in create(), so hiding it takes a single removal.
 * The sound is handled apart from the tree: loaded in willShow(), played by the button's tap
 * listener and released in destroy(). The headless test checks pixels against several of the
 * positions and colours here, so the two have to change together.
 */
#include "tests/sdl/demo_scene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "tests/sdl/tone.h"

namespace engine::sdl::demo {
namespace {

// System fonts by path, so the picture does not depend on the resource folder's fonts.
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kArabicFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 64 x 64 checker in two warm colours (four 32 x 32 frames for the sprite).
void writeChecker(const std::string& path, bool jpg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  // Cells are 16 pixels wide and the parity of column plus row picks the colour: pixel (20, 5) is
  // in cell 1, 0, which is odd, so orange. Indexing by y * 64 relies on rows of 64 pixels without
  // padding.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 16 + y / 16) % 2) ? 0xFFFF8C1A : 0xFF2A6FDB;
  if (jpg)
    IMG_SaveJPG(s, path.c_str(), 90);
  else
    IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

// White in the middle fading to black at the edge.
void writeMask(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // The middle of pixels 0 to 99 is 49.5, and d reaches 1 at 50 pixels from it. The value
      // stays at 255 up to d = 1/3, is 191 at d = 0.5 and falls to 0 at d = 1. In the corners d is
      // about 1.4, and the clamp keeps the negative result from being cast to unsigned.
      double d = std::hypot(x - 49.5, y - 49.5) / 50;
      auto v = static_cast<uint32_t>(std::clamp(1.5 - 1.5 * d, 0.0, 1.0) * 255);
      px[y * 100 + x] = 0xFF000000 | (v << 16) | (v << 8) | v;
    }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

TextStyle style(std::string text, double size, std::string font = "") {
  TextStyle t;
  t.text = std::move(text);
  t.fontSize = size;
  t.font = std::move(font);
  return t;
}

Frame frame(int x, int y) {
  Frame f;
  f.x = x;
  f.y = y;
  f.width = f.height = 32;
  return f;
}

class DemoScene : public Scene {
 public:
  DemoScene(Engine& e, std::string dir) : e_(e), dir_(std::move(dir)) {}

  void create() override {
    Display& d = e_.display;
    Group& root = e_.stage();
    group_ = d.newGroup(root);
    Group& g = *group_;
    std::string checker = dir_ + "/checker.png", photo = dir_ + "/photo.jpg";

    // Shapes: solid, stroked rounded, gradient circle, line, tiled polygon.
    d.newRect(g, kRedRectX, kRedRectY, 60, 60)->setFillColor(Color::rgb(220, 30, 30));
    auto rr = d.newRoundedRect(g, 160, 60, 100, 60, 16);
    rr->setFillColor(Color::rgb(255, 238, 209));
    rr->setStroke(Color::rgb(198, 10, 9), 6);
    d.newCircle(g, 280, 60, 35)
        ->setFill(Paint::gradient(Color::rgb(255, 214, 139), Color::rgb(140, 212, 40)));
    d.newLine(g, {{330, 30}, {380, 90}, {420, 40}}, 5)->setStrokeColor(Color::rgb(40, 40, 120));
    auto star = d.newPolygon(g, 500, 60,
                             {{0, -40},
                              {12, -12},
                              {40, -10},
                              {18, 8},
                              {26, 38},
                              {0, 20},
                              {-26, 38},
                              {-18, 8},
                              {-40, -10},
                              {-12, -12}});
    star->setFill(Paint::tiled(checker, 0.25, 0.25));
    auto button = d.newCircle(g, kButtonX, kButtonY, 30);
    button->setFillColor(Color::rgb(140, 212, 40));
    // Captures the scene, not the sound's id: beep_ is set only in willShow(), so it has to be
    // read when the tap comes.
    button->addTapListener([this](const TapEvent&) {
      e_.services.audio.play(beep_);
      return true;
    });

    // Pictures: plain, tinted, rotated, mirrored, faded, corner-anchored, JPG.
    d.newImage(g, checker, 60, 170);
    auto tinted = d.newImage(g, checker, 140, 170);
    tinted->tint = Color::rgb(255, 120, 120);
    d.newImage(g, checker, 220, 170)->rotation = 30;
    d.newImage(g, checker, 300, 170)->xScale = -1;
    d.newImage(g, checker, 380, 170)->alpha = 0.5;
    auto corner = d.newImage(g, checker, 420, 140);
    corner->anchorX = corner->anchorY = 0;
    d.newImage(g, photo, 540, 170);
    auto masked = d.newImage(g, checker, 640, 170);
    // The mask picture is 100 pixels wide, so 0.64 brings it to the 64 of the checker it covers.
    masked->mask = Mask{dir_ + "/mask.png", 0, 0, 0.64, 0.64};

    // A sprite from the checker as a sheet of four frames, and a snapshot.
    auto sheet = std::make_shared<ImageSheet>();
    sheet->image = checker;
    sheet->sheetContentWidth = sheet->sheetContentHeight = 64;
    // Each frame starts a whole number of 32s in, which is two checker cells, so the parity does
    // not change and all four frames hold the same pattern.
    sheet->frames = {frame(0, 0), frame(32, 0), frame(0, 32), frame(32, 32)};
    Sequence spin;
    spin.name = "spin";
    // Frames are counted from 1 here: a start of 1 and a count of 4 take in exactly the four
    // frames of the sheet.
    spin.start = 1;
    spin.count = 4;
    spin.time = 400;
    auto table = std::make_shared<SequenceTable>(SequenceTable{spin});
    auto sprite = d.newSprite(g, sheet, table);
    sprite->x = 60;
    sprite->y = 270;
    sprite->play();
    auto snap = d.newSnapshot(g, 120, 60);
    snap->x = 160;
    snap->y = 270;
    d.newRoundedRect(snap->group(), 0, 0, 116, 56, 12)->setFillColor(Color::rgb(198, 10, 9));
    d.newText(snap->group(), style("snap", 28), 0, 0);
    snap->invalidate();

    // Texts: Latin wrapped and centred, Cyrillic, CJK, Arabic joined and alone.
    TextStyle wrap = style("Tobbelkin plays music with cats", 22);
    wrap.width = 200;
    wrap.align = TextAlign::center;
    auto wrapped = d.newText(g, wrap, 360, 290);
    wrapped->setFillColor(Color::rgb(60, 30, 10));
    d.newText(g, style("Привет", 28), 560, 270)->setFillColor(Color::rgb(20, 20, 20));
    d.newText(g, style("你好 こんにちは 안녕", 28, kCjkFont), 360, 370)
        ->setFillColor(Color::rgb(20, 20, 20));
    // The two strings share font, size and row, so their widths can be compared. Anchoring at the
    // left starts each at its known x, inside the band of columns the test scans, and black keeps
    // the ink under the test's darkness limit. std::pair turns both literals into const char*,
    // giving the list one element type.
    for (auto [text, x] : {std::pair{"بببب", kJoinedX}, std::pair{"ب", kIsolatedX}}) {
      auto t = d.newText(g, style(text, kArabicSize, kArabicFont), x, kJoinedY);
      t->anchorX = 0;
      t->setFillColor(Color::rgb(0, 0, 0));
    }
    d.newText(g, style("مرحبا", 30, kArabicFont), 120, 440)->setFillColor(Color::rgb(0, 0, 0));
  }

  void willShow() override { beep_ = e_.services.audio.loadSound(dir_ + "/beep.wav"); }
  void didHide() override {
    if (auto g = group_.get()) g->removeSelf();
  }
  void destroy() override { e_.services.audio.release(beep_); }

 private:
  Engine& e_;
  std::string dir_;
  Ref<Group> group_;
  SoundId beep_;
};

}  // namespace

void boot(Engine& engine, const std::string& dir) {
  // The folder has to be there before the writers run, as they save straight into it.
  std::filesystem::create_directories(dir);
  writeChecker(dir + "/checker.png", false);
  writeChecker(dir + "/photo.jpg", true);
  writeMask(dir + "/mask.png");
  testing::writeTone(dir + "/beep.wav", 660, 150, 0.25, true);
  // The same colour as kBackground in the test, which looks for it in the margins.
  engine.backgroundColor = Color::rgb(255, 214, 139);
  engine.log.info("demo ready");
  // The factory holds its own copy of `dir`, since it can be called after the caller's string is
  // gone. The engine is held by reference and has to outlive the registration.
  engine.scenes.registerScene("demo",
                              [&engine, dir] { return std::make_shared<DemoScene>(engine, dir); });
  engine.scenes.gotoScene("demo");
}

}  // namespace engine::sdl::demo
