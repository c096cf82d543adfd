/*
 * Both kinds of draw advance the same generator, so a seed repeats a run only while their order
 * stays the same.
 */
#include "engine/core/random.h"

#include <utility>

namespace engine {

uint32_t Random::entropySeed() {
  return std::random_device{}();
}

int Random::random(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(generator_);
}

double Random::unit() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
}

}  // namespace engine
