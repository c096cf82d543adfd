// The menu as it runs in December, drawn by the software renderer part by part (only
// where the frame changed, each picture only where it shows), gives on every frame the
// pixels a whole redraw gives: the landscape scrolling behind the cards, the snow falling
// over them, the cats walking, a blossom tapped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/boot.h"
#include "common/context.h"
#include "engine/core/engine.h"
#include "engine/core/viewport.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/assets/sdl_metrics.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/tree_renderer.h"
#include "engine/sdl/platform/video.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "tests/support/frame_compare.h"

namespace {

using namespace engine;

constexpr int kWidth = 640, kHeight = 360;  // a 16:9 screen, so the landscape shows beyond
                                            // the content on both sides
constexpr SDL_Color kBackground{255, 214, 139, 255};

void quiet(const std::string&) {}

// A software frame of its own, with the pictures' copies it keeps.
struct Screen {
  explicit Screen(sdl::TextShaper& texts) : images(TOBBELKIN_DEFAULT_RESOURCE_DIR, quiet) {
    video.openHeadless(kWidth, kHeight, quiet);
    renderer = std::make_unique<sdl::TreeRenderer>(video.renderer(), images, texts);
  }
  sdl::Video video;
  sdl::ImageStore images;
  std::unique_ptr<sdl::TreeRenderer> renderer;
};

TEST(MenuFrames, DrawnWhereTheyChangeShowWhatAWholeRedrawShows) {
  SDL_Init(0);
  engine::testing::RecordingAudio audio;
  engine::testing::MemoryFiles files(TOBBELKIN_DEFAULT_RESOURCE_DIR);
  engine::testing::FixedDevice device;
  device.dateTime = {2026, 12, 30, 10, 0, 0, 364};  // snow falls
  const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
  device.safeArea = {kWidth / v.scale, kHeight / v.scale};
  sdl::TextShaper texts(TOBBELKIN_DEFAULT_RESOURCE_DIR, quiet);
  Screen parts(texts), whole(texts);
  sdl::SdlMetrics metrics(parts.images, texts);
  Engine engine(Services{audio, files, device, metrics});
  tobbelkin::BootOptions options;
  options.startScene = "cat-menu";
  options.savePassphrase = "TestPassPhraseOfThirtySevenCharacters";
  auto context = tobbelkin::boot(engine, options);
  ASSERT_NE(parts.video.renderer(), nullptr);
  const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  int compared = 0;
  for (int frame = 0; frame < 150; ++frame) {
    engine.advance(33);
    if (frame == 100) engine.input.touch(Phase::began, 1, 360, 420);  // a cat jumps
    if (frame == 101) engine.input.touch(Phase::ended, 1, 360, 420);
    // Both draw every frame, so both make the same kept copies on the same frames.
    parts.renderer->drawFrame(engine.stage(), toPixels, kBackground);
    whole.renderer->invalidate();
    whole.renderer->drawFrame(engine.stage(), toPixels, kBackground);
    if (frame % 10 != 9) continue;
    sdl::SurfacePtr got = parts.video.readFrame(), want = whole.video.readFrame();
    EXPECT_EQ(tobbelkin::test::differingPixels(got.get(), want.get()), 0) << "frame " << frame;
    ++compared;
  }
  EXPECT_EQ(compared, 15);
}

}  // namespace
