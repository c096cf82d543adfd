// The stars the observatory puts in the sky, which the child joins with a finger: sliding
// from star to star draws a thin line that fades after a while and rings each star with
// one of five chimes. At the third star a tip asks the child to join them.
#pragma once

namespace tobbelkin::magic {

class Town;

inline constexpr const char* kStarTag = "star";  // stars and their lines, in stars_group

// A new star somewhere across the top of the sky.
void makeStar(Town& town);

}  // namespace tobbelkin::magic
