// The Galaxy drawn by the software renderer part by part (its still sky kept as pixels
// under the breathing nebula, only what changed drawn again) shows on every frame what a
// whole redraw shows: at rest, through a boost with its streaks and a meteor shower, and
// after the sky stops and starts again.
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
#include "engine/sdl/platform/video.h"
#include "engine/sdl/render/tree_renderer.h"
#include "engine/testing/fixed_device.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_audio.h"
#include "scenes/galaxy/boost.h"
#include "scenes/galaxy/galaxy_scene.h"
#include "scenes/galaxy/galaxy_visit.h"
#include "scenes/galaxy/sky.h"
#include "tests/support/frame_compare.h"

namespace {

using namespace engine;

constexpr int kWidth = 480, kHeight = 270;
constexpr SDL_Color kBackground{0, 0, 0, 255};

void quiet(const std::string&) {}

TEST(GalaxyFrames, DrawnOverTheKeptSkyShowWhatAWholeRedrawShows) {
  SDL_Init(0);
  engine::testing::RecordingAudio audio;
  engine::testing::MemoryFiles files(TOBBELKIN_DEFAULT_RESOURCE_DIR);
  engine::testing::FixedDevice device;
  const Viewport v = Viewport::fit(720, 480, kWidth, kHeight);
  device.safeArea = {kWidth / v.scale, kHeight / v.scale};
  sdl::TextShaper texts(TOBBELKIN_DEFAULT_RESOURCE_DIR, quiet);
  sdl::ImageStore images(TOBBELKIN_DEFAULT_RESOURCE_DIR, quiet);
  sdl::ImageStore wholeImages(TOBBELKIN_DEFAULT_RESOURCE_DIR, quiet);
  sdl::Video video, wholeVideo;
  ASSERT_TRUE(video.openHeadless(kWidth, kHeight, quiet));
  ASSERT_TRUE(wholeVideo.openHeadless(kWidth, kHeight, quiet));
  sdl::TreeRenderer parts(video.renderer(), images, texts);
  sdl::TreeRenderer whole(wholeVideo.renderer(), wholeImages, texts);
  sdl::SdlMetrics metrics(images, texts);
  Engine engine(Services{audio, files, device, metrics});
  tobbelkin::BootOptions options;
  options.startScene = "galaxy";
  options.savePassphrase = "TestPassPhraseOfThirtySevenCharacters";
  auto context = tobbelkin::boot(engine, options);
  auto* scene = dynamic_cast<tobbelkin::galaxy::GalaxyScene*>(engine.scenes.current());
  ASSERT_NE(scene, nullptr);
  const Affine toPixels{v.scale, 0, 0, v.scale, v.offsetX, v.offsetY};
  int compared = 0;
  for (int frame = 0; frame < 160; ++frame) {
    engine.advance(33);
    if (frame == 60) scene->boost().start();
    if (frame == 70) tobbelkin::galaxy::meteorShower(scene->visit());
    if (frame == 120) scene->visit().stopSky();
    if (frame == 130) scene->visit().moveSky();
    // Both draw every frame, so both make the same kept copies on the same frames.
    parts.drawFrame(engine.stage(), toPixels, kBackground);
    whole.invalidate();
    whole.drawFrame(engine.stage(), toPixels, kBackground);
    if (frame % 10 != 9) continue;
    sdl::SurfacePtr got = video.readFrame(), want = wholeVideo.readFrame();
    EXPECT_EQ(tobbelkin::test::differingPixels(got.get(), want.get()), 0) << "frame " << frame;
    ++compared;
  }
  EXPECT_EQ(compared, 16);
}

}  // namespace
