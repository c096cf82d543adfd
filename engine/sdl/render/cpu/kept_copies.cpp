#include "engine/sdl/render/cpu/kept_copies.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/cpu/pixels/blit.h"
#include "engine/sdl/render/draw_list.h"

namespace engine::sdl {
namespace {

// A sprite's frame comes round once a loop, and loops run for seconds (a wizard's idle
// is 3.4 s): a small copy of a frame is kept for ten seconds, so that it is not made
// anew, from tiles decoded anew, on every loop.
constexpr uint64_t kSmallFrameCopyFrames = 300;
constexpr int64_t kSmallFrameCopyPixels = 32 * 1024;

// Each row of `s` (ARGB8888) reversed, left to right.
void mirrorRows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    std::reverse(row, row + s->w);
  }
}

// The key a colour has among the baked copies.
uint32_t rgbaOf(SDL_Color c) {
  return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

}  // namespace

SDL_Point turnedSize(int w, int h, int halfDegrees) {
  constexpr double kPi = 3.14159265358979323846;
  const double rad = halfDegrees / 2.0 * kPi / 180;
  return {int(std::ceil(std::abs(w * std::cos(rad)) + std::abs(h * std::sin(rad)))),
          int(std::ceil(std::abs(w * std::sin(rad)) + std::abs(h * std::cos(rad))))};
}

void KeptCopies::beginFrame(uint64_t frame, int64_t pixels) {
  for (uintptr_t serial : unblended_) baked_.erase({serial, rgbaOf({255, 255, 255, 255}), true});
  unblended_.clear();
  for (uintptr_t serial : gone_) {
    auto from = baked_.lower_bound({serial, 0, false});
    auto to = from;
    while (to != baked_.end() && std::get<0>(to->first) == serial) ++to;
    baked_.erase(from, to);
    auto turnedFrom = turnedCopies_.lower_bound({serial, std::numeric_limits<int>::min()});
    auto turnedTo = turnedFrom;
    while (turnedTo != turnedCopies_.end() && turnedTo->first.first == serial) ++turnedTo;
    turnedCopies_.erase(turnedFrom, turnedTo);
  }
  gone_.clear();
  frame_ = frame;
  bakeBudget_ = pixels / 2;
}

void KeptCopies::clear() {
  unblended_.clear();
  gone_.clear();
  turned_.clear();
  turnedCopies_.clear();
  turnedShapes_.clear();
  baked_.clear();
  frameCopies_.clear();
}

int64_t KeptCopies::bytes() const {
  int64_t bytes = 0;
  for (const auto& [key, t] : turned_) bytes += bytesOf(t.texture.get());
  for (const auto& [key, t] : turnedCopies_)
    bytes += bytesOf(t.texture.get()) + (t.spans ? t.spans->bytes() : 0);
  for (const auto& [key, t] : turnedShapes_) bytes += t.first.spans ? t.first.spans->bytes() : 0;
  for (const auto& [key, b] : baked_)
    bytes += bytesOf(b.texture.get()) + bytesOf(b.surface.get()) + (b.spans ? b.spans->bytes() : 0);
  for (const auto& [key, c] : frameCopies_) bytes += bytesOf(c.surface.get());
  return bytes;
}

void KeptCopies::evictStale() {
  auto trim = [](auto& turned) {
    std::erase_if(turned, [](auto& e) { return !e.second.used; });
    for (auto& [key, t] : turned) t.used = false;
  };
  trim(turned_);
  trim(turnedCopies_);
  std::erase_if(turnedShapes_, [](auto& e) { return !e.second.first.used; });
  for (auto& [key, t] : turnedShapes_) t.first.used = false;
  std::erase_if(frameCopies_, [this](const auto& e) {
    const SDL_Surface* s = e.second.surface.get();
    const bool small = int64_t(s->w) * s->h <= kSmallFrameCopyPixels;
    return frame_ - e.second.lastFrame > (small ? kSmallFrameCopyFrames : kStaleFrames);
  });
  std::erase_if(baked_, [this](const auto& e) {
    // A colour asked for on one frame only (a fade) goes at once.
    bool made = e.second.texture || e.second.surface || e.second.spans;
    return frame_ - e.second.lastFrame > (made ? kStaleFrames : 1);
  });
}

void KeptCopies::handTo(KeptBudget& budget) {
  auto age = [this](uint64_t last) { return frame_ - last; };
  auto hand = [&](auto& map, auto bytes, auto last) {
    for (auto it = map.begin(); it != map.end(); ++it)
      budget.add(age(last(it->second)), bytes(it->second), [&map, it] { map.erase(it); });
  };
  auto turnedBytes = [](const Turned& t) {
    return bytesOf(t.texture.get()) + (t.spans ? t.spans->bytes() : 0);
  };
  auto turnedLast = [](const Turned& t) { return t.lastFrame; };
  hand(turned_, turnedBytes, turnedLast);
  hand(turnedCopies_, turnedBytes, turnedLast);
  hand(
      turnedShapes_, [&](const auto& e) { return turnedBytes(e.first); },
      [](const auto& e) { return e.first.lastFrame; });
  hand(
      baked_,
      [](const Baked& b) {
        return bytesOf(b.texture.get()) + bytesOf(b.surface.get()) +
               (b.spans ? b.spans->bytes() : 0);
      },
      [](const Baked& b) { return b.lastFrame; });
  hand(
      frameCopies_, [](const FrameCopy& c) { return bytesOf(c.surface.get()); },
      [](const FrameCopy& c) { return c.lastFrame; });
}

KeptCopies::Baked* KeptCopies::baked(SDL_Texture* texture, SDL_Color c, int w, int h, Bake bake,
                                     PrepareStep* step) {
  const uint32_t rgba = rgbaOf(c);
  auto [it, fresh] = baked_.try_emplace({serialOf(texture), rgba, bake == Bake::blended});
  Baked& b = it->second;
  bool made = b.surface || b.spans || b.texture;
  if (fresh || (!made && b.lastFrame + 1 < frame_)) b.firstFrame = frame_;  // held anew
  b.lastFrame = frame_;
  const bool toFrame = bake != Bake::texture;
  if (b.coming.valid()) {
    const bool done = b.coming.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (step && !done) {
      step->unfinished = true;
      return nullptr;
    }
    b.core = b.coming.get();
  }
  if (b.surface || b.spans) return toFrame ? &b : nullptr;
  if (b.texture) return &b;
  // Baked once the colour has held for a few frames: a slow fade repeats an alpha on two
  // frames now and then, and a copy for each of its steps would be made and kept for
  // nothing. Half a screenful a frame, so a new scene's second frames do not bake all at
  // once (that frame took twice as long as one drawn unbaked). A blended copy is made at
  // once: there is one for every colour, and making it costs less than one blend by SDL.
  if (bake != Bake::blended) {
    if (frame_ - b.firstFrame < kSteadyFrames || bakeBudget_ <= 0) return nullptr;
    bakeBudget_ -= int64_t(w) * h;
  }
  SDL_BlendMode sourceMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &sourceMode);
  SDL_Texture* previous = SDL_GetRenderTarget(calls_.renderer());
  // A target texture (a turned copy) in its own colours is read back as it is, rather
  // than copied into another target first: a turned background is several screenfuls.
  int access = 0, tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, &access, &tw, &th);
  const bool asItIs =
      toFrame && rgba == 0xFFFFFFFFu && access == SDL_TEXTUREACCESS_TARGET && tw == w && th == h;
  TexturePtr copy;
  if (asItIs) {
    calls_.setTarget(texture);
  } else {
    copy.reset(calls_.newTarget(w, h));
    if (!copy) return nullptr;
    calls_.setTarget(copy.get());
    SDL_SetRenderDrawBlendMode(calls_.renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(calls_.renderer(), 0, 0, 0, 0);
    SDL_RenderClear(calls_.renderer());
    // Copied, not blended: the colour and alpha are multiplied into straight-alpha pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(calls_.renderer(), texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, sourceMode);
  }
  bool opaque = sourceMode == SDL_BLENDMODE_NONE && c.a == 255;
  if (toFrame) {
    b.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (b.surface && calls_.readPixels(nullptr, b.surface->pixels, b.surface->pitch)) {
      // Read back: the target goes before the copy is made of its pixels (a screenful
      // or more of memory that would otherwise be held three times over for a moment).
      calls_.setTarget(previous);
      copy.reset();
      SDL_SetSurfaceBlendMode(b.surface.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (bake == Bake::blended && step) {
        // Premultiplied by a helper while a frame is prepared (a screenful or more: the
        // Galaxy's nebula); the copy is used once that is done.
        b.coming = images_.helpers().run([pixels = b.surface.get()] {
          premultiply(pixels);
          return opaqueCore(pixels);
        });
      } else if (bake == Bake::blended) {
        premultiply(b.surface.get());
        b.core = opaqueCore(b.surface.get());
      } else {
        b.spans = std::make_unique<SpanPicture>(b.surface.get());
        b.surface.reset();
      }
    } else {
      b.surface.reset();
    }
  } else {
    b.texture = std::move(copy);
    SDL_SetTextureBlendMode(b.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  calls_.setTarget(previous);
  if (b.surface || b.spans) return &b;
  return b.texture ? &b : nullptr;
}

const KeptCopies::Baked* KeptCopies::keptRuns(uintptr_t serial, SDL_Color c) {
  auto it = baked_.find({serial, rgbaOf(c), false});
  if (it == baked_.end() || !it->second.spans) return nullptr;
  it->second.lastFrame = frame_;
  return &it->second;
}

SDL_Texture* KeptCopies::turnedPicture(const std::string& path, const SDL_Rect* src, int w, int h,
                                       int halfDegrees, bool mirrored, int& tw, int& th) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Rect part = src ? *src : SDL_Rect{-1, -1, -1, -1};
  auto key =
      std::make_tuple(path, part.x, part.y, part.w, part.h, w, h, halfDegrees * 2 + mirrored);
  Turned& entry = turned_[key];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.texture) {
    // The upright copy is asked for only while the turned one is made, so it goes soon.
    SDL_Texture* upright = images_.scaledTexture(calls_.renderer(), path, src, w, h);
    if (!upright) return nullptr;
    entry.texture = turn(upright, w, h, halfDegrees, mirrored);
  }
  return sizeOf(entry.texture.get(), tw, th);
}

SDL_Texture* KeptCopies::turnedCopy(SDL_Texture* upright, int w, int h, int halfDegrees,
                                    bool mirrored, int& tw, int& th) {
  Turned& entry = turnedCopies_[{serialOf(upright), halfDegrees * 2 + mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.texture) entry.texture = turn(upright, w, h, halfDegrees, mirrored);
  return sizeOf(entry.texture.get(), tw, th);
}

SDL_Texture* KeptCopies::sizeOf(SDL_Texture* texture, int& w, int& h) {
  w = h = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return texture;
}

TexturePtr KeptCopies::turn(SDL_Texture* upright, int w, int h, int halfDegrees, bool mirrored) {
  const auto [tw, th] = turnedSize(w, h, halfDegrees);
  TexturePtr turned(calls_.newTarget(tw, th));
  if (!turned) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(calls_.renderer());
  calls_.setTarget(turned.get());
  SDL_SetRenderDrawBlendMode(calls_.renderer(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(calls_.renderer(), 0, 0, 0, 0);
  SDL_RenderClear(calls_.renderer());
  // Copied, not blended, so the picture keeps its own (straight) alpha.
  SDL_BlendMode uprightMode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(upright, &uprightMode);
  SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(upright, 255, 255, 255);
  SDL_SetTextureAlphaMod(upright, 255);
  SDL_FRect dst{(tw - w) / 2.0f, (th - h) / 2.0f, float(w), float(h)};
  SDL_RenderCopyExF(calls_.renderer(), upright, nullptr, &dst, halfDegrees / 2.0, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  SDL_SetTextureBlendMode(upright, uprightMode);
  calls_.setTarget(previous);
  SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
  return turned;
}

SDL_Surface* KeptCopies::frameCopy(const std::string& path, const SDL_Rect& src, int w, int h,
                                   bool mirrored, uint64_t& serial) {
  return keptPart({path, src.x, src.y, src.w, src.h, w, h, mirrored}, serial,
                  [&](SDL_Surface* sheet, const SDL_Rect& from) {
                    SurfacePtr resized = resizedCopy(sheet, from, w, h);
                    if (resized && mirrored) mirrorRows(resized.get());
                    return resized;
                  });
}

SDL_Surface* KeptCopies::premultipliedFrame(const std::string& path, const SDL_Rect& src,
                                            uint64_t& serial) {
  return keptPart({path, src.x, src.y, src.w, src.h, -1, -1, false}, serial,
                  [](SDL_Surface* sheet, const SDL_Rect& from) {
                    return premultipliedPart(sheet, from);
                  });
}

SDL_Surface* KeptCopies::keptPart(const FrameKey& key, uint64_t& serial, const MakePart& make) {
  auto [it, fresh] = frameCopies_.try_emplace(key);
  FrameCopy& copy = it->second;
  copy.lastFrame = frame_;
  serial = copy.serial;
  if (copy.surface) return copy.surface.get();
  SDL_Rect from{std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key)};
  SharedSurface sheet = images_.partOnce(std::get<0>(key), from);
  SurfacePtr made = sheet ? make(sheet.get(), from) : nullptr;
  if (!made) {
    frameCopies_.erase(it);
    return nullptr;
  }
  copy.surface = std::move(made);
  copy.serial = serial = newSerial();
  return copy.surface.get();
}

const SpanPicture* KeptCopies::bigTurnedCopy(SDL_Texture* upright, int w, int h, int halfDegrees,
                                             bool mirrored) {
  Turned& entry = turnedCopies_[{serialOf(upright), halfDegrees * 2 + mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.spans) {
    TexturePtr copy = turn(upright, w, h, halfDegrees, mirrored);
    int tw = 0, th = 0;
    if (!sizeOf(copy.get(), tw, th)) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(calls_.renderer());
    calls_.setTarget(copy.get());
    entry.spans = std::make_unique<SpanPicture>(tw, th, [&](int y, int rows, uint32_t* out) {
      const SDL_Rect band{0, y, tw, rows};
      return calls_.readPixels(&band, out, tw * 4);
    });
    calls_.setTarget(previous);
  }
  return entry.spans.get();
}

const SpanPicture* KeptCopies::turnedShape(uint64_t id, uint64_t revision, int step,
                                           int halfDegrees, bool mirrored, const MakeSpans& make,
                                           bool beside, uint64_t& serial) {
  auto& [entry, named] = turnedShapes_[{id, revision, step, halfDegrees * 2 + mirrored}];
  entry.used = true;
  entry.lastFrame = frame_;
  if (!entry.spans) {
    if (beside && !entry.coming.valid()) entry.coming = images_.helpers().run(make);
    if (beside && entry.coming.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return nullptr;
    entry.spans = entry.coming.valid() ? entry.coming.get() : make();
    named = newSerial();
  }
  serial = named;
  return entry.spans.get();
}

void KeptCopies::waitForComing() {
  for (auto& [key, b] : baked_)
    if (b.coming.valid()) b.coming.wait();
  for (auto& [key, shape] : turnedShapes_)
    if (shape.first.coming.valid()) shape.first.coming.wait();
}

}  // namespace engine::sdl
