#include "engine/sdl/assets/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace engine::sdl {

SharedSurface wholeOf(const PictureTiles& tiles) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tiles.width(), tiles.height(), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  tiles.decode(0, 0, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch / 4);
  return SharedSurface(s, SDL_FreeSurface);
}

namespace {

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? std::streamoff(in.tellg()) : -1;
  if (length < 0) return std::nullopt;
  std::string bytes(size_t(length), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), length)) return std::nullopt;
  return bytes;
}

SharedSurface argbOf(SDL_Surface* raw) {
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return argb ? SharedSurface(argb, SDL_FreeSurface) : nullptr;
}

// The PNG's tiles when they stand for it; otherwise nothing, with the reason when tiles
// were there.
std::shared_ptr<const PictureTiles> trustedTiles(const std::filesystem::path& tilesPath,
                                                 const std::optional<std::string>& png,
                                                 std::string& problem) {
  std::optional<std::string> file = readFile(tilesPath);
  if (!file) return nullptr;
  auto tiles = PictureTiles::parse(std::move(*file));
  if (!tiles) {
    problem = "its tiles are broken, the picture is read instead";
    return nullptr;
  }
  if (png && tiles->source() != PictureTiles::sourceHash(*png)) {
    problem = "its tiles were made from another picture, the picture is read instead";
    return nullptr;
  }
  return std::make_shared<const PictureTiles>(std::move(*tiles));
}

}  // namespace

Picture decodePicture(const std::string& fullPath, bool whole) {
  namespace fs = std::filesystem;
  Picture picture;
  const fs::path path = fullPath;
  if (path.extension() != ".png") {
    picture.whole = argbOf(IMG_Load(fullPath.c_str()));
    return picture;
  }
  const std::optional<std::string> png = readFile(path);
  picture.tiles = trustedTiles(fs::path(path).replace_extension(".tiles"), png, picture.problem);
  if (picture.tiles) {
    if (whole) picture.whole = wholeOf(*picture.tiles);
  } else if (png) {
    picture.whole = argbOf(IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1));
  }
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
