#include "engine/sdl/assets/image_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/formats/picture_header.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/sdl_renderer/textures.h"

namespace engine::sdl {

namespace {

// The first bytes of a file, enough for a PNG or JPEG header in practice.
std::string head(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(64 * 1024, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The part `rect` of a tiled picture decoded into a surface of its own; empty when it does
// not lie inside the picture.
SharedSurface partOf(const PictureTiles& tiles, const SDL_Rect& rect) {
  if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 ||
      rect.x + rect.w > tiles.width() || rect.y + rect.h > tiles.height())
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  tiles.decode(rect.x, rect.y, rect.w, rect.h, static_cast<uint32_t*>(s->pixels), s->pitch / 4);
  return SharedSurface(s, SDL_FreeSurface);
}

// Threads for the copies a frame being prepared asks for: the loop, the decoders and the
// frame's painters need the rest of the machine.
int copyThreads() {
  return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
}

// The part `part` of `picture` resized to w x h; nullptr when it cannot be made.
SurfacePtr resizedPart(const Picture& picture, SDL_Rect part, int w, int h) {
  SharedSurface from = picture.whole;
  if (!from && picture.tiles) {
    from = partOf(*picture.tiles, part);
    part = {0, 0, part.w, part.h};
  }
  return from ? resizedCopy(from.get(), part, w, h) : nullptr;
}

std::unique_ptr<SpanPicture> spansOf(SDL_Surface* pixels) {
  if (!pixels) return nullptr;
  SDL_SetSurfaceBlendMode(pixels, isOpaque(pixels) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return std::make_unique<SpanPicture>(pixels);
}

}  // namespace

SurfacePtr resizedCopy(const SDL_Surface* picture, const SDL_Rect& part, int w, int h) {
  // Filtered premultiplied, as a GPU filters its textures and our loops blend: a clear
  // pixel's colour (black) then adds nothing to the edge beside it, which filtered
  // straight would come out rimmed dark (a title's outline one row darker than the GPU's).
  SurfacePtr premultiplied = premultipliedPart(picture, part);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Rect all{0, 0, part.w, part.h}, to{0, 0, w, h};
  if (!premultiplied || !out ||
      SDL_SoftStretchLinear(premultiplied.get(), &all, out.get(), &to) != 0)
    return nullptr;
  straighten(out.get());
  return out;
}

int64_t bytesOf(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return int64_t(w) * h * 4;
}

int64_t bytesOf(const SDL_Surface* surface) {
  return surface ? int64_t(surface->h) * surface->pitch : 0;
}

bool isOpaque(const SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                        size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

TexturePtr textureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
  return uploadTexture(renderer, surface, isOpaque(surface));
}

ImageStore::ImageStore(std::string resourceDir, LogLine log, int decodeThreads, bool uploadsWhole)
    : resourceDir_(std::move(resourceDir)),
      log_(std::move(log)),
      decoder_(decodeThreads, uploadsWhole),
      helpers_(decodeThreads > 0 ? copyThreads() : 0) {
  failures_.setLog(log_);
}

std::string ImageStore::fullPath(const std::string& path) const {
  return !path.empty() && path[0] == '/' ? path : resourceDir_ + "/" + path;
}

ImageStore::Entry& ImageStore::entry(const std::string& path) {
  auto it = entries_.find(path);
  if (it != entries_.end()) {
    it->second.lastFrame = frame_;
    return it->second;
  }
  Entry& e = entries_[path];
  e.lastFrame = frame_;
  if (path.empty()) {
    e.collected = e.failed = true;
    log_("image not loaded: (no path)");
  } else {
    e.pending = decoder_.decode(fullPath(path));
  }
  return e;
}

void ImageStore::prefetch(const std::string& path) {
  entry(path);
}

ImageStore::Entry& ImageStore::load(const std::string& path) {
  Entry& e = entry(path);
  if (!e.collected) {
    e.collected = true;
    e.picture = e.pending.get();
    e.pending = {};
    if (!e.picture) {
      e.failed = true;
      log_("image not loaded: " + path +
           (e.picture.problem.empty() ? "" : " (" + e.picture.problem + ")"));
    } else if (!e.picture.problem.empty() && noticed_.insert(path).second) {
      log_("image " + path + ": " + e.picture.problem);
    }
  }
  return e;
}

SDL_Surface* ImageStore::surface(const std::string& path) {
  Entry& e = load(path);
  if (e.failed) return nullptr;
  if (!e.picture.whole) e.picture.whole = wholeOf(*e.picture.tiles);
  e.wholeFrame = frame_;
  return e.picture.whole.get();
}

SDL_Point ImageStore::size(const std::string& path) {
  Entry& e = entry(path);
  if (!e.collected && !e.headerSize) {
    if (auto s = formats::pictureSizeOf(head(fullPath(path))))
      e.headerSize = SDL_Point{s->width, s->height};
  }
  if (e.headerSize) return *e.headerSize;
  load(path);
  if (e.picture.tiles) return {e.picture.tiles->width(), e.picture.tiles->height()};
  if (e.picture.whole) return {e.picture.whole->w, e.picture.whole->h};
  return {0, 0};
}

SDL_Texture* ImageStore::texture(SDL_Renderer* renderer, const std::string& path) {
  Entry& e = load(path);
  if (e.failed) return nullptr;
  if (!e.texture && !e.refused) {
    SharedSurface pixels = e.picture.whole ? e.picture.whole : wholeOf(*e.picture.tiles);
    if (!pixels) return nullptr;
    e.texture = upload(renderer, pixels.get(), false, e.refused);
    // The texture holds the pixels now: a large picture keeps only its tiles, unless its
    // pixels are asked for themselves.
    if (e.picture.tiles && e.wholeFrame == 0) e.picture.whole.reset();
  }
  return e.texture.get();
}

SharedSurface ImageStore::partOnce(const std::string& path, SDL_Rect& src) {
  Entry& e = load(path);
  if (e.failed) return nullptr;
  if (e.picture.whole) return e.picture.whole;
  SharedSurface pixels = partOf(*e.picture.tiles, src);
  src = {0, 0, src.w, src.h};
  return pixels;
}

SDL_Surface* ImageStore::part(const std::string& path, SDL_Rect& src) {
  Entry& e = load(path);
  if (e.failed) return nullptr;
  if (e.picture.whole) return e.picture.whole.get();
  Part& p = parts_[{path, src.x, src.y, src.w, src.h}];
  p.lastFrame = frame_;
  if (!p.pixels) p.pixels = partOf(*e.picture.tiles, src);
  src = {0, 0, src.w, src.h};
  return p.pixels.get();
}

ImageStore::Scaled* ImageStore::scaled(const std::string& path, const SDL_Rect* src, int w,
                                       int h) {
  Entry& e = load(path);
  if (e.failed || w <= 0 || h <= 0) return nullptr;
  Scaled& s = scaled_[keyOf(path, src, w, h)];
  s.lastFrame = frame_;
  return &s;
}

ImageStore::ScaledKey ImageStore::keyOf(const std::string& path, const SDL_Rect* src, int w,
                                        int h) {
  const SDL_Point whole = src ? SDL_Point{} : size(path);
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, whole.x, whole.y};
  return {path, part.x, part.y, part.w, part.h, w, h};
}

SurfacePtr ImageStore::resized(const std::string& path, const SDL_Rect* src, int w, int h) {
  const Entry& e = load(path);
  if (e.failed) return nullptr;
  const auto& [p, x, y, pw, ph, kw, kh] = keyOf(path, src, w, h);
  return resizedPart(e.picture, SDL_Rect{x, y, pw, ph}, w, h);
}

SDL_Texture* ImageStore::scaledTexture(SDL_Renderer* renderer, const std::string& path,
                                       const SDL_Rect* src, int w, int h) {
  if (preparing_) {
    if (w <= 0 || h <= 0) return nullptr;
    Scaled* s = madeBeside(path, keyOf(path, src, w, h), renderer);
    return s ? s->texture.get() : nullptr;
  }
  Scaled* s = scaled(path, src, w, h);
  if (!s) return nullptr;
  // One on its way from a preparation is waited for rather than made again.
  if (!s->texture && !s->refused && !takeArrived({keyOf(path, src, w, h), false}, true)) {
    SurfacePtr pixels = resized(path, src, w, h);
    if (!pixels) return nullptr;
    s->texture = upload(renderer, pixels.get(), isOpaque(pixels.get()), s->refused);
  }
  return s->texture.get();
}

const SpanPicture* ImageStore::scaledSpans(const std::string& path, const SDL_Rect* src, int w,
                                           int h) {
  if (preparing_) {
    if (w <= 0 || h <= 0) return nullptr;
    Scaled* s = madeBeside(path, keyOf(path, src, w, h), nullptr);
    return s ? s->spans.get() : nullptr;
  }
  Scaled* s = scaled(path, src, w, h);
  if (!s) return nullptr;
  if (!s->spans && !takeArrived({keyOf(path, src, w, h), true}, true))
    s->spans = spansOf(resized(path, src, w, h).get());
  return s->spans.get();
}

ImageStore::Scaled* ImageStore::madeBeside(const std::string& path, const ScaledKey& key,
                                           SDL_Renderer* renderer) {
  Entry& e = entry(path);
  if (e.failed) return nullptr;
  const bool spans = renderer == nullptr;
  // Made, or tried by a helper and not made (the frame tries again and says why).
  if (auto made = scaled_.find(key);
      made != scaled_.end() &&
      (made->second.triedBeside || (spans ? bool(made->second.spans) : bool(made->second.texture)))) {
    made->second.lastFrame = frame_;
    return &made->second;
  }
  const WayKey way{key, spans};
  auto coming = onTheWay_.find(way);
  if (coming == onTheWay_.end()) {
    const auto& [p, x, y, pw, ph, w, h] = key;
    // What the helpers hold at once is bounded: each job holds the part it reads and the
    // copy it makes until it ends. One more waits for the next preparation.
    const int64_t bytes = (int64_t(w) * h + int64_t(pw) * ph) * 4;
    if (inFlight_ > 0 && inFlight_ + bytes > kInFlightBytes) {
      heldBack_ = true;
      return nullptr;
    }
    inFlight_ += bytes;
    // Decoded or not: the helper waits for the decoder, not the loop.
    auto job = [collected = e.collected, picture = e.picture, pending = e.pending,
                part = SDL_Rect{x, y, pw, ph}, w = w, h = h, spans] {
      SurfacePtr pixels = resizedPart(collected ? picture : pending.get(), part, w, h);
      if (!spans) {
        const bool opaque = isOpaque(pixels.get());
        return Made{std::move(pixels), opaque, nullptr};
      }
      return Made{nullptr, false, spansOf(pixels.get())};
    };
    onTheWay_[way] = {helpers_.run(std::move(job)), renderer, preparation_, bytes};
    return nullptr;
  }
  coming->second.asked = preparation_;
  return takeArrived(way, false) ? &scaled_[key] : nullptr;
}

bool ImageStore::takeArrived(const WayKey& key, bool wait) {
  auto way = onTheWay_.find(key);
  if (way == onTheWay_.end()) return false;
  std::future<Made>& coming = way->second.made;
  if (!wait && coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  Made made = coming.get();
  Scaled& s = scaled_[key.first];
  s.lastFrame = frame_;
  s.triedBeside = true;
  if (made.spans) s.spans = std::move(made.spans);
  if (made.pixels)
    s.texture = upload(way->second.renderer, made.pixels.get(), made.opaque, s.refused);
  const bool taken = key.second ? s.spans != nullptr : s.texture != nullptr;
  inFlight_ -= way->second.bytes;
  onTheWay_.erase(way);
  return taken;
}

void ImageStore::beginPreparing() {
  preparing_ = true;
  heldBack_ = false;
  ++preparation_;
}

bool ImageStore::endPreparing(double uploadUntil) {
  preparing_ = false;
  bool ready = true;
  const auto until = std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(uploadUntil)));
  for (auto way = onTheWay_.begin(); way != onTheWay_.end();) {
    auto next = std::next(way);
    // What has come is kept, asked for by this preparation or not (a touch meanwhile may
    // have taken its picture away: it is then trimmed as any copy no longer drawn).
    const bool came =
        way->second.made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    const bool uploads = !way->first.second;
    if (came && (!uploads || std::chrono::steady_clock::now() < until))
      takeArrived(way->first, false);
    else if (way->second.asked == preparation_)
      ready = false;
    way = next;
  }
  return ready && !heldBack_;
}

void ImageStore::waitForCopies() {
  for (auto& [key, way] : onTheWay_) way.made.wait();
}

void ImageStore::trim(uint64_t keepFrames) {
  auto stale = [this, copyFrames = std::min(keepFrames, kCopyFrames)](const auto& entry) {
    return frame_ - entry.second.lastFrame > copyFrames;
  };
  std::erase_if(scaled_, stale);
  std::erase_if(parts_, stale);
  // A picture that failed stays, so it is logged once.
  std::erase_if(entries_, [this, keepFrames](const auto& entry) {
    const Entry& e = entry.second;
    return !e.failed && frame_ - e.lastFrame > keepFrames;
  });
  // A tiled picture's whole pixels go once no fill or mask has asked for them a while.
  for (auto& [path, e] : entries_)
    if (e.picture.tiles && e.picture.whole && frame_ - e.wholeFrame > keepFrames)
      e.picture.whole.reset();
}

void ImageStore::handCopiesTo(KeptBudget& budget) {
  for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
    const Scaled& s = it->second;
    budget.add(frame_ - s.lastFrame, bytesOf(s.texture.get()) + (s.spans ? s.spans->bytes() : 0),
               [this, it] { scaled_.erase(it); });
  }
  for (auto it = parts_.begin(); it != parts_.end(); ++it)
    budget.add(frame_ - it->second.lastFrame, bytesOf(it->second.pixels.get()),
               [this, it] { parts_.erase(it); });
}

void ImageStore::dropTextures() {
  for (auto& [path, e] : entries_) {
    e.texture.reset();
    e.refused = false;  // the next renderer may take it
  }
  scaled_.clear();
}

TexturePtr ImageStore::upload(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque,
                              bool& refused) {
  TexturePtr t = uploadTexture(renderer, pixels, opaque);
  refused = !failures_.check(t != nullptr, kPictureUpload);
  return t;
}

}  // namespace engine::sdl

namespace engine::sdl {

int64_t ImageStore::textureBytes() const {
  int64_t bytes = 0;
  for (const auto& [path, e] : entries_) bytes += bytesOf(e.texture.get());
  for (const auto& [key, s] : scaled_)
    bytes += bytesOf(s.texture.get()) + (s.spans ? s.spans->bytes() : 0);
  return bytes;
}

int64_t ImageStore::pictureBytes() const {
  int64_t bytes = 0;
  for (const auto& [path, e] : entries_)
    bytes += bytesOf(e.picture.whole.get()) + (e.picture.tiles ? e.picture.tiles->bytes() : 0);
  for (const auto& [key, p] : parts_) bytes += bytesOf(p.pixels.get());
  return bytes;
}

}  // namespace engine::sdl
