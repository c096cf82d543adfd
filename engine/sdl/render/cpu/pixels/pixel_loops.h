// The blend loops by instruction set, chosen once: each set does what it can of a row in
// whole steps of its width and hands the rest to the next narrower one, down to the
// scalar loops (scalar_loops.h), which are the reference every set matches bit for bit.
// A new instruction set is one file that returns its PixelLoops (nullptr where the
// processor lacks it) and one entry in the table of pixel_loops.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/render/cpu/pixels/scalar_loops.h"

namespace engine::sdl::pixels {

// One instruction set's loops, with the scalar ones' arguments. Each does pixels [i, n)
// in whole steps and returns where it stopped; nullptr where the set has no loop of its own.
struct PixelLoops {
  const char* name;
  int (*blendRow)(int i, int n, const uint32_t* src, uint32_t* dst, const Tint& tint);
  int (*fillRow)(int i, int n, uint32_t* dst, uint32_t colour);
  int (*blendStraightRow)(int i, int n, const uint32_t* src, int step, uint32_t* dst, uint32_t k);
  int (*sampleRow)(int i, int n, const Pixels& p, const Walk& walk, const Tint& tint,
                   uint32_t* dst);
};

// The sets of each file; nullptr where the processor (or the build's target) lacks them.
const PixelLoops* avx2Loops();
const PixelLoops* sse2Loops();
const PixelLoops* neonLoops();
const PixelLoops* scalarLoops();  // always there

// The sets in use, widest first, the scalar loops last.
std::span<const PixelLoops* const> loopsInUse();

// The names of the sets this processor has, widest first, "scalar" last.
std::vector<std::string> pixelLoopNames();

// Uses no set wider than `widest` (one of pixelLoopNames(); "scalar": the reference alone),
// for the tests and to rule out a set on a device; false, and nothing changed, for a name
// this processor does not have. Call it between frames.
bool usePixelLoops(std::string_view widest);

// Pixels [i, n) by the widest set in use that has the loop `kernel`, the rest by the
// narrower ones.
template <auto PixelLoops::*kernel, typename... Args>
inline int runLoops(int i, int n, const Args&... args) {
  for (const PixelLoops* set : loopsInUse())
    if (const auto loop = set->*kernel; loop && i < n) i = loop(i, n, args...);
  return i;
}

}  // namespace engine::sdl::pixels
