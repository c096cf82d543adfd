/*
 * Gives the room's parts their timers, tweens, effects and touch handling. after, tween and sound
 * wrap their callbacks in scene.guard before handing them to the engine, while onTap and onTapAt
 * attach tap and touch listeners to an object. A hitArea set by fit or fitToFrame narrows where
 * that object can be touched, working in its local coordinates.
 */
#include "scenes/purrbox/room.h"

#include "engine/core/engine.h"

namespace tobbelkin::purrbox {

engine::TimerId Room::after(int ms, std::function<void()> fn) {
  auto id = engine.timers.after(
      ms, scene.guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); }));
  ctx.table_timers.push_back(id);
  return id;
}

engine::TweenId Room::tween(engine::DisplayObject& target, TweenSpec spec,
                            std::function<void()> then) {
  if (then) spec.onComplete(scene.guard(std::move(then)));
  return engine.tweens.to(target, spec);
}

engine::PlaybackId Room::sound(const std::string& key, std::function<void()> ended, int loops) {
  auto it = ctx.sonidos.find(key);
  engine::PlayOptions options;
  options.loops = loops;
  if (ended) options.onComplete = scene.guard([ended](bool) { ended(); });
  engine::PlaybackId playback;
  if (it != ctx.sonidos.end()) playback = engine.services.audio.play(it->second, options);
  // Without a playback, ended runs here, before sound returns. A caller therefore sets its busy
  // flag before the call, as tapPhone does; set afterwards, the flag would never be cleared.
  if (!playback && ended) ended();
  return playback;
}

void Room::play(engine::Sprite& sprite, const std::string& sequence) const {
  sprite.setSequence(sequence);
  sprite.play();
}

engine::Bounds drawnPart(const engine::Sprite& sprite) {
  const engine::Bounds box = sprite.localBounds();
  const engine::Frame* frame = sprite.currentFrame();
  if (!frame || !frame->trimmed()) return box;
  // The offsets count from the corner of the untrimmed box: with that corner at (-50, -50),
  // sourceX 10, sourceY 20 and a 60 by 40 frame, the drawing spans (-40, -30) to (20, 10).
  const double x0 = box.xMin + *frame->sourceX, y0 = box.yMin + *frame->sourceY;
  return {x0, y0, x0 + frame->width, y0 + frame->height};
}

void Room::onTap(engine::DisplayObject& object, std::function<void()> answer) const {
  onTapAt(object, [answer = std::move(answer)](engine::Point) { answer(); });
}

void Room::onTapAt(engine::DisplayObject& object, std::function<void(engine::Point)> answer) const {
  object.addTapListener([this, answer = std::move(answer)](const engine::TapEvent& tap) {
    if (!paused()) answer({tap.x, tap.y});
    return true;
  });
  object.addTouchListener([](const engine::TouchEvent&) { return true; });
}

engine::Ref<engine::Rect> Room::hotSpot(const Outline& outline) const {
  const engine::Bounds b = outline.bounds();
  const engine::Point at = b.center();
  auto rect = hotSpot(Spot{at, b.width(), b.height()});
  fit(*rect, at, 1, outline);
  return rect;
}

void Room::fit(engine::DisplayObject& picture, engine::Point at, double scale,
               const Outline& outline) {
  // Only the outline's address is kept, so the outline must outlive the picture. With at (300,
  // 200) and scale 0.5, the local point (40, -20) is tested as (320, 190).
  picture.hitArea = [at, scale, shape = &outline](engine::Point local) {
    return shape->contains({at.x + local.x * scale, at.y + local.y * scale});
  };
}

void Room::fitToFrame(engine::Sprite& sprite, bool round) {
  // The function lives in the sprite: a plain pointer to it never outlives it.
  sprite.hitArea = [self = &sprite, round](engine::Point local) {
    const engine::Bounds drawn = drawnPart(*self);
    if (!round) return drawn.contains(local);
    // A little more than the oval in the frame, so that ears and paws still count.
    const engine::Point c = drawn.center();
    // Using 0.55 instead of half makes each semi-axis a tenth longer: a drawing 200 wide gets an
    // oval reaching 110 from its centre.
    const double dx = (local.x - c.x) / (0.55 * drawn.width());
    const double dy = (local.y - c.y) / (0.55 * drawn.height());
    return dx * dx + dy * dy <= 1;
  };
}

void Room::effectsToFront() const {
  if (auto* group = effects.get()) group->toFront();
}

engine::Ref<engine::Rect> Room::hotSpot(const Spot& spot) const {
  auto rect = engine.display.newRect(items(), spot.at.x, spot.at.y, spot.width, spot.height);
  rect->setFillColor(engine::Color{1, 1, 1, 1});
  rect->alpha = 0.01;
  return rect;
}

}  // namespace tobbelkin::purrbox
