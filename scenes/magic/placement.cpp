#include "scenes/magic/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

struct Span {
  double from, to;
};

// The x closest to `x` at which the footprint lies inside the meadow.
double insideMeadow(const Town& town, const Footprint& f, double x) {
  const double lo = town.ctx.absolute_x0 + f.left, hi = town.ctx.absolute_x1 - f.right;
  if (lo > hi) return (lo + hi) / 2;  // wider than the screen: centred
  return std::clamp(x, lo, hi);
}

bool clearOf(const std::vector<Span>& spots, const Footprint& f, double x) {
  return std::none_of(spots.begin(), spots.end(),
                      [&](const Span& s) { return x - f.left < s.to && x + f.right > s.from; });
}

}  // namespace

double propX(const Town& town, const Footprint& footprint, double x) {
  return insideMeadow(town, footprint, x);
}

Site buildingSite(const Town& town, const Footprint& footprint, double x) {
  Site site{insideMeadow(town, footprint, x),
            std::min(town.buildingLine(), town.ctx.absolute_y1 - footprint.below)};
  std::vector<Span> spots;
  for (const engine::Bounds& b : town.hotSpots()) spots.push_back({b.xMin, b.xMax});
  if (clearOf(spots, footprint, site.x)) return site;
  // Beside the spot: just left or just right of each, the nearest that is clear.
  double best = std::numeric_limits<double>::infinity();
  for (const Span& s : spots) {
    for (double candidate : {s.from - footprint.right - 1, s.to + footprint.left + 1}) {
      const double inside = insideMeadow(town, footprint, candidate);
      if (inside != candidate || !clearOf(spots, footprint, candidate)) continue;
      if (std::abs(candidate - site.x) < std::abs(best - site.x)) best = candidate;
    }
  }
  if (std::isfinite(best)) {
    site.x = best;
  } else {
    site.behind = true;
  }
  return site;
}

}  // namespace tobbelkin::magic
