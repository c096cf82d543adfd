#include "engine/sdl/render/cpu/pixels/pixel_loops.h"

#include <array>
#include <atomic>
#include <iterator>

namespace engine::sdl::pixels {
namespace {

// Every instruction set the loops are written for, widest first. The scalar loops come
// last and are always there.
using SetOf = const PixelLoops* (*)();
constexpr SetOf kSets[] = {avx2Loops, sse2Loops, neonLoops, scalarLoops};
constexpr size_t kSetCount = std::size(kSets);

// The sets this processor has, widest first, found once.
struct Available {
  std::array<const PixelLoops*, kSetCount> sets{};
  size_t count = 0;
  Available() {
    for (SetOf setOf : kSets)
      if (const PixelLoops* set = setOf()) sets[count++] = set;
  }
};

const Available& available() {
  static const Available sets;
  return sets;
}

// The first of the available sets in use (set between frames, read by the painters).
std::atomic<size_t> firstInUse{0};

}  // namespace

const PixelLoops* scalarLoops() {
  static const PixelLoops loops{"scalar", blendRow, fillRow, blendStraightRow, sampleRow};
  return &loops;
}

std::span<const PixelLoops* const> loopsInUse() {
  const Available& a = available();
  const size_t first = firstInUse.load(std::memory_order_relaxed);
  return {a.sets.data() + first, a.count - first};
}

std::vector<std::string> pixelLoopNames() {
  const Available& a = available();
  std::vector<std::string> names;
  for (size_t i = 0; i < a.count; ++i) names.emplace_back(a.sets[i]->name);
  return names;
}

bool usePixelLoops(std::string_view widest) {
  const Available& a = available();
  for (size_t i = 0; i < a.count; ++i)
    if (widest == a.sets[i]->name) {
      firstInUse.store(i, std::memory_order_relaxed);
      return true;
    }
  return false;
}

}  // namespace engine::sdl::pixels
