/*
 * Picks a balloon's picture by three chance draws, then its tint by a fourth.
 */
#include "scenes/piano/balloons.h"

namespace tobbelkin::piano {

BalloonLook pickBalloon(const std::function<int(int, int)>& random) {
  BalloonLook look{"assets/img/globos/globo1.png", {}};
  // With even draws, globo2 ends up at 12.5 %, globo3 at about 10.9 % and globo4 at about 7.7 %.
  if (random(1, 10) == 1) look.image = "assets/img/globos/globo4.png";
  if (random(1, 8) == 1) look.image = "assets/img/globos/globo3.png";
  if (random(1, 8) == 1) look.image = "assets/img/globos/globo2.png";
  static constexpr char kTintLetters[] = {'A', 'B', 'C', 'D', 'E', 'F', 'B'};
  look.tint = noteColour(kTintLetters[random(1, 7) - 1]);
  return look;
}

}  // namespace tobbelkin::piano
