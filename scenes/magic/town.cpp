/*
 * Starts timers, tweens and sounds for the rest of the town, passing their completion callbacks
 * through the scene's guard before the engine gets them. Timer ids are also collected in the
 * context's table. The remaining methods keep shared state: the building line, the boiler sound,
 * areas to keep clear, the last cat tap and the cats' turning timers.
 */
#include "scenes/magic/town.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace tobbelkin::magic {

std::function<void()> removeWhenDone(engine::Ref<engine::DisplayObject> object) {
  return [object] {
    if (auto* o = object.get()) o->removeSelf();
  };
}

Town::Town(Context& context, engine::Scene& owner)
    : ctx(context), engine(context.engine), scene(owner), run_(context.perRun<TownRun>()) {}

void Town::raiseBuildingLine() {
  // From two below kLastLine, a roll of 5 still ends exactly on it.
  run_.lineaEdificios = std::min(TownRun::kLastLine, run_.lineaEdificios + random(0, 6));
}

engine::TimerId Town::after(int ms, std::function<void()> fn) {
  return keep(engine.timers.after(
      ms, scene.guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); })));
}

engine::TimerId Town::every(int ms, std::function<void()> fn) {
  return repeat(ms, 0, std::move(fn));
}

engine::TimerId Town::repeat(int ms, int count, std::function<void()> fn) {
  return keep(engine.timers.every(
      ms, count, scene.guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); })));
}

engine::TimerId Town::keep(engine::TimerId id) {
  ctx.table_timers.push_back(id);
  return id;
}

std::function<void()> Town::guarded(std::function<void()> fn) {
  return scene.guard(std::move(fn));
}

engine::TweenId Town::tween(engine::DisplayObject& target, engine::TweenParams params) {
  if (params.onComplete) params.onComplete = guarded(std::move(params.onComplete));
  return engine.tweens.to(target, std::move(params));
}

void Town::rise(engine::DisplayObject& part, double xScale, double yScale, int delay,
                std::function<void()> onWidthGrown) {
  // Each axis needs its own tween because the times differ. With a delay of 200, the height
  // settles at 1500 ms and the width at 2000, so a callback on the width runs when both are done.
  engine::TweenParams width;
  width.xScale = xScale;
  width.time = 1800;
  width.delay = delay;
  width.easing = engine::Easing::outElastic;
  width.onComplete = std::move(onWidthGrown);
  tween(part, std::move(width));
  engine::TweenParams height;
  height.yScale = yScale;
  height.time = 1300;
  height.delay = delay;
  height.easing = engine::Easing::outElastic;
  tween(part, std::move(height));
}

engine::PlaybackId Town::play(const std::string& key, engine::PlayOptions options) {
  auto it = ctx.sonidos.find(key);
  // For an unknown key the callback is dropped and an empty id returned, so a caller that depends
  // on the callback must test the result and carry on itself.
  if (it == ctx.sonidos.end()) return {};
  if (options.onComplete) {
    options.onComplete = scene.guard(std::move(options.onComplete));
  }
  return engine.services.audio.play(it->second, std::move(options));
}

engine::PlaybackId Town::playOneOf(const std::string& key, int count) {
  return play(key + std::to_string(random(1, count)));
}

void Town::stopBoilerLoop() {
  if (boilerChannel) engine.services.audio.stop(boilerChannel);
  boilerChannel = {};
  boilerLoop = false;
}

void Town::keepClear(engine::DisplayObject& object, engine::Bounds spot) {
  std::erase_if(hotSpots_, [](const auto& kept) { return !kept.first.get(); });
  hotSpots_.push_back({object.ref(), spot});
}

std::vector<engine::Bounds> Town::hotSpots() const {
  std::vector<engine::Bounds> out;
  for (const auto& [object, spot] : hotSpots_) {
    const engine::DisplayObject* o = object.get();
    // An entry stays listed while its object is in another group, and counts again once the object
    // is back.
    if (o && o->parent() == buildings_group.get()) out.push_back(spot);  // not on the cloud
  }
  return out;
}

bool Town::firstCatFor(const engine::TapEvent& tap) {
  const TapMark mark{engine.clock.now(), tap.x, tap.y};
  // Overlapping cats can report the same tap: the first to ask gets true, the others match the
  // stored time and position and get false.
  if (mark.time == catTap_.time && mark.x == catTap_.x && mark.y == catTap_.y) return false;
  catTap_ = mark;
  return true;
}

void Town::setTurningTimer(const engine::DisplayObject& cat, engine::TimerId timer) {
  // This replaces the stored id without cancelling its timer, so call stopTurning first for a cat
  // already turning.
  turningTimers_[cat.id()] = timer;
}

void Town::stopTurning(const engine::DisplayObject& cat) {
  auto it = turningTimers_.find(cat.id());
  if (it == turningTimers_.end()) return;
  engine.timers.cancel(it->second);
  turningTimers_.erase(it);
}

}  // namespace tobbelkin::magic
