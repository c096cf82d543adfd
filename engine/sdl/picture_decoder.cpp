#include "engine/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace engine::sdl {

std::string fasterCopyOf(const std::string& fullPath) {
  namespace fs = std::filesystem;
  const fs::path png = fullPath;
  if (png.extension() != ".png") return fullPath;
  fs::path qoi = png;
  qoi.replace_extension(".qoi");
  // Only beside its PNG, and not older: the PNG is the picture, the copy a faster read.
  std::error_code error;
  const auto pngTime = fs::last_write_time(png, error);
  if (error) return fullPath;
  const auto qoiTime = fs::last_write_time(qoi, error);
  return !error && qoiTime >= pngTime ? qoi.string() : fullPath;
}

SharedSurface decodePicture(const std::string& fullPath) {
  const std::string read = fasterCopyOf(fullPath);
  SDL_Surface* raw = IMG_Load(read.c_str());
  if (!raw && read != fullPath) raw = IMG_Load(fullPath.c_str());  // a broken copy
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb ? SharedSurface(argb, SDL_FreeSurface) : nullptr;
}

PictureDecoder::PictureDecoder(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  // Pictures still queued are never waited for: their promises go unfulfilled.
}

PictureDecoder::Result PictureDecoder::decode(const std::string& fullPath) {
  std::promise<SharedSurface> promise;
  Result result = promise.get_future().share();
  if (threads_.empty()) {
    promise.set_value(decodePicture(fullPath));
    return result;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.emplace_back(fullPath, std::move(promise));
  }
  wake_.notify_one();
  return result;
}

void PictureDecoder::work() {
  // SDL keeps a per-thread error buffer (a broken picture fills it) that it frees only on
  // threads it made itself.
  struct SdlThreadData {
    ~SdlThreadData() { SDL_TLSCleanup(); }
  } cleanup;
  while (true) {
    std::pair<std::string, std::promise<SharedSurface>> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.second.set_value(decodePicture(job.first));
  }
}

}  // namespace engine::sdl
