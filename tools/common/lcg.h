// A fixed sequence of pseudo-random numbers in [0, 1), the same with every compiler and
// library: generated pictures and sounds never change unless their parameters do.
#pragma once

#include <cstdint>

namespace tools {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24);
  }

 private:
  uint32_t state_;
};

}  // namespace tools
