// Magic Town entered directly on the app's test harness, with helpers that find the
// town's pictures, tap them where they are and count the sounds they started.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/testing/find.h"
#include "scenes/magic/magic_scene.h"

namespace tobbelkin::magic {

// Starts a fresh app in the magic scene for each test and wraps the harness in short helpers.
// Pictures are looked up by image path within one layer of the town, tapped at their centre, and
// judged by the sounds the app has logged or is playing. scene() and town() ask the engine for the
// current scene on every call, so they stay right after a scene change, while object pointers kept
// from before do not.
inline constexpr const char* kPotion = "assets/img/potion.png";
inline constexpr const char* kPlunger = "assets/sprites/plunge_sprite.png";
inline constexpr const char* kHelicopter = "assets/sprites/helicopter_sprite.png";
inline constexpr const char* kHouse = "assets/img/casa.png";
inline constexpr const char* kBoiler = "assets/img/caldera.png";
inline constexpr const char* kCauldron = "assets/img/cauldron.png";
inline constexpr const char* kBooks = "assets/img/books.png";
inline constexpr const char* kMouseSheet = "assets/sprites/mouse_sprite.png";
inline constexpr const char* kPuff = "assets/img/piano/dream2.png";

class MagicFixture : public ::testing::Test {
 protected:
  void SetUp() override { enter(); }

  // Can be called again within a test: it replaces the whole app, with its clock and sound list,
  // and every pointer into the old one dies.
  void enter() {
    testing::TestAppOptions options;
    options.startScene = "magic";
    options.simulator = true;  // the debug lines are part of what the tests read
    app = std::make_unique<testing::TestApp>(options);
    app->advance(0);
  }
  // Leaves for the menu and comes back, as the exit dialog and the games pop-up would.
  void leaveAndComeBack() {
    app->engine().scenes.gotoScene("cat-menu");
    app->advance(1000);
    app->engine().scenes.gotoScene("magic");
    app->advance(0);
  }

  // Valid only while the magic scene is current; the cast gives null in any other scene and is
  // dereferenced unchecked.
  MagicScene& scene() { return *dynamic_cast<MagicScene*>(app->engine().scenes.current()); }
  Town& town() { return scene().town(); }

  std::vector<engine::DisplayObject*> in(engine::Group& layer, const std::string& image) {
    return engine::testing::findByImage(layer, image);
  }
  int count(engine::Group& layer, const std::string& image) { return int(in(layer, image).size()); }
  // The last match in the layer, or null if there is none.
  engine::DisplayObject* newest(engine::Group& layer, const std::string& image) {
    auto found = in(layer, image);
    return found.empty() ? nullptr : found.back();
  }
  template <class T = engine::Sprite>
  T* newestAs(engine::Group& layer, const std::string& image) {
    return dynamic_cast<T*>(newest(layer, image));
  }
  // The visitors in the sky: potions, plungers and helicopters.
  int visitorsInFlight() {
    engine::Group& front = town().front();
    return count(front, kPotion) + count(front, kPlunger) + count(front, kHelicopter);
  }
  int buildingCount() {
    return count(town().buildings(), kHouse) + count(town().buildings(), kBoiler);
  }
  int propCount() {
    engine::Group& b = town().buildings();
    // One trap puts two sprites of the mouse sheet in the layer, hence the half.
    return count(b, kCauldron) + count(b, kBooks) + count(b, kMouseSheet) / 2;
  }

  static engine::Point centreOf(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  // Whatever lies on top at that point gets the tap, which need not be o itself.
  void tapOn(const engine::DisplayObject& o) {
    const engine::Point p = centreOf(o);
    app->tap(p.x, p.y);
  }
  // Counts starts since the app was made, including sounds that have ended; isPlaying() tells what
  // sounds now.
  int started(const std::string& path) const {
    int n = 0;
    for (const std::string& p : app->soundsStarted()) n += p == path;
    return n;
  }
  int startedAnyOf(const std::string& prefix, int count) const {
    int n = 0;
    // Files are numbered from 1: a count of 5 adds up prefix1.mp3 to prefix5.mp3.
    for (int i = 1; i <= count; ++i) n += started(prefix + std::to_string(i) + ".mp3");
    return n;
  }
  bool isPlaying(const std::string& path) const {
    for (const std::string& p : app->platform.audio.playingPaths())
      if (p == path) return true;
    return false;
  }

  std::unique_ptr<testing::TestApp> app;
};

}  // namespace tobbelkin::magic
