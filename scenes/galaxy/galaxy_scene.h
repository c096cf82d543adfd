// The scene "galaxy": a night sky drifting slowly to the left, in which a child joins
// stars with lines by sliding from star to star, taps the planets that drift in, and
// boosts the sky with the speed button. Nothing is counted and nothing is won.
//
// Layers, back to front: the sky (bg_group), the speed streaks, the scrolling layer
// items_group (stars, lines, planets, rings), the interface, and the jet cats, which fly
// in no layer in front of everything.
#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "scenes/galaxy/boost.h"
#include "scenes/galaxy/galaxy_visit.h"
#include "scenes/galaxy/planets.h"
#include "scenes/galaxy/star_paths.h"

namespace tobbelkin {

class Context;

void registerGalaxyScene(Context& ctx);

namespace galaxy {

inline constexpr int kSpawnerMs = 6600;
inline constexpr int kFirstStars = 19;

class GalaxyScene : public engine::Scene {
 public:
  explicit GalaxyScene(Context& ctx);

  void create() override;
  void willShow() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

  // For tests and the benchmark.
  GalaxyVisit& visit() { return *visit_; }
  StarPaths& stars() { return *stars_; }
  Planets& planets() { return *planets_; }
  Boost& boost() { return *boost_; }

 private:
  void loadSounds();
  void spawn();
  void onSystem(engine::SystemEvent event);

  Context& ctx_;
  std::unique_ptr<GalaxyVisit> visit_;
  std::unique_ptr<StarPaths> stars_;
  std::unique_ptr<Planets> planets_;
  std::unique_ptr<Boost> boost_;
  engine::ListenerId systemListener_{};
};

}  // namespace galaxy
}  // namespace tobbelkin
