#include "engine/sdl/assets/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

namespace engine::sdl {

std::string tiledCopyOf(const std::string& fullPath) {
  namespace fs = std::filesystem;
  const fs::path png = fullPath;
  if (png.extension() != ".png") return {};
  fs::path tiles = png;
  tiles.replace_extension(".tiles");
  // Only beside its PNG, and not older: the PNG is the picture, the copy a faster read.
  std::error_code error;
  const auto pngTime = fs::last_write_time(png, error);
  if (error) return {};
  const auto tilesTime = fs::last_write_time(tiles, error);
  return !error && tilesTime >= pngTime ? tiles.string() : std::string();
}

SharedSurface wholeOf(const PictureTiles& tiles) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tiles.width(), tiles.height(), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  tiles.decode(0, 0, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch / 4);
  return SharedSurface(s, SDL_FreeSurface);
}

namespace {

std::shared_ptr<const PictureTiles> readTiles(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? std::streamoff(in.tellg()) : -1;
  if (length <= 0) return nullptr;
  std::string bytes(size_t(length), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), length)) return nullptr;
  auto tiles = PictureTiles::parse(std::move(bytes));
  return tiles ? std::make_shared<const PictureTiles>(std::move(*tiles)) : nullptr;
}

SharedSurface readWhole(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb ? SharedSurface(argb, SDL_FreeSurface) : nullptr;
}

}  // namespace

Picture decodePicture(const std::string& fullPath, bool whole) {
  Picture picture;
  const std::string copy = tiledCopyOf(fullPath);
  if (!copy.empty()) picture.tiles = readTiles(copy);  // a broken copy: the PNG
  if (!picture.tiles)
    picture.whole = readWhole(fullPath);
  else if (whole)
    picture.whole = wholeOf(*picture.tiles);
  return picture;
}

PictureDecoder::PictureDecoder(int threads, bool whole) : whole_(whole) {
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
  std::promise<Picture> promise;
  Result result = promise.get_future().share();
  if (threads_.empty()) {
    promise.set_value(decodePicture(fullPath, whole_));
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
    std::pair<std::string, std::promise<Picture>> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job.second.set_value(decodePicture(job.first, whole_));
  }
}

}  // namespace engine::sdl
