// What the renderer keeps for drawing (resized, turned and span copies, rasters, a sheet's
// decoded parts) held under a cap in bytes: each frame the caches hand in what they hold,
// with how many frames ago each copy was last drawn, and the least recently drawn go first
// until the rest fit. A copy drawn this frame stays whatever its size (the frame being drawn
// points into it), so the bound is the cap or this frame's own copies, whichever is more.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdl {

// Textures and copies kept for drawing that were not drawn for this many frames go.
constexpr uint64_t kStaleFrames = 90;

class KeptBudget {
 public:
  using Drop = std::function<void()>;

  // The cap for a screen of `pixels`: four screens' worth of copies at 4 bytes a pixel, and
  // never under kFloorBytes, so that a small screen's scene keeps what it draws from.
  static int64_t capFor(int64_t pixels);
  static constexpr int64_t kScreens = 4;
  static constexpr int64_t kFloorBytes = int64_t(32) << 20;

  // A copy of `bytes`, last drawn `age` frames ago (0: this frame); `drop` lets it go.
  void add(uint64_t age, int64_t bytes, Drop drop);
  // Bytes handed in since the last enforce.
  int64_t held() const { return held_; }
  // Drops the least recently drawn copies (the oldest first; of the same age, the largest)
  // until what is held fits `cap`, sparing those drawn this frame; forgets the list.
  // Returns the bytes still held.
  int64_t enforce(int64_t cap);

 private:
  struct Copy {
    uint64_t age;
    int64_t bytes;
    Drop drop;
  };
  std::vector<Copy> copies_;
  int64_t held_ = 0;
};

}  // namespace engine::sdl
