#include "scenes/galaxy/galaxy_visit.h"

#include "common/tween_spec.h"

namespace tobbelkin::galaxy {

std::function<void()> removing(engine::Ref<engine::DisplayObject> object) {
  return [object] {
    if (auto* o = object.get()) o->removeSelf();
  };
}

void holdTouches(engine::DisplayObject& button) {
  button.addTouchListener([](const engine::TouchEvent&) { return true; });
}

GalaxyVisit::GalaxyVisit(Context& c, engine::Scene& s)
    : ctx(c),
      engine(c.engine),
      scene(s),
      edges{c.absolute_x0, c.absolute_x1, c.absolute_y0, c.absolute_y1},
      run(c.perRun<GalaxyRun>()) {}

double GalaxyVisit::layerX(double screenX) const {
  const engine::Group* layer = ctx.items_group.get();
  return screenX - (layer ? layer->x : 0);
}

namespace {

// How far past the left edge a thing's box must lie before it goes: a small star that
// grows later, or a planet bumped, is never seen to vanish.
constexpr double kPassedMargin = 80;
constexpr int kMakeRoomMs = 300;

}  // namespace

void GalaxyVisit::dropPassed() {
  engine::Group* layer = ctx.items_group.get();
  if (!layer) return;
  std::vector<engine::DisplayObject*> passed;
  for (const auto& child : layer->children())
    if (child->contentBounds().xMax < edges.left - kPassedMargin) passed.push_back(child.get());
  for (engine::DisplayObject* gone : passed) gone->removeSelf();
}

void GalaxyVisit::keepAtMost(const std::string& tag, size_t most) {
  engine::Group* layer = ctx.items_group.get();
  if (!layer) return;
  std::vector<engine::DisplayObject*> found;
  for (const auto& child : layer->children())
    if (child->tag == tag) found.push_back(child.get());
  // The first found lie furthest back: the oldest, but for stars joined since.
  for (size_t i = 0; i + most < found.size(); ++i) {
    engine::DisplayObject& old = *found[i];
    old.tag = "leaving";  // counted, resized and faded no more
    engine.tweens.cancel(old);
    engine.tweens.to(old, TweenSpec()
                              .alpha(0)
                              .time(kMakeRoomMs)
                              .onComplete(removing(old.ref<engine::DisplayObject>())));
  }
}

void GalaxyVisit::stopSky() {
  speed = 0;
  engine.timers.pause(spawner);
}

void GalaxyVisit::moveSky() {
  engine.timers.resume(spawner);
  speed = kNormalSpeed;
}

void GalaxyVisit::play(const std::string& key) {
  auto it = ctx.sonidos.find(key);
  if (it != ctx.sonidos.end()) engine.services.audio.play(it->second);
}

}  // namespace tobbelkin::galaxy
