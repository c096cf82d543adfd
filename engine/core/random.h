// The app's one random source, seedable, so that a run can be repeated exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : generator_(seed) {}
  // A seed from the system's entropy, different at every launch (a run without --seed).
  static uint32_t entropySeed();
  void seed(uint32_t seed) { generator_.seed(seed); }
  // A whole number in [a, b], both ends included (the ends may come in either order).
  int random(int a, int b);
  // +1 or -1 with equal chance.
  int coin() { return random(0, 1) == 0 ? -1 : 1; }
  // A real number in [0, 1).
  double unit();

 private:
  std::mt19937 generator_;
};

}  // namespace engine
