#include "scenes/cat-menu/menu_rules.h"

#include <cmath>

namespace tobbelkin::cat_menu {

int scrollStep(double scroll) {
  // The small epsilon keeps 3 x 0.5 from landing a hair under the half.
  return static_cast<int>(std::floor(kScrollUnitsPerTick * scroll + 0.5 + 1e-9));
}

WrapRule wrapRuleFor(std::string_view name) {
  if (name == "fondo") return WrapRule::fondo;
  if (name == "nube") return WrapRule::nube;
  if (name == "flor") return WrapRule::flor;
  if (name == "pajaro") return WrapRule::pajaro;
  return WrapRule::none;
}

std::optional<double> wrappedX(WrapRule rule, double x, double width, double separacion,
                               const std::function<int(int, int)>& random) {
  if (x >= kWrapLimit) return std::nullopt;
  switch (rule) {
    case WrapRule::fondo:
      return x + 3 * width;  // the three tiles of a row follow each other without end
    case WrapRule::nube:
      return random(1100, 3200);
    case WrapRule::flor:
      return x + separacion + 1000;
    case WrapRule::pajaro:
      return random(11000, 32000);
    case WrapRule::none:
      break;
  }
  return std::nullopt;
}

bool snowFalls(int yearDay) {
  return yearDay >= kSnowFromYearDay;
}

}  // namespace tobbelkin::cat_menu
