#include "engine/sdl/assets/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/formats/picture_header.h"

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

// Past these a picture is no asset of ours but a bomb: a header of a few hundred bytes
// can claim 30 000 x 30 000 pixels, and the decoder would ask for 3.6 GB before it found
// out that the rows are not there. (Tiles keep their own limit.)
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = 64'000'000;

// Why a picture of this size is refused, or empty.
std::string oversize(formats::PictureSize size) {
  const std::string stated =
      std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
  if (size.width > kMaxPictureSide || size.height > kMaxPictureSide)
    return stated + ", more than " + std::to_string(kMaxPictureSide) + " a side";
  if (int64_t(size.width) * size.height > kMaxPicturePixels)
    return stated + ", more than 64 megapixels";
  return {};
}

// The pixels of a picture file's bytes, once its header has shown a PNG or JPEG of a sane
// size; decoded as the kind its header names, whatever else the bytes might pass for.
// Nothing, with the reason, otherwise.
SharedSurface decodeChecked(const std::optional<std::string>& bytes, std::string& problem) {
  if (!bytes) {
    problem = "missing or unreadable";
    return nullptr;
  }
  const auto size = formats::pictureSizeOf(*bytes);
  problem = !size ? "not a PNG or JPEG picture" : oversize(*size);
  if (!problem.empty()) return nullptr;
  const char* kind = bytes->starts_with("\x89PNG") ? "PNG" : "JPG";
  SDL_Surface* raw =
      IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, kind);
  if (!raw) {
    problem = std::string("damaged (") + IMG_GetError() + ")";
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!argb) problem = "out of memory";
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
    picture.whole = decodeChecked(readFile(path), picture.problem);
    return picture;
  }
  const std::optional<std::string> png = readFile(path);
  picture.tiles = trustedTiles(fs::path(path).replace_extension(".tiles"), png, picture.problem);
  if (picture.tiles) {
    if (whole) picture.whole = wholeOf(*picture.tiles);
  } else {
    // Without usable tiles the PNG is the picture; what was wrong with the tiles is said
    // unless the PNG fails too, when its own reason is the one that matters.
    std::string failed;
    picture.whole = decodeChecked(png, failed);
    if (!picture.whole) picture.problem = failed;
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
