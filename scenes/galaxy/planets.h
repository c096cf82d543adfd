// The five planets that drift in among the stars, each with its own answer to a tap:
//   planet1  a cat flies past on a jet, to a tune of 13 meows
//   planet2  two rings spread out and the sky stops, or moves again
//   planet3  every star grows, or shrinks
//   planet4  a new star is born
//   planet5  a meteor shower falls
// Every tap also bumps the planet, and goes on to a planet beneath it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/core/ref.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"

namespace tobbelkin::galaxy {

class GalaxyVisit;
class StarPaths;

inline constexpr int kPlanetKinds = 5;
inline constexpr int kTuneNotes = 13;

class Planets {
 public:
  Planets(GalaxyVisit& visit, StarPaths& stars);

  // A planet of a random size at a point of the screen, of a random kind unless one is
  // given (1 to 5).
  engine::Ref<engine::Image> makePlanet(double screenX, double screenY, int kind = 0);
  // The jets and their cats still flying (they are in no layer the clean-up empties).
  void removeFlyers();
  // Each scroll tick: the rings spread beyond the screen leave the tree.
  void dropSpreadRings();

 private:
  struct Planet {
    engine::Ref<engine::Image> picture;
    int kind;      // 1 to 5
    double scale;  // its own size, to which every bump returns
    engine::TweenId bump{};
  };

  bool onTap(Planet& planet);
  void react(Planet& planet);
  void bump(Planet& planet);
  void jetCat();
  void loop(const engine::Ref<engine::Group>& body);
  void tune();
  void rings(engine::Image& planet);
  void stopOrMove();
  void growOrShrink();

  GalaxyVisit& visit_;
  StarPaths& stars_;
  std::vector<engine::Ref<engine::Group>> flyers_;
  std::vector<engine::Ref<engine::Circle>> rings_;
};

}  // namespace tobbelkin::galaxy
