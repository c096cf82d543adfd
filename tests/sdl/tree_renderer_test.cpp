// The tree renderer on the headless frame: the copies it keeps between frames (tinted,
// opaque, resized) and the parts it redraws must show exactly what a fresh draw would,
// frame after frame.
#include "engine/sdl/render/tree_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/cpu/frame_painters.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/platform/video.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "tests/support/frame_compare.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr SDL_Color kBlue{0, 0, 255, 255};

class TreeRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(0);
    dir_ = fs::temp_directory_path() / ("tree_renderer_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    IMG_SavePNG(white, (dir_ / "white.png").c_str());
    SDL_FreeSurface(white);
    // Two 20 x 20 frames side by side: red on the left and green on the right, then white.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 10, 20}, right{10, 0, 10, 20}, second{20, 0, 20, 20};
    SDL_FillRect(sheet, &left, 0xFFFF0000u);
    SDL_FillRect(sheet, &right, 0xFF00FF00u);
    SDL_FillRect(sheet, &second, 0xFFFFFFFFu);
    IMG_SavePNG(sheet, (dir_ / "sheet.png").c_str());
    SDL_FreeSurface(sheet);
    ASSERT_TRUE(video_.openHeadless(200, 100, [](const std::string&) {}));
    images_ = std::make_unique<sdl::ImageStore>(dir_.string(), quiet);
    texts_ = std::make_unique<sdl::TextShaper>(dir_.string(), quiet);
    metrics_ = std::make_unique<sdl::SdlMetrics>(*images_, *texts_);
    engine_ = std::make_unique<Engine>(Services{audio_, files_, device_, *metrics_});
    renderer_ = std::make_unique<sdl::TreeRenderer>(video_.renderer(), *images_, *texts_);
  }
  void TearDown() override {
    renderer_.reset();
    video_.close();
    fs::remove_all(dir_);
  }
  static void quiet(const std::string&) {}

  Ref<Image> picture(double x, double y) {
    return engine_->display.newImage(stage(), "white.png", x, y);
  }
  Group& stage() { return engine_->stage(); }
  // The renderer's copies and the picture store's resized ones.
  int64_t keptBytes() const { return renderer_->textureBytes() + images_->textureBytes(); }
  // A sprite of sheet.png, showing its first frame.
  Ref<Sprite> sprite(double x, double y) {
    auto sheet = std::make_shared<ImageSheet>();
    sheet->image = "sheet.png";
    sheet->frames = {Frame{0, 0, 20, 20}, Frame{20, 0, 20, 20}};
    auto sequences = std::make_shared<SequenceTable>(SequenceTable{Sequence{"both", 1, 2}});
    Ref<Sprite> s = engine_->display.newSprite(stage(), sheet, sequences);
    s->x = x;
    s->y = y;
    return s;
  }

  // Draws a frame and returns the colour at (x, y) as 0xRRGGBB.
  uint32_t drawAndRead(int x, int y) {
    renderer_->drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, kBlue);
    sdl::SurfacePtr frame = video_.readFrame();
    return static_cast<const uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xFFFFFF;
  }

  // The stage drawn by a fresh renderer onto `freshVideo`: the largest difference of a
  // channel between that and the frame last drawn.
  int worstBesideFresh(sdl::Video& freshVideo, SDL_Color background) {
    sdl::ImageStore freshImages(dir_.string(), quiet);
    sdl::TreeRenderer fresh(freshVideo.renderer(), freshImages, *texts_);
    fresh.drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, background);
    sdl::SurfacePtr got = video_.readFrame(), want = freshVideo.readFrame();
    int worst = 0;
    for (int i = 0; i < got->w * got->h; ++i) {
      const uint32_t g = static_cast<const uint32_t*>(got->pixels)[i];
      const uint32_t w = static_cast<const uint32_t*>(want->pixels)[i];
      for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(int(g >> shift & 255) - int(w >> shift & 255)));
    }
    return worst;
  }

  fs::path dir_;
  sdl::Video video_;
  engine::testing::RecordingAudio audio_;
  engine::testing::MemoryFiles files_;
  engine::testing::FixedDevice device_;
  std::unique_ptr<sdl::ImageStore> images_;
  std::unique_ptr<sdl::TextShaper> texts_;
  std::unique_ptr<sdl::SdlMetrics> metrics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<sdl::TreeRenderer> renderer_;
};

// Channels within 2 of each other (blending rounds differently on different paths).
void expectNear(uint32_t actual, uint32_t expected, int frame) {
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(int(actual >> shift & 255), int(expected >> shift & 255), 2)
        << std::hex << "0x" << actual << " vs 0x" << expected << " on frame " << std::dec << frame;
}

TEST_F(TreeRendererTest, KeptCopiesShowTheSameColoursOnEveryFrame) {
  struct Case {
    const char* what;
    Color tint;
    double alpha;
    uint32_t expected;
    double rotation = 0;
  };
  const Case cases[] = {
      {"plain", {1, 1, 1, 1}, 1.0, 0xFFFFFF},
      {"tinted red", {1, 0, 0, 1}, 1.0, 0xFF0000},
      {"opaque seen through", {1, 1, 1, 1}, 0.5, 0x8080FF},
      {"tinted and faded", {0, 1, 0, 1}, 0.5, 0x008080},
      // Turned as drawn on the first frames, then from a turned copy.
      {"turned and tinted", {1, 0, 0, 1}, 1.0, 0xFF0000, 45},
      {"turned and faded", {1, 1, 1, 1}, 0.5, 0x8080FF, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<Image> p = picture(50, 50);
    p->tint = c.tint;
    p->alpha = c.alpha;
    p->rotation = c.rotation;
    // Turned by 45 degrees the square reaches 14 px above its centre, upright 10.
    const int y = c.rotation == 0 ? 50 : 38;
    for (int frame = 0; frame < 8; ++frame) expectNear(drawAndRead(50, y), c.expected, frame);
    p->removeSelf();
  }
}

// A puff of dust turns a little on every frame: it shows at each angle and tint, and no
// copy is made for each angle it passes.
TEST_F(TreeRendererTest, APictureTurningOnEveryFrameKeepsNoCopyPerAngle) {
  Ref<Image> p = picture(50, 50);
  p->tint = {0.8f, 0.8f, 0.8f, 1};
  int64_t kept = 0;
  for (int frame = 0; frame < 12; ++frame) {
    p->rotation = 40 + 0.7 * frame;
    expectNear(drawAndRead(50, 38), 0xCCCCCC, frame);
    if (frame == 1) kept = renderer_->textureBytes();
  }
  EXPECT_EQ(renderer_->textureBytes(), kept);
}

// A shape that grows on every frame is rasterized at each size (the software frame draws
// rasters 1:1): what is made of the raster it replaces goes with it, so the copies stay
// those of its last two sizes rather than one per size it passed.
TEST_F(TreeRendererTest, AShapeGrowingOnEveryFrameKeepsNoCopyPerSize) {
  // Small enough to be blended from a premultiplied copy until a copy at its size is made.
  Ref<RoundedRect> key = engine_->display.newRoundedRect(stage(), 100, 50, 20, 16, 4);
  key->setFillColor({1, 1, 1, 1});
  key->setStroke({0, 0, 0, 1}, 2);
  int64_t kept = 0;
  for (int frame = 0; frame < 30; ++frame) {
    key->xScale = key->yScale = 1.5 + 0.02 * frame;
    // Its white middle, and the blue beside its right edge.
    expectNear(drawAndRead(100, 50), 0xFFFFFF, frame);
    const int edge = 100 + int(std::lround(11 * key->xScale));
    expectNear(drawAndRead(edge + 2, 50), 0x0000FF, frame);
    if (frame == 4) kept = keptBytes();
  }
  // More than at the fifth frame by the area it grew (1.7 times), not a copy per size.
  EXPECT_LT(keptBytes(), kept * 3) << kept;
}

// A breathing picture grows by more than a pixel on every frame: it shows at each size, no
// copy is made for each size it passes, and once its size holds it is drawn as before.
TEST_F(TreeRendererTest, APictureGrowingOnEveryFrameKeepsNoCopyPerSize) {
  Ref<Image> p = picture(50, 50);
  int64_t kept = 0;
  for (int frame = 0; frame < 20; ++frame) {
    p->xScale = p->yScale = 3 + 0.05 * frame;
    const int edge = 50 + int(std::lround(10 * p->xScale));
    // Sampled as drawn, its rim softens over half a source pixel (1.5 to 2 px here).
    expectNear(drawAndRead(edge - 4, 50), 0xFFFFFF, frame);
    expectNear(drawAndRead(edge + 2, 50), 0x0000FF, frame);
    if (frame == 4) kept = keptBytes();
  }
  EXPECT_EQ(keptBytes(), kept);
  for (int frame = 0; frame < 70; ++frame) drawAndRead(50, 50);  // its size holds
  expectNear(drawAndRead(88, 50), 0xFFFFFF, 90);
  expectNear(drawAndRead(92, 50), 0x0000FF, 90);
}

TEST_F(TreeRendererTest, AChangingColourOrSizeShowsAtOnce) {
  Ref<Image> p = picture(50, 50);
  p->tint = {1, 0, 0, 1};
  for (int frame = 0; frame < 3; ++frame) drawAndRead(50, 50);
  p->tint = {0, 1, 0, 1};
  expectNear(drawAndRead(50, 50), 0x00FF00, 0);
  // A fade: a new alpha on every frame.
  for (int frame = 1; frame <= 4; ++frame) {
    p->alpha = 1.0 - 0.2 * frame;
    auto a = uint32_t(std::lround(255 * p->alpha));
    expectNear(drawAndRead(50, 50), a << 8 | (255 - a), frame);
  }
  // Grown by half, it covers pixels it did not before.
  p->alpha = 1;
  expectNear(drawAndRead(63, 50), 0x0000FF, 0);
  p->xScale = 1.5;
  expectNear(drawAndRead(63, 50), 0x00FF00, 1);
}

// Shapes, texts and snapshots are rasterized at one scale; squeezed along one axis they
// must still show squeezed (a progress bar that starts at a sliver).
TEST_F(TreeRendererTest, AShapeScaledAlongOneAxisShowsSqueezed) {
  Ref<Rect> bar = engine_->display.newRect(stage(), 20, 50, 100, 20);
  bar->setFillColor({1, 1, 1, 1});
  bar->anchorX = 0;
  for (double xScale : {1.0, 0.5, 0.001}) {
    SCOPED_TRACE(xScale);
    bar->xScale = xScale;
    expectNear(drawAndRead(22, 50), xScale > 0.01 ? 0xFFFFFF : 0x0000FF, 0);
    expectNear(drawAndRead(90, 50), xScale > 0.6 ? 0xFFFFFF : 0x0000FF, 0);
  }
}

// A sprite's frame is copied from its sheet at the size shown, mirrored where the sprite
// is, on every frame alike (the first frames draw it before any copy is kept).
TEST_F(TreeRendererTest, SpriteFramesShowAtTheirSizeAndMirroring) {
  struct Case {
    const char* what;
    double xScale, yScale, alpha;
    uint32_t left, right;  // 4 px inside either edge of a 20 px frame, and of a 40 px one
  };
  const Case cases[] = {
      {"as on the sheet", 1, 1, 1, 0xFF0000, 0x00FF00},
      {"mirrored", -1, 1, 1, 0x00FF00, 0xFF0000},
      {"twice the size", 2, 2, 1, 0xFF0000, 0x00FF00},
      {"twice the size, mirrored", -2, 2, 1, 0x00FF00, 0xFF0000},
      {"half seen through", 1, 1, 0.5, 0x800080, 0x008080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<Sprite> s = sprite(100, 50);
    s->xScale = c.xScale;
    s->yScale = c.yScale;
    s->alpha = c.alpha;
    const int half = int(10 * std::abs(c.xScale));
    for (int frame = 0; frame < 4; ++frame) {
      expectNear(drawAndRead(100 - half + 4, 50), c.left, frame);
      expectNear(drawAndRead(100 + half - 5, 50), c.right, frame);
    }
    expectNear(drawAndRead(100 - half - 2, 50), 0x0000FF, 0);
    s->setSequence("both");
    s->play();
    engine_->advance(600);
    expectNear(drawAndRead(100, 50), c.alpha == 1 ? 0xFFFFFF : 0x8080FF, 0);
    s->removeSelf();
  }
}

// A rectangle of one colour is blended with the share of each pixel it covers, also
// where its edges fall between pixels.
TEST_F(TreeRendererTest, AFilledRectangleCoversHalfAPixelByHalf) {
  Ref<Rect> shade = engine_->display.newRect(stage(), 100.5, 50, 60, 20);
  shade->setFillColor({1, 1, 1, 1});
  expectNear(drawAndRead(100, 50), 0xFFFFFF, 0);
  expectNear(drawAndRead(70, 50), 0x8080FF, 0);  // its left edge at 70.5
  expectNear(drawAndRead(69, 50), 0x0000FF, 0);
  shade->alpha = 0.7;
  expectNear(drawAndRead(100, 50), 0xB3B3FF, 0);
}

// Pictures laid edge to edge (the menu's scrolling landscape) join without a seam, also
// where their shared edge falls on half a pixel, on either side of the screen's left edge.
TEST_F(TreeRendererTest, PicturesLaidEdgeToEdgeLeaveNoSeam) {
  for (double shift : {-0.5, 0.5, 40.5}) {
    SCOPED_TRACE(shift);
    Ref<Image> left = picture(shift, 50);
    Ref<Image> right = picture(shift + 20, 50);
    const int edge = int(std::floor(shift + 10 + 0.5));
    expectNear(drawAndRead(edge - 1, 50), 0xFFFFFF, 0);
    expectNear(drawAndRead(edge, 50), 0xFFFFFF, 0);
    left->removeSelf();
    right->removeSelf();
  }
}

// At a scale where a picture is a fractional number of pixels wide (a 20-unit picture is
// 28.44 px at 1024 / 720), rounding each copy's width on its own parted every other pair.
TEST_F(TreeRendererTest, ScaledPicturesLaidEdgeToEdgeLeaveNoSeamAtAnyScale) {
  for (double scale : {1024 / 720.0, 1366 / 720.0, 0.77, 2.5}) {
    for (double shift : {0.0, 0.3, 0.5, 0.8, 13.37}) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << " shift " << shift);
      const double w = 20 * scale;
      Ref<Image> left = picture(10 + shift + w / 2, 50);
      Ref<Image> right = picture(10 + shift + w * 1.5, 50);
      for (auto* p : {left.get(), right.get()}) p->xScale = p->yScale = scale;
      renderer_->drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, kBlue);
      sdl::SurfacePtr frame = video_.readFrame();
      const auto* row = static_cast<const uint32_t*>(frame->pixels) + 50 * frame->pitch / 4;
      for (int x = int(std::ceil(10 + shift + 1)); x < int(10 + shift + 2 * w - 1); ++x)
        EXPECT_EQ(row[x] & 0xFFFFFF, 0xFFFFFFu) << "a seam at x " << x;
      left->removeSelf();
      right->removeSelf();
    }
  }
}

// Each frame redraws only where the tree changed; what it shows must be what a whole
// redraw shows, whatever changed: a move, a tint, a turn, the drawing order, a removal.
TEST_F(TreeRendererTest, RedrawingWhatChangedShowsWhatAWholeRedrawShows) {
  sdl::Video wholeVideo;
  ASSERT_TRUE(wholeVideo.openHeadless(200, 100, quiet));
  sdl::ImageStore wholeImages(dir_.string(), quiet);
  sdl::TreeRenderer whole(wholeVideo.renderer(), wholeImages, *texts_);
  Ref<Image> a = picture(40, 40), b = picture(50, 45), c = picture(120, 50);
  Ref<Circle> dot = engine_->display.newCircle(stage(), 150, 30, 12);
  dot->setFillColor({1, 0.5, 0, 1});
  Ref<Sprite> cat = sprite(90, 60);
  Ref<Rect> shade = engine_->display.newRect(stage(), 100, 50, 300, 200);
  shade->setFillColor({0, 0, 0, 1});
  shade->alpha = 0.3;
  Ref<Image> late;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first frame", [] {}},
      {"unchanged", [] {}},
      {"moved by a few pixels", [&] { a->x += 7; }},
      {"tinted", [&] { b->tint = {1, 0, 0, 1}; }},
      {"turned", [&] { c->rotation = 30; }},
      {"brought to the front", [&] { a->toFront(); }},
      {"faded", [&] { b->alpha = 0.5; }},
      {"removed", [&] { a->removeSelf(); }},
      {"added", [&] { late = picture(150, 35); }},
      {"shape resized", [&] { dot->xScale = dot->yScale = 1.5; }},
      {"sprite mirrored", [&] { cat->xScale = -1; }},
      {"sprite grown", [&] { cat->yScale = 1.5; }},
      {"sprite on its next frame", [&] {
         cat->setSequence("both");
         cat->play();
         engine_->advance(600);
       }},
      {"sprite moved half a pixel", [&] { cat->x += 0.5; }},
      {"shade darkened", [&] { shade->alpha = 0.7; }},
      {"shade moved", [&] { shade->x -= 40.5; }},
      {"behind the shade", [&] { late->x += 5; }},
      // A turning picture hides what lies under its middle.
      {"turning over another", [&] { c->x = 55, c->rotation += 25; }},
      {"moved under a turning one", [&] { b->y += 2, c->rotation += 5; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int frame = 0; frame < 3; ++frame) {
      // The partial redraws drawn in bands by several threads, the whole ones by one.
      sdl::FramePainters::allow(true);
      renderer_->drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, kBlue);
      sdl::FramePainters::allow(false);
      whole.invalidate();
      whole.drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, kBlue);
      sdl::FramePainters::allow(true);
      sdl::SurfacePtr got = video_.readFrame(), want = wholeVideo.readFrame();
      EXPECT_EQ(tobbelkin::test::differingPixels(got.get(), want.get()), 0) << "frame " << frame;
    }
  }
}

// A still sky (a sprite's frame shown three times its size, sampled as it is drawn: dear
// to draw again) over part of the frame under a breathing cloud, with a dot that moves now
// and then: the sky is kept as pixels once it has held still, only where it lies (the
// background beside it), and every frame must still show what a fresh renderer draws, also
// when the sky itself changes, the background does, or only the dot's corner is redrawn.
TEST_F(TreeRendererTest, AStillSkyKeptUnderABreathingCloudShowsWhatAFreshDrawShows) {
  Ref<Sprite> sky = sprite(100, 50);
  sky->xScale = sky->yScale = 3;
  Ref<Image> cloud = picture(100, 50);
  cloud->xScale = 8;
  cloud->yScale = 4;
  Ref<Circle> dot = engine_->display.newCircle(stage(), 20, 20, 4);
  dot->setFillColor({1, 1, 1, 1});
  SDL_Color background = kBlue;
  struct Step {
    const char* what;
    std::function<void(int)> change;  // given the frame's number
  };
  const Step steps[] = {
      {"the cloud breathes", [&](int f) { cloud->alpha = 0.3 + 0.01 * f; }},
      {"the cloud holds, the dot moves", [&](int f) { dot->x = 20 + f; }},
      {"the sky moves", [&](int f) { sky->x = 100 + f; }},
      {"the sky holds again", [&](int f) { cloud->alpha = 0.7 - 0.01 * f; }},
      {"the background changes", [&](int f) { background = {Uint8(5 * f), 0, 0, 255}; }},
      {"the cloud is gone", [&](int) { cloud->isVisible = false; }},
  };
  sdl::Video freshVideo;
  ASSERT_TRUE(freshVideo.openHeadless(200, 100, quiet));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Long enough for the sky to be kept (it has held still for a second) and used.
    for (int frame = 0; frame < 40; ++frame) {
      step.change(frame);
      renderer_->drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, background);
      // SDL's blend and ours round apart.
      EXPECT_LE(worstBesideFresh(freshVideo, background), 3) << "frame " << frame;
    }
  }
}

// A shape at rest is drawn from spans kept of its raster, and its texture goes (its
// pixels are held once); when a tint, a fade or a turn needs the texture again it is made
// again, and every frame must show what a fresh renderer draws.
TEST_F(TreeRendererTest, AShapeHeldOnceAsSpansShowsWhatAFreshDrawShowsWhenItChanges) {
  Ref<RoundedRect> card = engine_->display.newRoundedRect(stage(), 100, 50, 120, 60, 14);
  card->setFillColor({1, 0.8, 0.2, 1});
  card->setStroke({0.2, 0.1, 0, 1}, 3);
  const int64_t rasterBytes = int64_t(124) * 64 * 4;  // the card and its stroke's outer half
  struct Step {
    const char* what;
    std::function<void(int)> change;  // given the frame's number
  };
  const Step steps[] = {
      {"at rest", [](int) {}},
      {"tinted", [&](int) { card->tint = {0.5, 1, 1, 1}; }},
      {"untinted again", [&](int) { card->tint = {1, 1, 1, 1}; }},
      {"fading", [&](int f) { card->alpha = 1 - 0.02 * f; }},
      {"shown again", [&](int) { card->alpha = 1; }},
      {"turned", [&](int) { card->rotation = 30; }},
      {"upright again", [&](int) { card->rotation = 0; }},
  };
  sdl::Video freshVideo;
  ASSERT_TRUE(freshVideo.openHeadless(200, 100, quiet));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (int frame = 0; frame < 12; ++frame) {
      step.change(frame);
      renderer_->drawFrame(stage(), Affine{1, 0, 0, 1, 0, 0}, kBlue);
      EXPECT_LE(worstBesideFresh(freshVideo, kBlue), 3) << "frame " << frame;
    }
    // At rest, its spans alone: not they and the texture, or a premultiplied copy.
    if (&step == &steps[0]) {
      EXPECT_LT(keptBytes(), rasterBytes * 3 / 2) << keptBytes();
    }
  }
}

TEST_F(TreeRendererTest, AStillFrameDrawsNothingAndAMoveRedrawsLittle) {
  Ref<Image> p = picture(50, 50);
  engine_->display.newRect(stage(), 100, 50, 200, 100)->setFillColor({0, 1, 0, 0.5});
  const Affine identity{1, 0, 0, 1, 0, 0};
  EXPECT_TRUE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_EQ(renderer_->counts().redrawn, 200 * 100);
  // The next frames may still swap in kept copies; then nothing changes.
  for (int frame = 0; frame < 3; ++frame) renderer_->drawFrame(stage(), identity, kBlue);
  EXPECT_FALSE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_EQ(renderer_->counts().redrawn, 0);
  p->x += 3;
  EXPECT_TRUE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_GT(renderer_->counts().redrawn, 0);
  EXPECT_LT(renderer_->counts().redrawn, 30 * 30);
  renderer_->invalidate();
  EXPECT_TRUE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_EQ(renderer_->counts().redrawn, 200 * 100);
}

// The loop handles touches between a frame's copies. What a touch does to the tree (here
// a new scene: everything removed, a picture added) shows on the next frame, while the
// frame under way is drawn as recorded from textures still held; a frame the loop ends
// is not presented, and the next one is drawn whole.
TEST_F(TreeRendererTest, TheLoopMayChangeTheTreeBetweenCopies) {
  const Affine identity{1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    picture(20 + 20 * i, 20);
    engine_->display.newCircle(stage(), 20 + 20 * i, 70, 8)->setFillColor({1, 0, 0, 1});
  }
  int calls = 0;
  renderer_->setBetweenCopies(
      [&] {
        if (calls++ == 0) {
          while (!stage().children().empty()) stage().children().back()->removeSelf();
          picture(170, 50);
        }
        return true;
      },
      0);
  EXPECT_EQ(drawAndRead(20, 20), 0xFFFFFFu);
  EXPECT_GT(calls, 1) << "the frame goes on after the tree changed";
  EXPECT_EQ(drawAndRead(20, 20), 0x0000FFu);
  EXPECT_EQ(drawAndRead(20, 70), 0x0000FFu);
  EXPECT_EQ(drawAndRead(170, 50), 0xFFFFFFu);

  renderer_->setBetweenCopies([] { return false; }, 0);  // a resize came
  picture(100, 50);
  EXPECT_FALSE(renderer_->drawFrame(stage(), identity, kBlue)) << "nothing to present";
  renderer_->setBetweenCopies(nullptr);
  EXPECT_TRUE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_EQ(renderer_->counts().redrawn, 200 * 100);
}

// A handler run between the copies of a frame (a tap that asks for a shot) may not draw
// a frame of its own: the caches and the target are the outer frame's. Refused in a
// release build, which draws the outer frame on; an assertion in a debug one.
TEST_F(TreeRendererTest, AFrameAskedForWhileOneIsDrawnIsRefused) {
  const Affine identity{1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 4; ++i) picture(20 + 40 * i, 50);
  std::vector<std::string> lines;
  renderer_->setLog([&](const std::string& line) { lines.push_back(line); });
  int inner = 0;
  renderer_->setBetweenCopies(
      [&] {
        inner += renderer_->drawFrame(stage(), identity, kBlue) ? 100 : 1;
        return true;
      },
      0);
#ifdef NDEBUG
  EXPECT_TRUE(renderer_->drawFrame(stage(), identity, kBlue));
  EXPECT_GT(inner, 0);
  EXPECT_LT(inner, 100) << "an inner frame was drawn";
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("refused"), std::string::npos) << lines.front();
  EXPECT_FALSE(renderer_->drawing());
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(renderer_->drawFrame(stage(), identity, kBlue), "inside the drawing of a frame");
#endif
}

// A failing SDL call is logged the first time only, with SDL's reason, and counted.
TEST(RenderFailures, EachKindIsLoggedOnce) {
  sdl::RenderFailures failures;
  std::vector<std::string> lines;
  failures.setLog([&](const std::string& line) { lines.push_back(line); });
  SDL_SetError("no targets here");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(failures.check(false, "SDL_SetRenderTarget"));
  EXPECT_TRUE(failures.check(true, "SDL_RenderReadPixels"));
  EXPECT_FALSE(failures.check(false, "SDL_RenderReadPixels"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("SDL_SetRenderTarget failed: no targets here"), std::string::npos);
  EXPECT_EQ(failures.failures("SDL_SetRenderTarget"), 3);
}

// A scene's pictures stay decoded while its tree holds them, shown or hidden, and go a
// few seconds after it is left.
TEST_F(TreeRendererTest, PicturesAreKeptWhileTheTreeHoldsThem) {
  Ref<Image> p = picture(50, 50);
  const Affine identity{1, 0, 0, 1, 0, 0};
  auto frames = [&](uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) renderer_->drawFrame(stage(), identity, kBlue);
  };
  frames(1);
  const int64_t held = images_->pictureBytes();
  EXPECT_EQ(held, 20 * 20 * 4);
  p->isVisible = false;
  frames(2 * sdl::ImageStore::kKeepFrames);
  EXPECT_EQ(images_->pictureBytes(), held) << "hidden";
  p->removeSelf();
  frames(2 * sdl::ImageStore::kKeepFrames);
  EXPECT_EQ(images_->pictureBytes(), 0) << "removed";
  EXPECT_EQ(renderer_->textureBytes() + images_->textureBytes(), 0);
}

// A new scene's first frame keeps only what its tree holds: the last scene's pictures and
// copies go at once, not 90 frames later beside the new ones; what stays shows the same.
TEST_F(TreeRendererTest, ANewSceneKeepsOnlyWhatItsTreeHolds) {
  const Affine identity{1, 0, 0, 1, 0, 0};
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, 0xFFFF0000u);
  IMG_SavePNG(red, (dir_ / "red.png").c_str());
  SDL_FreeSurface(red);
  Ref<Image> left = engine_->display.newImage(stage(), "red.png", 40, 40);
  Ref<Image> stays = picture(120, 50);
  left->xScale = 1.5;  // a resized copy
  for (int frame = 0; frame < 5; ++frame) renderer_->drawFrame(stage(), identity, kBlue);
  const uint32_t shown = drawAndRead(120, 50);
  left->removeSelf();
  renderer_->forgetUndrawn();
  renderer_->drawFrame(stage(), identity, kBlue);
  EXPECT_EQ(images_->pictureBytes(), 20 * 20 * 4) << "the picture still in the tree";
  EXPECT_LE(renderer_->textureBytes() + images_->textureBytes(), 20 * 20 * 4 * 2)
      << "no copy of the picture that left";
  EXPECT_EQ(drawAndRead(120, 50), shown);
  EXPECT_EQ(drawAndRead(40, 40), 0x0000FFu) << "where the picture that left was";
}

// A new scene's first frame prepared while the screen still shows the last one: the
// preparation draws nothing, its copies and its turned sky are made by the helpers (once:
// the frame makes none of its own), and the frame then shows what one drawn straight away
// shows.
TEST_F(TreeRendererTest, APreparedFirstFrameShowsWhatOneDrawnStraightShows) {
  const Affine identity{1, 0, 0, 1, 0, 0};
  sdl::Video straightVideo;
  ASSERT_TRUE(straightVideo.openHeadless(200, 100, quiet));
  sdl::ImageStore straightImages(dir_.string(), quiet);
  sdl::TreeRenderer straight(straightVideo.renderer(), straightImages, *texts_);
  Ref<Image> last = picture(30, 30);
  renderer_->drawFrame(stage(), identity, kBlue);
  const sdl::SurfacePtr lastFrame = video_.readFrame();

  last->removeSelf();
  // A turned sky bigger than the screen (its spans made by a helper), and pictures over it.
  Ref<Rect> sky = engine_->display.newRect(stage(), 100, 50, 300, 300);
  sky->setFill(Paint::gradient({0.3f, 0.1f, 0.5f, 1}, {0.1f, 0.1f, 0.2f, 1}));
  sky->rotation = 45;
  Ref<Image> grown = picture(60, 50), squeezed = picture(140, 40);
  grown->xScale = grown->yScale = 2.5;
  squeezed->xScale = 0.6;
  sprite(100, 70)->xScale = 1.7;  // a sprite frame resized
  renderer_->forgetUndrawn();
  // Each step makes what fits in its share of the loop's time, so a slow processor takes
  // more steps (more than five under an emulator, sanitized); the bound only ends a
  // preparation that would never end.
  int steps = 1;
  for (; !renderer_->prepare(stage(), identity) && steps < 100; ++steps)
    renderer_->waitForPrepared();
  EXPECT_LT(steps, 100) << "prepared once what was asked for came";
  EXPECT_EQ(tobbelkin::test::differingPixels(video_.readFrame().get(), lastFrame.get()), 0)
      << "the screen still shows the last frame";
  const int64_t prepared = keptBytes();
  EXPECT_GT(prepared, 0);

  renderer_->drawFrame(stage(), identity, kBlue);
  EXPECT_EQ(keptBytes(), prepared) << "no copy made again";
  straight.drawFrame(stage(), identity, kBlue);
  EXPECT_EQ(tobbelkin::test::differingPixels(video_.readFrame().get(),
                                             straightVideo.readFrame().get()),
            0);
}

// A turned shape bigger than the screen (a turned sky) is kept as its raster and the
// spans of its turned copy, not the turned copy itself as well.
TEST_F(TreeRendererTest, ATurnedBackgroundKeepsNoTurnedCopy) {
  const Affine identity{1, 0, 0, 1, 0, 0};
  Ref<Rect> sky = engine_->display.newRect(stage(), 100, 50, 300, 300);
  sky->setFillColor({1, 0.5, 0, 1});
  sky->rotation = 45;
  for (int frame = 0; frame < 5; ++frame) renderer_->drawFrame(stage(), identity, kBlue);
  expectNear(drawAndRead(100, 50), 0xFF8000u, 0);
  expectNear(drawAndRead(2, 2), 0xFF8000u, 0);
  const int64_t raster = 300 * 300 * 4, turned = 425 * 425 * 4;
  EXPECT_LT(renderer_->textureBytes(), raster + turned);
}

// A large picture (one with a tiled copy) is held compressed: drawn resized or in parts it
// shows the PNG's own pixels, and its whole pixels are decoded only for as long as a fill
// or a mask asks for them.
TEST_F(TreeRendererTest, ALargePictureIsHeldAsItsTilesAndShowsThePngsPixels) {
  const int w = 300, h = 200;
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Blocks of colour, as a drawing has, each of its own alpha.
      const int bx = x / 8, by = y / 8;
      const uint8_t r = uint8_t(bx * 9), g = uint8_t(by * 11), b = uint8_t(bx * by),
                    a = uint8_t(bx < 3 ? 0 : 55 + (bx * 7 + by) % 200);
      static_cast<uint32_t*>(big->pixels)[y * big->pitch / 4 + x] =
          uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  IMG_SavePNG(big, (dir_ / "big.png").c_str());
  SDL_FreeSurface(big);
  const fs::path pngOnly = dir_ / "png-only";
  fs::create_directories(pngOnly);
  fs::copy_file(dir_ / "big.png", pngOnly / "big.png");
  std::ifstream pngFile(dir_ / "big.png", std::ios::binary);
  const std::string pngBytes{std::istreambuf_iterator<char>(pngFile), {}};
  std::ofstream(dir_ / "big.tiles", std::ios::binary)
      << sdl::PictureTiles::encode(rgba.data(), w, h, sdl::PictureTiles::sourceHash(pngBytes));

  sdl::ImageStore fromPng(pngOnly.string(), quiet);
  SDL_Renderer* r = video_.renderer();
  auto pixels = [&](SDL_Texture* t) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect all{0, 0, tw, th};
    std::vector<uint32_t> out(size_t(tw) * th);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, &all);
    SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_ARGB8888, out.data(), tw * 4);
    return out;
  };
  const SDL_Rect frame{70, 60, 90, 80};
  const struct {
    const SDL_Rect* src;
    int w, h;
  } copies[] = {{nullptr, 150, 100}, {&frame, 90, 80}, {&frame, 63, 56}};
  for (const auto& c : copies) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(pixels(images_->scaledTexture(r, "big.png", c.src, c.w, c.h)),
              pixels(fromPng.scaledTexture(r, "big.png", c.src, c.w, c.h)));
  }
  EXPECT_LT(images_->pictureBytes(), w * h * 4 / 2) << "held as its tiles";
  EXPECT_EQ(images_->size("big.png").x, w);

  // A frame blended straight from its pixels: the frame's alone are decoded and kept.
  SDL_Rect in = frame;
  SDL_Surface* part = images_->part("big.png", in);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(in.w * in.h, frame.w * frame.h);
  const SDL_Surface* png = fromPng.surface("big.png");
  int wrong = 0;
  for (int y = 0; y < frame.h; ++y)
    wrong += std::memcmp(static_cast<const uint8_t*>(part->pixels) + (in.y + y) * part->pitch + in.x * 4,
                         static_cast<const uint8_t*>(png->pixels) + (frame.y + y) * png->pitch +
                             frame.x * 4,
                         size_t(frame.w) * 4) != 0;
  EXPECT_EQ(wrong, 0) << "rows of the frame that differ";
  EXPECT_LT(images_->pictureBytes(), w * h * 4 / 2) << "the frame and the tiles";

  // A renderer that uploads whole pictures (a GPU) gets all of it, then the store keeps
  // the tiles alone.
  sdl::ImageStore uploading(dir_.string(), quiet, 1, /*uploadsWhole=*/true);
  EXPECT_EQ(pixels(uploading.texture(r, "big.png")), pixels(fromPng.texture(r, "big.png")));
  EXPECT_LT(uploading.pictureBytes(), w * h * 4 / 2) << "uploaded: its tiles alone";

  SDL_Surface* whole = images_->surface("big.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(0, std::memcmp(whole->pixels, fromPng.surface("big.png")->pixels, size_t(w) * h * 4));
  EXPECT_GT(images_->pictureBytes(), w * h * 4) << "while a fill or mask asks";
  for (uint64_t i = 0; i <= sdl::ImageStore::kKeepFrames + 1; ++i) {
    images_->prefetch("big.png");
    images_->beginFrame();
  }
  images_->trim();
  EXPECT_LT(images_->pictureBytes(), w * h * 4 / 2) << "its tiles again, once not asked";
}

}  // namespace
