// Draws the display tree with an SDL_Renderer. Every object becomes one textured quad:
// pictures and sprite frames straight from their sheet, shapes and texts from textures
// rasterized once (cairo, Pango) and kept until the object's revision or on-screen
// scale moves on. Snapshots render their group into a texture; masked objects are drawn
// offscreen and cut by the mask's luminance. On the software renderer pictures are drawn
// 1:1 from copies kept at their size, angle and tint, and on the headless frame those
// copies are blitted straight onto its surface.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/display_object.h"
#include "engine/core/geometry.h"
#include "engine/sdl/render/draw_list.h"
#include "engine/sdl/render/render_backend.h"
#include "engine/sdl/assets/image_store.h"
#include "engine/sdl/render/kept_budget.h"
#include "engine/sdl/sdl_ptr.h"
#include "engine/sdl/render/cpu/span_picture.h"
#include "engine/sdl/assets/shape_raster.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/sdl/render/render_failures.h"

namespace engine {
class Group;
class Shape;
class Text;
class Sprite;
class Snapshot;
}  // namespace engine

namespace engine::sdl {

class TreeRenderer {
 public:
  TreeRenderer(SDL_Renderer* renderer, ImageStore& images, TextShaper& texts);
  ~TreeRenderer();

  // Fills the output with `background` (the letterbox margins included) and draws `root`
  // through `contentToPixels`: only where it differs from the last frame, and not at all
  // when nothing changed. Returns whether anything was drawn (to present). Not from
  // inside a frame being drawn (a touch handled between its copies that asks for a
  // shot): that asserts in a debug build and is refused, with a log line, in a release.
  bool drawFrame(const Group& root, const Affine& contentToPixels, SDL_Color background);
  // Whether a frame is being drawn (the loop has the hand between its copies).
  bool drawing() const { return drawing_; }
  // Where the renderer's log lines go (a refused frame, a failing SDL call).
  void setLog(RenderFailures::LogLine log) {
    log_ = log;
    failures_.setLog(std::move(log));
  }
  const RenderFailures& failures() const { return failures_; }
  // The next frame is drawn whole (the window was exposed, or is read back).
  void invalidate() { whole_ = true; }
  // Called between the copies of a frame being drawn, about every `everySeconds`, so that
  // the loop handles a touch that came meanwhile without waiting for the frame's end. It
  // may change the tree (the frame drawn is the one already recorded) but not use the
  // renderer. Returning false ends the frame there: nothing is presented and the next
  // frame is drawn whole. Textures are let go only after a frame is drawn, so none in
  // use goes while the loop has the hand.
  void setBetweenCopies(std::function<bool()> fn, double everySeconds = 0.001) {
    betweenCopies_ = std::move(fn);
    betweenSeconds_ = everySeconds;
  }
  const FrameCounts& counts() const { return counts_; }

  // Drops every cached texture (they belong to one renderer).
  void clear();
  // A new scene: the next frame starts afresh, with only the pictures its tree holds,
  // rather than the last scene's copies going 90 frames later, kept beside the new one's.
  void forgetUndrawn() { forgetting_ = true; }
  // Prepares the next frame of `root` without drawing it (a new scene's first, while the
  // screen still shows the last one): the tree is walked as drawFrame walks it, and the
  // copies of pictures it will draw are made on helper threads; what else it makes (a
  // shape's or text's raster) it keeps. True once the frame needs nothing on its way, so
  // that drawing it makes no picture's copy. The tree may change between two calls. On a
  // GPU there is nothing to prepare: true at once.
  bool prepare(const Group& root, const Affine& contentToPixels);
  // Waits until what the last prepare asked of the helper threads is made.
  void waitForPrepared();
  // The memory of the textures and copies it keeps.
  int64_t textureBytes() const;
  // The cap on the copies kept for drawing (KeptBudget) and the most they and everything
  // else kept for drawing (decoded pictures, the backdrop) held at the end of a frame.
  struct KeptFigures {
    int64_t cap = 0;
    int64_t copiesPeak = 0;  // after the least recently drawn went
    int64_t allPeak = 0;     // copies (before they went), pictures and backdrop
  };
  const KeptFigures& keptFigures() const { return kept_; }

 private:
  struct Cached {
    uint64_t revision = 0;
    double scale = 0;  // the raster's pixels per unit
    // The exact scale last asked for, and the frame it last moved on by half a pixel.
    double wanted = 0;
    uint64_t wantedSince = 0;
    // How often its scale started to move: on a GPU, one that keeps coming back to it (a
    // pulse, a breath) stays at a step, made once, rather than exact between its moves.
    int tweens = 0;
    // The raster held before this one.
    struct {
      TexturePtr texture;
      Bounds box;
      double scale = 0;
      uint64_t revision = 0;
    } spare;
    TexturePtr texture;
    Bounds box;  // where the texture lies in the object's local frame
    uint64_t lastFrame = 0;
    // A shape's raster being made by a helper while a frame is prepared, and for what.
    std::future<Raster> coming;
    uint64_t comingRevision = 0;
    double comingScale = 0;
  };

  // The SDL calls that may fail, checked (see RenderFailures).
  SDL_Texture* newTarget(int w, int h);
  bool setTarget(SDL_Texture* target);
  bool readPixels(const SDL_Rect* rect, void* out, int pitch);
  bool drawFrameOnce(const Group& root, const Affine& contentToPixels, SDL_Color background);
  // What a walk of `root` starts with: the output's size, and the pictures it holds asked
  // for (a new scene's first walk lets the last one's go).
  void beginWalk(const Group& root);
  void prefetch(const DisplayObject& object);
  void drawObject(const DisplayObject& object, const Affine& toPixels, float alpha);
  void drawChildren(const Group& group, const Affine& toPixels, float alpha);
  // Records an item of the current object; `serial` names what it draws.
  void emit(DrawItem item, uint64_t serial);
  // This frame's pixels, by the backend: whole, or where they differ from the last frame.
  void redraw(SDL_Color background);
  void drawMasked(const DisplayObject& object, const Affine& parentToPixels, float parentAlpha);
  // Runs `draw` into a clear w x h target; the pixels come back with straight alpha.
  std::vector<uint32_t> offscreen(int w, int h, const std::function<void()>& draw);
  // A quad of `texture` (or its `src` part) covering `box` of the local frame.
  // `sampled`: on the software frame, blended by sampling the texture even when upright
  // (a picture whose size moves on), rather than through a copy SDL scales.
  void drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m,
                Color color, bool sampled = false);
  // A rasterized shape, text or snapshot texture of object `id`.
  void drawCached(uint64_t id, const Cached& cached, const Affine& m, Color color);
  // A texture copied 1:1 at `dst` (skipped when off the output).
  void copyUpright(SDL_Texture* texture, const SDL_Rect& dst, Color color);
  struct Baked;
  enum class Bake {
    texture,  // a texture, drawn by the renderer
    runs,     // a SpanPicture copied 1:1 onto the software frame (opaque spans copied,
              // soft ones blended four pixels at a time, clear ones skipped; several
              // times faster than SDL's per-pixel blend, and cut by any clip for free)
    blended,  // the texture premultiplied, blended onto the software frame by blit.h at
              // any tint, alpha and angle (so asked for in white only)
  };
  // On the software renderer, a copy of `texture` with `color` multiplied in, made once
  // the same texture and colour are asked for on a few frames in a row (a fade would
  // remake it every frame; a blended copy, one for all colours, is made at once): SDL
  // blends an unmodulated copy with its fast path, a tinted one pixel by pixel. nullptr:
  // draw `texture` as it is.
  Baked* bakedCopy(SDL_Texture* texture, SDL_Color color, int w, int h, Bake bake);
  // Makes `item` (its dst, angle and flip set) blend `texture`, tinted by `color`, onto
  // the software frame at the colour's alpha, and records it; false when there is no
  // such frame or the copy is not made yet.
  bool blendOntoFrame(SDL_Texture* texture, DrawItem& item, SDL_Color color);
  // Whether what is drawn now lands on the software frame itself (no texture target).
  bool onFrame() const;
  int64_t screenPixels() const { return int64_t(output_.x) * output_.y; }
  // A plain rectangle of one colour (the night shade, a hot spot, a backdrop) on the
  // software frame: blended by the fill loop, with no texture rasterized, kept or scaled.
  // False when the shape is not such a rectangle or there is no such frame.
  bool fillOntoFrame(const Shape& shape, const Affine& m, float alpha);
  // A circle of one colour and its outline, upright, on the software frame (a growing
  // ring, a snowflake): blended by the circle loop where its texture would have lain (the
  // same raster scale step, its corner on a whole pixel), nothing rasterized. False when
  // the shape is not such a circle or there is no such frame.
  bool circleOntoFrame(const Shape& shape, const Affine& m, float alpha);
  struct Fit;
  // A sprite's frame, upright or mirrored, on the software frame, its top left at `at`:
  // blended straight from the sheet's pixels (a sheet kept as tiles: the frame's, decoded
  // alone) where the sheet holds it at the size shown (to a pixel), else from a copy of
  // the frame resized and mirrored once and kept. False when
  // it is drawn otherwise (tinted, or no such frame).
  bool partOntoFrame(const std::string& sheet, const SDL_Rect& src, const Fit& fit, SDL_Point at,
                     Color color);
  // A picture, upright and in its own colours, on the software frame, its top left at
  // `at`: copied from the image store's spans at the size shown (ImageStore::scaledSpans),
  // with no texture or baked copy beside them.
  // False when it is drawn otherwise (tinted, faded, or no such frame).
  bool pictureOntoFrame(const std::string& path, const Fit& fit, SDL_Point at, Color color);
  // A texture `upright` (w x h) turned to `fit`, in its own colours, centred on `centre`
  // of the software frame, when turned it would be bigger than the screen (a turned
  // background): kept as spans only, read back from the turned copy a band at a time, so
  // neither the turned texture nor a baked copy of it stays. False when drawn otherwise.
  bool bigTurnOntoFrame(SDL_Texture* upright, int w, int h, const Fit& fit, Point centre,
                        Color color);
  // The same for a shape, which needs no texture at all: cairo rasterizes it at its angle
  // a band at a time, straight into the spans (the Galaxy's turned sky, 2711 px a side at
  // 1280 x 720, would otherwise be rasterized upright and turned by SDL through a rotated
  // surface of its own: a fifth of a second and 70 MB on the scene's first frame).
  bool bigTurnedShapeOntoFrame(const Shape& shape, const Affine& m, Color color);
  // Draws kept spans centred on `centre` of the software frame; `serial` names them.
  void emitTurnedSpans(const SpanPicture& spans, Point centre, SDL_Color color, uint64_t serial);
  // Records a spans item of `spans` with its top left at `at`.
  void emitSpans(const SpanPicture& spans, SDL_Point at, SDL_Color color, uint64_t serial);
  // Whether a w x h rectangle at `at` lies wholly outside the frame.
  bool offScreen(SDL_Point at, int w, int h) const;
  struct FrameCopy;
  FrameCopy* frameCopy(const std::string& path, const SDL_Rect& src, int w, int h,
                       bool mirrored);
  // What a blend `item` (its surface, dst, angle and flip set) at full alpha hides of what
  // lies beneath it: the pixels it samples wholly from `core`, a rectangle of its
  // surface's opaque pixels. Kept until the next frame; nullptr when it hides nothing.
  const OpaqueRows* coverOf(const DrawItem& item, const SDL_Rect& core);
  // Whether a w x h copy kept on the software renderer pays for itself.
  bool worthACopy(int w, int h) const;
  // The scale to rasterize the shape, text or snapshot of `c` at, drawn at `pixelScale`
  // (noted in `c`): the exact one, so that a 1:1 copy on the software renderer is as large
  // as the object and a GPU draws it as sharp; on a GPU, while the scale is moving on (a
  // scale tween) and for an object whose scale moves again and again, the next quarter
  // octave up, so the raster is made a few times rather than on every frame and the quad
  // scales the rest.
  double rasterScale(Cached& c, double pixelScale);
  // Makes `c` hold a raster that serves an object of `revision` at `scale`: the one it
  // holds or the one it held before (something that pulses comes back to its scale, and
  // on a GPU goes from a step raster to an exact one and back: neither is made again).
  // False when neither serves; the one it held is then the spare.
  bool takeFittingRaster(Cached& c, uint64_t revision, double scale);
  // Whether `c` still serves an object of `revision` rasterized at `scale`: while the
  // far edge of its copy lands within half a pixel of the object's.
  bool rasterFits(const Cached& c, uint64_t revision, double scale) const;
  // A picture (or a sheet's `src` part): on the software renderer an upright one is drawn
  // from a copy resized to its pixel size, since a 1:1 blend is several times faster
  // there than a scaled one. One of three ways, chosen by wayOf.
  void drawPicture(uint64_t id, const std::string& path, const SDL_Rect* src, const Bounds& box,
                   const Affine& m, Color color);
  struct PictureDraw {
    uint64_t id;
    const std::string& path;
    const SDL_Rect* src;
    const Bounds& box;
    const Affine& m;
    Color color;
    // Set by wayOf on the software renderer:
    bool mirrored = false;
    double wf = 0, hf = 0;     // its exact size in pixels
    const Fit* fit = nullptr;  // the size and angle its copy is made at
  };
  enum class PictureWay {
    quad,            // its texture, scaled and turned by the renderer (a GPU's; skewed;
                     // flat; or too small for a copy to pay)
    turningAsDrawn,  // turned as it is drawn, while its angle moves on (or a large one
                     // turned onto the software frame)
    scalingAsDrawn,  // upright, scaled as it is drawn while its size moves on
    keptCopy,        // 1:1 from pixels at its size and angle: a sheet's part, the
                     // picture's spans, or a resized or turned copy kept
  };
  PictureWay wayOf(PictureDraw& p);
  void drawTurningAsDrawn(const PictureDraw& p);
  void drawScalingAsDrawn(const PictureDraw& p);
  void drawFromKeptCopy(const PictureDraw& p);
  // The size and angle to draw picture `id` at, given its exact ones.
  const Fit& fitOf(uint64_t id, int w, int h, double halfDegrees, bool mirrored);
  // A picture resized, turned by halfDegrees / 2 and maybe mirrored, for the software
  // renderer; tw x th is its size.
  SDL_Texture* turnedTexture(const std::string& path, const SDL_Rect* src, int w, int h,
                             int halfDegrees, bool mirrored, int& tw, int& th);
  // The w x h texture `upright` (of serial `serial`) turned and maybe mirrored, kept.
  SDL_Texture* turnedCopy(uintptr_t serial, SDL_Texture* upright, int w, int h, int halfDegrees,
                          bool mirrored, int& tw, int& th);
  // A new texture of `upright` (w x h) turned by halfDegrees / 2 about its centre.
  TexturePtr turn(SDL_Texture* upright, int w, int h, int halfDegrees, bool mirrored);
  static SDL_Texture* sizeOf(SDL_Texture* texture, int& w, int& h);
  // A number naming `texture` for as long as it lives (addresses are reused).
  uintptr_t serialOf(SDL_Texture* texture);
  // The cache entry of object `id` (of `revision`, `box` its frame where known before a
  // raster is made) drawn at `pixelScale`: the scale a raster for it is to be made at,
  // and whether the raster it holds serves.
  Cached& rasterEntry(uint64_t id, uint64_t revision, const Bounds* box, double pixelScale,
                      double& scale, bool& fits);
  // A texture of a shape's or text's raster (nullptr for none; a failure logged once).
  TexturePtr uploadRaster(SDL_Surface* pixels);
  Cached* shapeTexture(const Shape& shape, double pixelScale);
  Cached* textTexture(const Text& text, double pixelScale);
  Cached* snapshotTexture(const Snapshot& snapshot, double pixelScale);
  void drawSprite(const Sprite& sprite, const Affine& m, float alpha);
  void evictStale();
  // Lets the least recently drawn copies go until the rest fit the screen's cap.
  void holdToBudget();

  SDL_Renderer* renderer_;
  bool software_ = false;
  bool drawing_ = false;
  RenderFailures::LogLine log_;
  RenderFailures failures_;
  ImageStore& images_;
  TextShaper& texts_;
  std::unordered_map<uint64_t, Cached> cache_;
  KeptBudget budget_;
  KeptFigures kept_;
  struct Turned {
    TexturePtr texture;
    std::unique_ptr<SpanPicture> spans;  // a turned copy bigger than the screen, as spans
    std::future<std::unique_ptr<SpanPicture>> coming;  // those spans, made by a helper
    bool used = true;
    uint64_t lastFrame = 0;
  };
  std::map<std::tuple<std::string, int, int, int, int, int, int, int>, Turned> turned_;
  // Turned copies of shape, text and snapshot textures: (serial, angle * 2 + mirrored).
  std::map<std::pair<uintptr_t, int>, Turned> turnedCopies_;
  // Turned shapes kept as spans: (id, revision, scale step, angle * 2 + mirrored), and the
  // serial that names each in the draw list.
  std::map<std::tuple<uint64_t, uint64_t, int, int>, std::pair<Turned, uint64_t>> turnedShapes_;
  // The size and angle each picture was last drawn at on the software renderer: a picture
  // that breathes or swings keeps its copy while it stays within 1% and half a degree.
  struct Fit {
    int w = 0, h = 0, halfDegrees = 0;
    bool mirrored = false;
    uint64_t lastFrame = 0;
    // Turns by half a degree or more, each within a few frames of the last, and the
    // frame of the last one.
    int turning = 0;
    uint64_t lastTurn = 0;
    // The frame its size or angle last moved on.
    uint64_t since = 0;
    // Resizes by more than 1%, each within a second of the last, and the frame of the last.
    int resizing = 0;
    uint64_t lastResize = 0;
    // Breathing, pulsing or growing: a copy made at each size would cost a long frame
    // every step, so it is scaled as drawn until its size has held a second.
    bool scaling(uint64_t frame) const {
      return resizing >= 2 && frame - lastResize < kScalingFrames;
    }
    static constexpr uint64_t kScalingFrames = 60;
    // Turning all the time (a wheel, an orbit, a slowly turning puff), it would need a
    // new copy every frame or two.
    bool spinning() const { return turning >= 3; }
    // Held at its size and angle long enough to be worth a copy made for them.
    bool settled(uint64_t frame) const { return frame - since >= kSettledFrames; }
    static constexpr uint64_t kSettledFrames = 3;
  };
  std::unordered_map<uint64_t, Fit> fits_;
  // Sprite frames resized (and mirrored) to the size shown, straight alpha: (sheet, its
  // part, size, mirrored).
  struct FrameCopy {
    SurfacePtr surface;
    uintptr_t serial = 0;
    uint64_t lastFrame = 0;
  };
  std::map<std::tuple<std::string, int, int, int, int, int, int, bool>, FrameCopy> frameCopies_;
  struct Baked {
    TexturePtr texture;
    SurfacePtr surface;
    std::unique_ptr<SpanPicture> spans;
    SDL_Rect core{};  // of a blended copy: its largest rectangle of opaque pixels
    // A blended copy's premultiplying by a helper (its surface is not to be read
    // meanwhile), and the core it finds.
    std::future<SDL_Rect> coming;
    ~Baked() {
      if (coming.valid()) coming.wait();  // not let go under the helper's hands
    }
    uint64_t firstFrame = 0, lastFrame = 0;
  };
  // Keyed by the source texture's serial (its user data, see bakedCopy), the colour and
  // whether it is a Bake::blended copy.
  std::map<std::tuple<uintptr_t, uint32_t, bool>, Baked> baked_;
  std::vector<DrawItem> items_, previous_;  // this frame's drawing and the last one's
  std::vector<DrawItem>* recording_ = &items_;
  // What this frame's turned blends hide (see coverOf): the first coversUsed_, reused.
  std::deque<OpaqueRows> covers_;
  size_t coversUsed_ = 0;
  uint64_t object_ = 0;  // the object being drawn
  bool whole_ = true;
  bool forgetting_ = false;
  std::function<bool()> betweenCopies_;
  double betweenSeconds_ = 0;
  SDL_Point lastOutput_{0, 0};
  SDL_Color lastBackground_{0, 0, 0, 0};
  uintptr_t textureSerial_ = 0;
  int64_t bakeBudget_ = 0;  // pixels still to be baked this frame
  uint64_t frame_ = 0;
  FrameCounts counts_;
  std::unique_ptr<RenderBackend> backend_;  // draws what the walk records
  SDL_Point output_{0, 0};
  const DisplayObject* unmasking_ = nullptr;  // the masked object being drawn offscreen
  // While a frame is prepared: where its walk records, when its step's time is up, and
  // whether something was left for the next step.
  std::vector<DrawItem>* rehearsal_ = nullptr;
  double stepEnds_ = 0;
  bool unfinished_ = false;
};

}  // namespace engine::sdl
