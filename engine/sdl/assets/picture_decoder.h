// Reads pictures on a few worker threads, so the pictures a new scene shows are read in
// parallel while the loop builds it, and the first frame waits only for the slowest one.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/picture_tiles.h"

namespace engine::sdl {

using SharedSurface = std::shared_ptr<SDL_Surface>;

// A picture read: its pixels as a 32-bit ARGB surface, its compressed tiles (a large
// picture), or both. Neither: it could not be read.
struct Picture {
  SharedSurface whole;
  std::shared_ptr<const PictureTiles> tiles;
  // Why it could not be read, or what was wrong with it (a broken tiled copy), in plain
  // words; empty when all was well.
  std::string problem;
  explicit operator bool() const { return whole || tiles; }
};
// The tiles of a picture decoded into one ARGB surface; empty when out of memory.
SharedSurface wholeOf(const PictureTiles& tiles);
// A picture file: a large one as its tiles (and, when `whole`, their pixels too), any
// other as its pixels. The tiles beside a PNG (X.png -> X.tiles) are used while they were
// made from that PNG's very bytes; broken or stale tiles give way to the PNG, and tiles
// with no PNG beside them (an installed folder) are the picture. Empty when it cannot be
// read.
Picture decodePicture(const std::string& fullPath, bool whole = false);

class PictureDecoder {
 public:
  using Result = std::shared_future<Picture>;

  // `whole`: large pictures are decoded whole too (for a renderer that uploads them).
  explicit PictureDecoder(int threads, bool whole = false);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  Result decode(const std::string& fullPath);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::promise<Picture>>> queue_;
  bool stopping_ = false;
  bool whole_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
