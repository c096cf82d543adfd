// The Kitty Room entered directly on the app's test harness, with helpers that touch a
// cat on its drawn part, tap a prop or a hot spot at its centre, and list the effects and
// notes started.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/testing/find.h"
#include "scenes/purrbox/purrbox_scene.h"

namespace tobbelkin::purrbox {

class RoomFixture : public ::testing::Test {
 protected:
  void SetUp() override { enter(); }

  void enter(testing::TestAppOptions options = {}) {
    options.startScene = "purrbox";
    options.simulator = true;  // the debug lines are part of what the tests read
    app = std::make_unique<testing::TestApp>(options);
    app->advance(400);  // past the clean-up's second unlock
    app->platform.audio.clearLog();
  }

  PurrboxScene& scene() { return *dynamic_cast<PurrboxScene*>(app->engine().scenes.current()); }
  Choir& choir() { return scene().choir(); }
  engine::Sprite& cat(int number) { return *choir().cat(number - 1); }  // 1..8

  // The middle of what a sprite shows now (its frame is much larger than the cat).
  static engine::Point drawnCentre(const engine::Sprite& sprite) {
    return sprite.localToContent(drawnPart(sprite).center());
  }
  // The point nearest the middle of what the sprite shows where nothing lies in front of
  // it (a cat in its basket shows only its top half).
  engine::Point onTop(const engine::Sprite& sprite) {
    const engine::Bounds b = drawnPart(sprite);
    const engine::Point c = b.center();
    for (double r = 0; r < std::max(b.width(), b.height()); r += 4)
      for (double a = 0; a<360; a += r> 0 ? 30 : 360) {
        const engine::Point p = sprite.localToContent(
            {c.x + r * std::cos(a * M_PI / 180), c.y + r * std::sin(a * M_PI / 180)});
        auto hits = app->engine().input.hitTest(p.x, p.y);
        if (!hits.empty() && hits.front() == &sprite) return p;
      }
    ADD_FAILURE() << "the sprite lies wholly under something";
    return drawnCentre(sprite);
  }
  void touchCat(int number, int finger = 1) {
    const engine::Point p = onTop(cat(number));
    app->touch(engine::Phase::began, finger, p.x, p.y);
    app->touch(engine::Phase::cancelled, finger, p.x, p.y);
  }
  void tapAt(engine::Point p) { app->tap(p.x, p.y); }
  void tapOn(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    app->tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }
  engine::DisplayObject& byImage(const std::string& path) {
    auto found = app->findByImage(path);
    EXPECT_FALSE(found.empty()) << path;
    return *found.at(0);
  }
  engine::DisplayObject& byName(const std::string& name) {
    auto found = engine::testing::findByName(app->engine().stage(), name);
    EXPECT_FALSE(found.empty()) << name;
    return *found.at(0);
  }
  void tapSpot(const std::string& name) { tapOn(byName(name)); }

  static std::string fx(const std::string& file) { return "assets/audio/fx/" + file; }
  int started(const std::string& path) const {
    int n = 0;
    for (const std::string& p : app->soundsStarted()) n += p == path;
    return n;
  }
  // The cat-bank files started since the log was last cleared.
  std::vector<std::string> notesSung() const {
    std::vector<std::string> notes;
    for (const std::string& p : app->soundsStarted())
      if (p.rfind("assets/audio/purrbox/", 0) == 0) notes.push_back(p);
    return notes;
  }
  bool debugLogged(const std::string& line) const { return app->logged(line); }
  void switchLight() { tapSpot("switch"); }

  std::unique_ptr<testing::TestApp> app;
};

}  // namespace tobbelkin::purrbox
