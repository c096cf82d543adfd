// The sky layer behind everything: the turned violet-to-navy gradient, the breathing
// nebula, 170 twinkling dots, and the meteor showers that fall through it.
#pragma once

namespace tobbelkin::galaxy {

class GalaxyVisit;

inline constexpr int kSkyDots = 170;
inline constexpr int kMeteors = 42;

// Fills the visit's bg_group.
void buildSky(GalaxyVisit& visit);

// Sound "meteoritos" and 42 meteors streaking down-left from above the right edge.
void meteorShower(GalaxyVisit& visit);

}  // namespace tobbelkin::galaxy
