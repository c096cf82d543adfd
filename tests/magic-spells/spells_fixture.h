// Magic Town on the app's harness (the town's own fixture) with its sky kept clear of
// visitors, so that a test builds exactly the buildings it needs and taps them where
// they stand.
#pragma once

#include <string>
#include <vector>

#include "scenes/magic/buildings.h"
#include "tests/magic/magic_fixture.h"

namespace tobbelkin::magic {

inline constexpr const char* kStar = "assets/img/star.png";
inline constexpr const char* kLens = "assets/img/lente.png";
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

class SpellsFixture : public MagicFixture {
 protected:
  void SetUp() override { enterQuietly(); }

  void enterQuietly() {
    enter();
    clearTheSky();
  }
  void comeBackQuietly() {
    leaveAndComeBack();
    clearTheSky();
  }
  // No visitor flies: the spawning timer stops and the first visitor goes.
  void clearTheSky() {
    for (engine::TimerId id : app->ctx().table_timers) app->engine().timers.cancel(id);
    for (const auto& child : std::vector(town().front().children())) {
      const auto* image = dynamic_cast<const engine::Image*>(child.get());
      if (!image || image->path() != kCloud) child->removeSelf();
    }
  }
  // Builds and lets it rise (2.1 s).
  void buildAndRise(BuildingKind kind, double x) {
    build(town(), kind, x);
    app->advance(2200);
  }

  engine::DisplayObject* first(engine::Group& layer, const std::string& image) {
    auto found = in(layer, image);
    return found.empty() ? nullptr : found.front();
  }
  std::vector<engine::DisplayObject*> stars() { return in(town().sky(), kStar); }
  std::vector<engine::DisplayObject*> starLines() {
    std::vector<engine::DisplayObject*> lines;
    for (auto* o : engine::testing::findByTag(town().sky(), "star"))
      if (o->kind() == engine::Kind::Line) lines.push_back(o);
    return lines;
  }
};

}  // namespace tobbelkin::magic
