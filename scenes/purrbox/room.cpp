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
  if (!playback && ended) ended();
  return playback;
}

void Room::play(engine::Sprite& sprite, const std::string& sequence) const {
  sprite.setSequence(sequence);
  sprite.play();
}

void Room::onTap(engine::DisplayObject& object, std::function<void()> answer) const {
  object.addTapListener([this, answer = std::move(answer)](const engine::TapEvent&) {
    if (!paused()) answer();
    return true;
  });
}

engine::Ref<engine::Rect> Room::hotSpot(const Spot& spot) const {
  auto rect = engine.display.newRect(items(), spot.at.x, spot.at.y, spot.width, spot.height);
  rect->setFillColor(engine::Color{1, 1, 1, 1});
  rect->alpha = 0.01;
  return rect;
}

}  // namespace tobbelkin::purrbox
