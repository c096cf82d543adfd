// The image store's textures when the renderer refuses them: logged once, with SDL's
// reason, as the renderer's own failing calls are, and not offered again on every frame (each
// offer decodes and converts all of the picture) until the textures are dropped.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/sdl_renderer/textures.h"
#include "tests/support/scratch_dir.h"

namespace engine::sdl {
namespace {

class ImageStoreUploads : public tobbelkin::test::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0x803080C0u);
    ASSERT_EQ(IMG_SavePNG(s.get(), (dir_ / "cat.png").c_str()), 0);
    images_ = std::make_unique<ImageStore>(
        dir_.string(), [this](const std::string& line) { lines_.push_back(line); }, 1);
  }

  // Draws `frames` frames that ask for the picture's texture and a resized copy of it.
  void ask(SDL_Renderer* renderer, int frames, bool expectTextures) {
    for (int frame = 0; frame < frames; ++frame) {
      images_->beginFrame();
      EXPECT_EQ(images_->texture(renderer, "cat.png") != nullptr, expectTextures);
      EXPECT_EQ(images_->scaledTexture(renderer, "cat.png", nullptr, 4, 4) != nullptr,
                expectTextures);
    }
  }

  std::vector<std::string> lines_;
  std::unique_ptr<ImageStore> images_;
};

TEST_F(ImageStoreUploads, ARefusedTextureIsReportedOnceAndNotOfferedAgain) {
  // SDL refuses every call on a renderer it does not know, as a driver refuses a texture
  // too wide for its GPU: a failure with a reason of SDL's.
  struct {
    const void* magic = nullptr;
  } notARenderer;
  SDL_Renderer* refusing = reinterpret_cast<SDL_Renderer*>(&notARenderer);
  const int64_t before = uploadCounts().textures;
  ask(refusing, 3, false);
  // The picture and its copy were each offered once in three frames; one line said so.
  EXPECT_EQ(images_->uploadFailures().failures(kPictureUpload), 2);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find(kPictureUpload), std::string::npos) << lines_[0];
  EXPECT_NE(lines_[0].find("renderer"), std::string::npos) << "SDL's reason: " << lines_[0];
  EXPECT_EQ(uploadCounts().textures, before);

  // A renderer that takes them, once the refusing one's textures are dropped.
  images_->dropTextures();
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(software, nullptr) << SDL_GetError();
  ask(software, 3, true);
  EXPECT_EQ(uploadCounts().textures - before, 2) << "each uploaded once";
  EXPECT_EQ(lines_.size(), 1u);
  images_->dropTextures();
  SDL_DestroyRenderer(software);
}

}  // namespace
}  // namespace engine::sdl
