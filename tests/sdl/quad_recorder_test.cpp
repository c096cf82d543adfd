// Where a GPU draws a picture: onto the whole pixels the software frame's copy of it covers
// while its scale holds, so that both sample it alike; at its exact place and size while
// its scale moves on (a breath grows smoothly, not a pixel at a time).
#include "engine/sdl/render/sdl_renderer/quad_recorder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/render/render_failures.h"
#include "tests/support/scratch_dir.h"

namespace engine::sdl {
namespace {

class QuadRecorderTest : public tobbelkin::test::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 190, 240, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, 0xFF204060u);
    ASSERT_EQ(IMG_SavePNG(picture.get(), (dir_ / "sky.png").c_str()), 0);
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888));
    renderer_ = SDL_CreateSoftwareRenderer(target_.get());
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    images_ = std::make_unique<ImageStore>(dir_.string(), quiet, 0);
    texts_ = std::make_unique<TextShaper>(dir_.string(), quiet);
    calls_ = std::make_unique<RenderCalls>(renderer_, failures_);
    rasters_ = std::make_unique<Rasters>(*calls_, *images_, *texts_, counts_);
    recorder_ = std::make_unique<QuadRecorder>(renderer_, *images_, *rasters_, counts_);
  }
  void TearDown() override {
    recorder_.reset();
    rasters_.reset();
    images_->dropTextures();
    SDL_DestroyRenderer(renderer_);
    ScratchDirTest::TearDown();
  }
  static void quiet(const std::string&) {}

  // The copy a new frame records of the sky picture (its box centred on its origin) at
  // scale (sx, sy) about (x, y).
  DrawItem drawn(double sx, double sy, double x, double y) {
    recorder_->beginFrame(++frame_);
    SceneList items(1);
    items[0].object = 7;
    items[0].path = &path_;
    items[0].box = Bounds{-95, -120, 95, 120};
    items[0].m = Affine{sx, 0, 0, sy, x, y};
    std::vector<DrawItem> out;
    recorder_->record(items, {640, 360}, out, nullptr);
    return out.empty() ? DrawItem{} : std::move(out[0]);
  }

  const std::string path_ = "sky.png";
  SurfacePtr target_;
  SDL_Renderer* renderer_ = nullptr;
  FrameCounts counts_;
  RenderFailures failures_;
  std::unique_ptr<ImageStore> images_;
  std::unique_ptr<TextShaper> texts_;
  std::unique_ptr<RenderCalls> calls_;
  std::unique_ptr<Rasters> rasters_;
  std::unique_ptr<QuadRecorder> recorder_;
  uint64_t frame_ = 0;
};

TEST_F(QuadRecorderTest, APictureAtRestCoversWholePixelsAndABreathingOneItsExactPlace) {
  // 190 x 240 at 0.525: 99.75 x 126 pixels about (300.3, 150.3). The software frame's copy
  // is 100 x 126, its left edge at the pixel nearest to 300.3 - 49.875.
  const struct {
    const char* what;
    double sx, sy;
    SDL_FRect dst;
    SDL_RendererFlip flip;
  } frames[] = {
      {"first seen", 0.525, 0.525, {250, 87, 100, 126}, SDL_FLIP_NONE},
      {"held", 0.525, 0.525, {250, 87, 100, 126}, SDL_FLIP_NONE},
      {"growing", 0.53, 0.53, {249.95f, 86.7f, 100.7f, 127.2f}, SDL_FLIP_NONE},
      {"held again", 0.53, 0.53, {250, 87, 101, 128}, SDL_FLIP_NONE},
      {"turned over", -0.53, 0.53, {249.95f, 86.7f, 100.7f, 127.2f}, SDL_FLIP_HORIZONTAL},
      // Mirrored, its copy is placed by its rounded size, as the software frame's is.
      {"mirrored, held", -0.53, 0.53, {250, 86, 101, 128}, SDL_FLIP_HORIZONTAL},
  };
  for (const auto& f : frames) {
    const DrawItem item = drawn(f.sx, f.sy, 300.3, 150.3);
    EXPECT_NEAR(item.dst.x, f.dst.x, 1e-3) << f.what;
    EXPECT_NEAR(item.dst.y, f.dst.y, 1e-3) << f.what;
    EXPECT_NEAR(item.dst.w, f.dst.w, 1e-3) << f.what;
    EXPECT_NEAR(item.dst.h, f.dst.h, 1e-3) << f.what;
    EXPECT_EQ(item.flip, f.flip) << f.what;
    EXPECT_EQ(item.angle, 0) << f.what;
  }
}

}  // namespace
}  // namespace engine::sdl
