// How the software frame draws each scene item. SDL's software renderer turns, scales and
// tints a texture anew, pixel by pixel, on every copy, so pictures and rasters are drawn
// 1:1 from copies kept at the size, angle and tint shown (KeptCopies), from the image
// store's spans at the size shown, or straight from a sheet's frame; plain rectangles and
// circles are filled by our own loops with nothing rasterized; what moves on every frame
// (a turn, a breath) is blended as drawn by our loop. Onto the frame's own pixels, what our
// loops draw is drawn in bands by several threads; into a target (a snapshot) it is
// copied through SDL's renderer.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/sdl/render/cpu/kept_copies.h"
#include "engine/sdl/render/item_recorder.h"
#include "engine/sdl/render/rasters.h"

namespace engine::sdl {

class ImageStore;

class CpuRecorder : public ItemRecorder {
 public:
  CpuRecorder(RenderCalls& calls, ImageStore& images, Rasters& rasters, FrameCounts& counts)
      : ItemRecorder(counts),
        calls_(calls),
        images_(images),
        rasters_(rasters),
        copies_(calls, images) {
    rasters_.setOnGone([this](uintptr_t serial) { copies_.forgetCopiesOf(serial); });
  }
  ~CpuRecorder() override { rasters_.setOnGone(nullptr); }

  // Frame `number` onto `frame`'s pixels (nullptr: the window's renderer has none) of an
  // output of `size`.
  void beginFrame(SDL_Surface* frame, SDL_Point size, uint64_t number);
  // Waits until what a preparation left to helper threads is made.
  void waitForPrepared() { copies_.waitForComing(); }
  void evictStale();
  void clear();
  int64_t bytes() const { return copies_.bytes(); }
  void handTo(KeptBudget& budget) { copies_.handTo(budget); }

 private:
  using Bake = KeptCopies::Bake;
  // The size and angle each picture was last drawn at: a picture that breathes or swings
  // keeps its copy while it stays within 1% and half a degree.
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

  void picture(const SceneItem& item) override;
  void raster(const SceneItem& item) override;
  void shape(const SceneItem& item) override;

  // A picture to draw, and (set by wayOf) the size and angle it is drawn at.
  struct PictureDraw {
    const SceneItem& item;
    const SDL_Rect* src;
    bool mirrored = false;
    double wf = 0, hf = 0;     // its exact size in pixels
    const Fit* fit = nullptr;  // the size and angle its copy is made at
  };
  enum class PictureWay {
    quad,            // its texture, scaled and turned by SDL (skewed; flat; or too big
                     // for a copy to pay)
    turningAsDrawn,  // turned as it is drawn, while its angle moves on (or a large one
                     // turned onto the frame)
    scalingAsDrawn,  // upright, scaled as it is drawn while its size moves on, or when
                     // it is shown larger than itself and large (largeAndEnlarged)
    keptCopy,        // 1:1 from pixels at its size and angle: a sheet's part, the
                     // picture's spans, or a resized or turned copy kept
  };
  PictureWay wayOf(PictureDraw& p);
  void drawTurningAsDrawn(const PictureDraw& p);
  void drawScalingAsDrawn(const PictureDraw& p);
  // What a picture drawn as drawn samples: the picture, or a copy at a quarter-octave step.
  SDL_Texture* sampledSource(const PictureDraw& p);
  // Whether picture `path` shown at `fit` is larger than itself, and its copy at that size
  // would be more than kLargestEnlargedCopy pixels (the Kitty Room's walls from 2400 x 1080
  // on, the menu's mountains at 3840 x 2160: 21 MB of spans for a 1.8 MB picture): such a
  // copy holds nothing the picture does not, so the picture is sampled as it is drawn.
  // A smaller copy is kept: sampling costs several times a 1:1 copy on every redraw, and
  // the menu's rows scroll on every frame (sampling all of them tripled its work at rest).
  bool largeAndEnlarged(const std::string& path, const Fit& fit);
  void drawFromKeptCopy(const PictureDraw& p);
  // A raster (a shape's, text's or snapshot's texture) at `m`.
  void drawRaster(uint64_t id, const Rasters::Entry& raster, const Affine& m, Color color);
  // The size and angle to draw picture `id` at, given its exact ones.
  const Fit& fitOf(uint64_t id, int w, int h, double halfDegrees, bool mirrored);

  // A quad of `texture` (or its `src` part) covering `box` of the local frame. `sampled`:
  // blended by sampling the texture even when upright (a picture whose size moves on),
  // rather than through a copy SDL scales.
  void drawQuad(SDL_Texture* texture, const SDL_Rect* src, const Bounds& box, const Affine& m,
                Color color, bool sampled = false);
  // The spans kept of the pixels named `serial` in `color`, copied 1:1 at `dst` onto the
  // frame; false when there are none yet (they are made by copyUpright).
  bool copyKeptRuns(uintptr_t serial, const SDL_Rect& dst, Color color);
  // A texture copied 1:1 at `dst` (skipped when off the output).
  void copyUpright(SDL_Texture* texture, const SDL_Rect& dst, Color color);
  // Makes `item` (its dst, angle and flip set) blend `texture`, tinted by `color`, onto
  // the frame at the colour's alpha, and records it; false when there is no such frame
  // or the copy is not made yet.
  bool blendOntoFrame(SDL_Texture* texture, DrawItem& item, SDL_Color color);
  // Whether what is drawn now lands on the frame's pixels themselves (no texture target).
  bool onFrame() const;
  // A plain rectangle of one colour (the night shade, a hot spot, a backdrop): blended by
  // the fill loop, with no texture rasterized, kept or scaled. False when the shape is not
  // such a rectangle or there is no such frame.
  bool fillOntoFrame(const Shape& shape, const Affine& m, float alpha);
  // A circle of one colour and its outline, upright (a growing ring, a snowflake):
  // blended by the circle loop where its texture would have lain (the same raster scale,
  // its corner on a whole pixel), nothing rasterized. False when the shape is not such a
  // circle or there is no such frame.
  bool circleOntoFrame(const Shape& shape, const Affine& m, float alpha);
  // A sprite's frame, upright or mirrored, its top left at `at`: blended straight from
  // the sheet's pixels (a sheet kept as tiles: the frame's, decoded alone) where the sheet
  // holds it at the size shown (to a pixel); shown larger, sampled as it is drawn from the
  // frame at its own size; else from a copy of the frame resized and mirrored once and
  // kept. False when it is drawn otherwise (tinted, or no such frame).
  bool partOntoFrame(const std::string& sheet, const SDL_Rect& src, const Fit& fit, SDL_Point at,
                     Color color);
  // A picture, upright and in its own colours, its top left at `at`: copied from the image
  // store's spans at the size shown (ImageStore::scaledSpans), with no texture or baked
  // copy beside them. False when it is drawn otherwise (tinted, faded, or no such frame).
  bool pictureOntoFrame(const std::string& path, const Fit& fit, SDL_Point at, Color color);
  // A texture `upright` (w x h) turned to `fit`, in its own colours, centred on `centre`,
  // when turned it would be bigger than the screen (a turned background): kept as spans
  // only (KeptCopies::bigTurnedCopy). False when drawn otherwise.
  bool bigTurnOntoFrame(SDL_Texture* upright, int w, int h, const Fit& fit, Point centre,
                        Color color);
  // The same for a shape, which needs no texture at all: cairo rasterizes it at its angle
  // a band at a time, straight into the spans (the Galaxy's turned sky, 2711 px a side at
  // 1280 x 720, would otherwise be rasterized upright and turned by SDL through a rotated
  // surface of its own: a fifth of a second and 70 MB on the scene's first frame).
  bool bigTurnedShapeOntoFrame(const Shape& shape, const Affine& m, Color color);
  // Draws kept spans centred on `centre`; `serial` names them.
  void emitTurnedSpans(const SpanPicture& spans, Point centre, SDL_Color color, uint64_t serial);
  // Records a spans item of `spans` with its top left at `at`.
  void emitSpans(const SpanPicture& spans, SDL_Point at, SDL_Color color, uint64_t serial);
  // What a blend `item` (its surface, dst, angle and flip set) at full alpha hides of what
  // lies beneath it: the pixels it samples wholly from `core`, a rectangle of its
  // surface's opaque pixels. Kept until the next frame; nullptr when it hides nothing.
  const OpaqueRows* coverOf(const DrawItem& item, const SDL_Rect& core);
  // Whether a w x h copy kept pays for itself.
  bool worthACopy(int w, int h) const;

  RenderCalls& calls_;
  ImageStore& images_;
  Rasters& rasters_;
  KeptCopies copies_;
  SDL_Surface* frame_ = nullptr;  // the frame's pixels, drawn on directly
  uint64_t frameNumber_ = 0;
  std::unordered_map<uint64_t, Fit> fits_;
  // What this frame's turned blends hide (see coverOf): the first coversUsed_, reused.
  std::deque<OpaqueRows> covers_;
  size_t coversUsed_ = 0;
};

}  // namespace engine::sdl
