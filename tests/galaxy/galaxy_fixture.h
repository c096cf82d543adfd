// The Galaxy entered directly on the app's harness. `clearSky()` empties the scrolling
// layer of the stars and planet the scene made at random, so that a test places its own
// where it wants them; touches and taps go to an object's place on the screen now (the
// layer drifts left).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/testing/find.h"
#include "scenes/galaxy/galaxy_scene.h"

namespace tobbelkin::galaxy {

class GalaxyFixture : public ::testing::Test {
 protected:
  void enter(testing::TestAppOptions options = {}) {
    options.startScene = "galaxy";
    app = std::make_unique<testing::TestApp>(options);
    app->advance(100);
  }
  // To the menu, as the exit dialog's OK goes.
  void leaveToMenu() {
    app->engine().scenes.gotoScene("cat-menu");
    app->advance(500);
  }

  Context& ctx() { return app->ctx(); }
  GalaxyScene& scene() { return *dynamic_cast<GalaxyScene*>(app->engine().scenes.current()); }
  GalaxyVisit& visit() { return scene().visit(); }
  engine::Group& layer() { return *ctx().items_group; }

  void clearSky() { layer().removeAll(); }
  engine::DisplayObject& starAt(double x, double y) {
    return *scene().stars().makeStar(engine::Point{x, y});
  }
  engine::DisplayObject& planetAt(double x, double y, int kind) {
    return *scene().planets().makePlanet(x, y, kind);
  }

  std::vector<engine::DisplayObject*> tagged(const std::string& tag) {
    return engine::testing::findByTag(layer(), tag);
  }
  std::vector<engine::DisplayObject*> stars() { return tagged("star"); }
  std::vector<engine::DisplayObject*> lines() { return tagged("line"); }

  // The sprites of the jet cats in flight (in no layer) whose sheet picture names `sheet`.
  std::vector<engine::DisplayObject*> flying(const std::string& sheet) {
    std::vector<engine::DisplayObject*> found;
    for (auto* flyer : engine::testing::findByName(app->engine().stage(), "jet_cat"))
      for (auto* o : engine::testing::findAll(*flyer, [&](const engine::DisplayObject& o) {
             return o.kind() == engine::Kind::Sprite &&
                    static_cast<const engine::Sprite&>(o).sheet().image.find(sheet) !=
                        std::string::npos;
           }))
        found.push_back(o);
    return found;
  }

  static engine::Point centre(const engine::DisplayObject& o) { return o.contentBounds().center(); }
  void touch(engine::Phase phase, const engine::DisplayObject& o, int finger = 1) {
    const engine::Point p = centre(o);
    app->touch(phase, finger, p.x, p.y);
  }
  void tapOn(const engine::DisplayObject& o) {
    const engine::Point p = centre(o);
    app->tap(p.x, p.y);
  }

  // How many times a sound was started since the log was last cleared.
  int started(const std::string& path) const {
    int n = 0;
    for (const std::string& p : app->soundsStarted()) n += p == path;
    return n;
  }
  int chimes() const {
    int n = 0;
    for (const std::string& p : app->soundsStarted())
      n += p.rfind("assets/audio/magic/star_", 0) == 0;
    return n;
  }
  void clearSounds() { app->platform.audio.clearLog(); }

  std::unique_ptr<testing::TestApp> app;
};

}  // namespace tobbelkin::galaxy
