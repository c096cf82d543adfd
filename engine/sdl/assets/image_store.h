// Pictures from the resource folder, read once on worker threads and kept while the
// display tree holds them: a picture not asked for over `kKeepFrames` frames (a scene left
// behind) is let go, its pixels and its textures. A small picture is kept decoded (SDL2_image:
// PNG, JPG); a large one (a sprite sheet) as its compressed tiles (picture_tiles.h), of
// which only the parts drawn are decoded, into the copies resized for the software
// renderer. Its whole pixels are decoded only for a texture of all of it (then let go)
// or a fill or mask (kept while asked for).
// Sizes come from the file's header, so creating an image does not wait for its pixels.
// A missing or corrupt file is logged once by path and then draws nothing.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/assets/helper_threads.h"
#include "engine/sdl/assets/picture_decoder.h"
#include "engine/sdl/sdl_ptr.h"
#include "engine/sdl/render/cpu/span_picture.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/render/render_failures.h"

namespace engine::sdl {

// Whether every pixel of an ARGB8888 surface is fully opaque (other formats: no).
bool isOpaque(const SDL_Surface* surface);

// A texture of `surface` for `renderer`, blended unless the surface is opaque (SDL's
// software renderer then copies it without blending), scaled linearly.
TexturePtr textureOf(SDL_Renderer* renderer, SDL_Surface* surface);

// The pixels of a texture or surface, 4 bytes each (0 for none).
int64_t bytesOf(SDL_Texture* texture);
int64_t bytesOf(const SDL_Surface* surface);

// The kind under which a picture's texture that SDL will not make is reported.
inline constexpr const char* kPictureUpload = "SDL_CreateTextureFromSurface (a picture)";

// The part `part` of `picture` (ARGB8888, straight alpha) resized to w x h by bilinear
// filtering, straight alpha again; nullptr when it cannot be made. Every resized copy the
// software frame draws is made so. Any thread (the picture is only read).
SurfacePtr resizedCopy(const SDL_Surface* picture, const SDL_Rect& part, int w, int h);

class ImageStore {
 public:
  using LogLine = std::function<void(const std::string&)>;
  // `uploadsWhole`: the renderer draws whole textures (a GPU), so large pictures are
  // decoded whole on the worker threads too.
  ImageStore(std::string resourceDir, LogLine log, int decodeThreads = 3,
             bool uploadsWhole = false);

  // Pictures not asked for over this many frames are let go.
  static constexpr uint64_t kKeepFrames = 90;
  // Resized copies and parts not asked for over this many frames are let go.
  static constexpr uint64_t kCopyFrames = 30;

  // Starts decoding the picture, if it has not been asked for before, and keeps it for
  // this frame.
  void prefetch(const std::string& path);
  // A new frame. Then trim (once a second or so): the pictures not asked for over
  // `keepFrames` frames go, and the copies not asked for over kCopyFrames (or
  // `keepFrames`, when fewer); with 0, only what this frame asked for stays.
  void beginFrame() { ++frame_; }
  void trim(uint64_t keepFrames = kKeepFrames);

  // The whole picture decoded, kept while asked for; nullptr when it cannot be read.
  SDL_Surface* surface(const std::string& path);
  // The picture's size in pixels, 0 x 0 when it cannot be read.
  SDL_Point size(const std::string& path);

  // The pixels of the part `src` of a picture, to blend straight from, kept while asked
  // for: the whole decoded picture with `src` as it is, or, for a tiled one, that part
  // decoded alone with `src` moved into it. nullptr when unreadable or `src` is not
  // inside the picture.
  SDL_Surface* part(const std::string& path, SDL_Rect& src);
  // The same pixels for one use (a copy is made of them), not kept.
  SharedSurface partOnce(const std::string& path, SDL_Rect& src);

  // The texture for `renderer` (created on first use); nullptr when unreadable.
  SDL_Texture* texture(SDL_Renderer* renderer, const std::string& path);
  // A copy of the picture (or its `src` part) resized to w x h pixels, for renderers
  // that blend a 1:1 copy much faster than a scaled one (SDL's software renderer).
  // Kept while used; nullptr when unreadable.
  SDL_Texture* scaledTexture(SDL_Renderer* renderer, const std::string& path, const SDL_Rect* src,
                             int w, int h);
  // The same copy as spans to copy straight onto a software frame (span_picture.h), which
  // keep only the pixels that show (a room's see-through layer: a few hundred KB instead of
  // 7 MB): the only copy of those pixels, with no texture beside it. Kept while used;
  // nullptr when unreadable.
  const SpanPicture* scaledSpans(const std::string& path, const SDL_Rect* src, int w, int h);
  // While a frame is prepared (a new scene's first, before it is shown), a resized copy
  // not made yet is made on the helper threads, the picture's decoding waited for there
  // (a texture's is then uploaded on the loop): scaledSpans and scaledTexture give
  // nullptr until it is made, and the loop never waits. endPreparing says whether every
  // copy asked for since beginPreparing is made; those made are kept.
  void beginPreparing();
  // Copies that came are taken in; textures are uploaded until `uploadUntil` (seconds on
  // the steady clock), the rest at the next preparation.
  bool endPreparing(double uploadUntil);
  // Waits until the copies on their way are made.
  void waitForCopies();
  // The helper threads, for the renderer's own work while a frame is prepared.
  HelperThreads& helpers() { return helpers_; }
  // Hands the resized copies and a sheet's decoded parts to `budget`, to be let go if it
  // is over its cap.
  void handCopiesTo(KeptBudget& budget);
  // Drops textures (the renderer is going away); surfaces stay.
  void dropTextures();
  // A texture SDL will not make (a picture wider than the GPU takes) is logged once per
  // kind with SDL's reason, as the renderer's own calls are, and counted here; the picture
  // is then not offered again (each try decodes and converts all of it) until the
  // textures are dropped.
  const RenderFailures& uploadFailures() const { return failures_; }

  // Memory held: textures and resized copies; pictures (decoded or compressed).
  int64_t textureBytes() const;
  int64_t pictureBytes() const;

 private:
  struct Entry {
    PictureDecoder::Result pending;
    bool collected = false;
    Picture picture;
    uint64_t wholeFrame = 0;  // a tiled picture's whole pixels last asked for
    TexturePtr texture;
    bool failed = false;
    bool refused = false;  // its texture, by the renderer
    std::optional<SDL_Point> headerSize;
    uint64_t lastFrame = 0;
  };
  Entry& entry(const std::string& path);  // created (and its decoding started) on first use
  Entry& load(const std::string& path);   // waits for the pixels
  std::string fullPath(const std::string& path) const;

  // A texture of `pixels` for `renderer`; nullptr, reported, and `refused` set when SDL
  // will not make it.
  TexturePtr upload(SDL_Renderer* renderer, SDL_Surface* pixels, bool opaque, bool& refused);

  std::string resourceDir_;
  LogLine log_;
  RenderFailures failures_;
  PictureDecoder decoder_;
  std::unordered_map<std::string, Entry> entries_;
  // Pictures read whole though something was wrong with them, said once for the run.
  std::unordered_set<std::string> noticed_;
  uint64_t frame_ = 0;
  struct Scaled {
    TexturePtr texture;
    std::unique_ptr<SpanPicture> spans;
    uint64_t lastFrame = 0;
    bool triedBeside = false;  // a helper made it, or could not
    bool refused = false;      // its texture, by the renderer
  };
  // The copy of `src` (all of the picture when nullptr) at w x h, kept this frame; nullptr when
  // the picture cannot be read.
  Scaled* scaled(const std::string& path, const SDL_Rect* src, int w, int h);
  // That copy's pixels, made anew.
  SurfacePtr resized(const std::string& path, const SDL_Rect* src, int w, int h);
  using ScaledKey = std::tuple<std::string, int, int, int, int, int, int>;
  ScaledKey keyOf(const std::string& path, const SDL_Rect* src, int w, int h);
  std::map<ScaledKey, Scaled> scaled_;
  // A copy made by a helper: the resized pixels for a texture, or spans.
  struct Made {
    SurfacePtr pixels;
    bool opaque = false;  // of the pixels, looked at by the helper
    std::unique_ptr<SpanPicture> spans;
  };
  // The copy of `key` as spans (else as pixels for `renderer`'s texture) while preparing:
  // asked of the helpers the first time, taken once made; nullptr until then.
  Scaled* madeBeside(const std::string& path, const ScaledKey& key, SDL_Renderer* renderer);
  // Copies on their way from the helper threads (the bool: spans), the renderer a
  // texture's is for, and the preparation that last asked for each.
  using WayKey = std::pair<ScaledKey, bool>;
  struct OnTheWay {
    std::future<Made> made;
    SDL_Renderer* renderer = nullptr;
    uint64_t asked = 0;
    int64_t bytes = 0;  // what its job holds at most
  };
  // The most the helpers' jobs hold at once (but one job, however large, always goes),
  // so that making copies side by side does not raise the peak of memory much over making
  // them one by one.
  static constexpr int64_t kInFlightBytes = 24 << 20;
  int64_t inFlight_ = 0;
  bool heldBack_ = false;  // a copy asked for waits for the jobs before it
  std::map<WayKey, OnTheWay> onTheWay_;
  bool preparing_ = false;
  uint64_t preparation_ = 0;
  // Takes the copy of `key` that came from the helper threads into scaled_, waiting for
  // it when `wait`; false when none is on its way (or, not waiting, it has not come yet)
  // or it could not be made.
  bool takeArrived(const WayKey& key, bool wait);
  struct Part {
    SharedSurface pixels;
    uint64_t lastFrame = 0;
  };
  std::map<std::tuple<std::string, int, int, int, int>, Part> parts_;  // of tiled pictures
  // Last: its threads end before what their jobs fill goes.
  HelperThreads helpers_;
};

}  // namespace engine::sdl
