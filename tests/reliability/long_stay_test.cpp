// A tablet left on in the menu, at the piano or in the Kitty Room: a spell of a child's
// taps, then a long while with nobody touching. The tree, the running timers and tweens,
// and the timers registered for the clean-up stay under fixed bounds however long the
// stay. (The Galaxy and Magic Town have long stays of their own beside their scenes.)
//
// Two hours each in the test command; TOBBELKIN_STAY_HOURS=20 is the long run of
// docs/reliability.md, which takes the Galaxy and Magic Town along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/testing/test_app.h"

namespace tobbelkin::testing {
namespace {

int stayHours() {
  const char* hours = std::getenv("TOBBELKIN_STAY_HOURS");
  return hours ? std::max(2, std::atoi(hours)) : 2;
}

struct Counts {
  size_t tree = 0, timers = 0, tweens = 0, registered = 0;
};

struct Stay {
  const char* scene;
  const char* modo;
};

class LongStay : public ::testing::TestWithParam<Stay> {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startScene = GetParam().scene;
    options.modo = GetParam().modo;
    app = std::make_unique<TestApp>(options);
  }

  Counts counts() {
    engine::Engine& e = app->engine();
    return {engine::testing::findAll(e.stage(), [](const auto&) { return true; }).size(),
            e.timers.activeCount(), e.tweens.activeCount(), app->ctx().table_timers.size()};
  }
  // The most of each count over `minutes`, taken every ten seconds; `play` taps somewhere
  // in the middle of the screen every two seconds (never the corners' buttons).
  Counts stay(int minutes, bool play) {
    Counts peak;
    for (int s = 0; s < minutes * 30; ++s) {
      if (play) {
        const double py = y(random);  // one draw a statement: the same taps on every processor
        app->tap(x(random), py);
      }
      app->advance(2000);
      if (s % 5 != 4) continue;
      const Counts now = counts();
      peak = {std::max(peak.tree, now.tree), std::max(peak.timers, now.timers),
              std::max(peak.tweens, now.tweens), std::max(peak.registered, now.registered)};
    }
    return peak;
  }

  std::unique_ptr<TestApp> app;
  std::mt19937 random{29};
  std::uniform_real_distribution<double> x{120, 600}, y{150, 420};
};

TEST_P(LongStay, TapsThenHoursAloneCostNoMoreThanTheFirstMinutes) {
  const bool menu = std::string(GetParam().scene) == "cat-menu";
  // A tap in the menu leaves it: there the child only looks.
  const Counts early = stay(10, !menu);
  const Counts later = stay(50, false);
  const Counts last = stay((stayHours() - 1) * 60, false);
  EXPECT_EQ(app->scene(), GetParam().scene);
  for (const Counts& c : {later, last}) {
    EXPECT_LE(c.tree, early.tree + 20);
    EXPECT_LE(c.timers, early.timers + 10);
    EXPECT_LE(c.tweens, early.tweens + 20);
    EXPECT_LE(c.registered, std::max<size_t>(early.registered, 200));
  }
}

std::vector<Stay> stays() {
  std::vector<Stay> all = {{"cat-menu", ""}, {"piano", "pentagrama"}, {"piano", "guiado"},
                           {"purrbox", ""}};
  if (std::getenv("TOBBELKIN_STAY_HOURS")) all.insert(all.end(), {{"galaxy", ""}, {"magic", ""}});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LongStay, ::testing::ValuesIn(stays()),
                         [](const auto& info) {
                           std::string name = std::string(info.param.scene) + info.param.modo;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace tobbelkin::testing
