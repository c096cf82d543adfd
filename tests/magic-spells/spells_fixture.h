// Magic Town entered on the app's harness with its sky kept clear of visitors, so that a
// test builds exactly the buildings it needs and taps them where they stand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/testing/find.h"
#include "scenes/magic/buildings.h"
#include "scenes/magic/magic_scene.h"

namespace tobbelkin::magic {

inline constexpr const char* kStar = "assets/img/star.png";
inline constexpr const char* kLens = "assets/img/lente.png";
inline constexpr const char* kObservatory = "assets/img/observatorio.png";
inline constexpr const char* kStormTower = "assets/img/torre1.png";
inline constexpr const char* kFlameTower = "assets/img/torre2.png";
inline constexpr const char* kWizard = "assets/sprites/wizard_sprite.png";
inline constexpr const char* kSpark = "assets/sprites/spark_sprite.png";
inline constexpr const char* kDoorClosed = "assets/img/door_closed.png";
inline constexpr const char* kDoorOpen = "assets/img/door_open.png";
inline constexpr const char* kCloud = "assets/img/nube.png";
inline constexpr const char* kTooltip = "assets/img/tooltip.png";

inline std::string sound(const std::string& file) {
  return "assets/audio/magic/" + file + ".mp3";
}

class SpellsFixture : public ::testing::Test {
 protected:
  void SetUp() override { enter(); }

  void enter() {
    testing::TestAppOptions options;
    options.startScene = "magic";
    options.simulator = true;  // the debug lines are part of what the tests read
    app = std::make_unique<testing::TestApp>(options);
    app->advance(0);
    clearTheSky();
  }
  // No visitor flies: the spawning timer stops and the first visitor goes.
  void clearTheSky() {
    for (engine::TimerId id : app->ctx().table_timers) app->engine().timers.cancel(id);
    for (const auto& child : std::vector(town().front().children())) {
      if (!isImage(*child, kCloud)) child->removeSelf();
    }
  }
  void leaveAndComeBack() {
    app->engine().scenes.gotoScene("cat-menu");
    app->advance(1000);
    app->engine().scenes.gotoScene("magic");
    app->advance(0);
    clearTheSky();
  }

  Town& town() { return dynamic_cast<MagicScene*>(app->engine().scenes.current())->town(); }
  // Builds and lets it rise (2.1 s).
  void buildAndRise(BuildingKind kind, double x) {
    build(town(), kind, x);
    app->advance(2200);
  }

  static bool isImage(const engine::DisplayObject& o, const std::string& path) {
    const auto* image = dynamic_cast<const engine::Image*>(&o);
    return image && image->path() == path;
  }
  std::vector<engine::DisplayObject*> in(engine::Group& layer, const std::string& image) {
    return engine::testing::findByImage(layer, image);
  }
  int count(engine::Group& layer, const std::string& image) { return int(in(layer, image).size()); }
  engine::DisplayObject* first(engine::Group& layer, const std::string& image) {
    auto found = in(layer, image);
    return found.empty() ? nullptr : found.front();
  }
  std::vector<engine::DisplayObject*> stars() { return in(town().items(), kStar); }
  std::vector<engine::DisplayObject*> starLines() {
    std::vector<engine::DisplayObject*> lines;
    for (auto* o : engine::testing::findByTag(town().items(), "star"))
      if (o->kind() == engine::Kind::Line) lines.push_back(o);
    return lines;
  }

  static engine::Point centreOf(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  void tapOn(const engine::DisplayObject& o) {
    const engine::Point p = centreOf(o);
    app->tap(p.x, p.y);
  }
  int started(const std::string& path) const {
    int n = 0;
    for (const std::string& p : app->soundsStarted()) n += p == path;
    return n;
  }

  std::unique_ptr<testing::TestApp> app;
};

}  // namespace tobbelkin::magic
