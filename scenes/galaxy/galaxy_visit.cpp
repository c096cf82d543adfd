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
// A coast starts at this many units a tick and loses a fifth of it every tick: some 40
// units in a second, then still.
constexpr double kGlide = 8;
constexpr double kGlideKept = 0.8;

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

void GalaxyVisit::setSpeed(double speed) {
  const bool wasMoving = moving();
  speed_ = speed;
  if (wasMoving == moving()) return;
  glide_ = kGlide;
  engine::Group* sky = bg_group.get();
  if (!sky) return;
  for (const auto& child : sky->children()) {
    if (child->tag != kTwinkle) continue;
    if (moving()) {
      engine.tweens.resume(*child);
    } else {
      engine.tweens.pause(*child);
    }
  }
}

void GalaxyVisit::scroll() {
  if (engine::Group* layer = ctx.items_group.get()) layer->x -= speed_ + glide_;
  glide_ = glide_ * kGlideKept < 0.05 ? 0 : glide_ * kGlideKept;
  dropPassed();
}

void GalaxyVisit::stopSky() {
  setSpeed(0);
  engine.timers.pause(spawner);
}

void GalaxyVisit::moveSky() {
  engine.timers.resume(spawner);
  setSpeed(kNormalSpeed);
}

void GalaxyVisit::play(const std::string& key) {
  auto it = ctx.sonidos.find(key);
  if (it != ctx.sonidos.end()) engine.services.audio.play(it->second);
}

}  // namespace tobbelkin::galaxy
