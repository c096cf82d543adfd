// Decodes pictures on a few worker threads, so the pictures a new scene shows are read in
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

namespace engine::sdl {

using SharedSurface = std::shared_ptr<SDL_Surface>;

// The file to read for a picture: a PNG's QOI copy beside it (same pixels, decoded five
// times faster) when there is one no older than the PNG, else the path itself.
std::string fasterCopyOf(const std::string& fullPath);
// A picture file as a 32-bit ARGB surface; empty when it cannot be read.
SharedSurface decodePicture(const std::string& fullPath);

class PictureDecoder {
 public:
  using Result = std::shared_future<SharedSurface>;

  explicit PictureDecoder(int threads);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  Result decode(const std::string& fullPath);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::promise<SharedSurface>>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
