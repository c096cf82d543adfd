// A bank belongs to the app's run: loaded once at its first use, shared by every scene,
// and never released by the clean-up that empties `sonidos` between scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/testing/test_app.h"
#include "music/sound_bank.h"

namespace tobbelkin {
namespace {

int loadsBelow(const engine::testing::RecordingAudio& audio, const std::string& folder) {
  return static_cast<int>(std::count_if(audio.calls().begin(), audio.calls().end(), [&](auto& c) {
    return c.op == "load" && c.path.rfind(folder, 0) == 0;
  }));
}

TEST(BankLifetime, TheCleanUpBetweenScenesKeepsABankLoaded) {
  testing::TestApp app;  // on the splash, which moves on to the menu by itself
  auto& audio = app.platform.audio;
  auto& cats = app.ctx().perRun<PurrboxBank>();
  EXPECT_EQ(&cats, &app.ctx().perRun<PurrboxBank>());  // one bank for every scene

  cats.sonar("C3");
  ASSERT_EQ(loadsBelow(audio, "assets/audio/purrbox/"), 36);
  app.advance(12000);  // the splash has gone to the menu: the clean-up has run
  ASSERT_EQ(app.scene(), "cat-menu");
  EXPECT_TRUE(audio.isLoaded("assets/audio/purrbox/13-C3.mp3"));
  EXPECT_TRUE(app.ctx().sonidos.empty());

  cats.sonar("C3");
  EXPECT_EQ(loadsBelow(audio, "assets/audio/purrbox/"), 36);  // played without loading again
  const auto started = audio.started();
  EXPECT_EQ(std::count(started.begin(), started.end(), "assets/audio/purrbox/13-C3.mp3"), 2);
}

}  // namespace
}  // namespace tobbelkin
