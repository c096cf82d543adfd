/*
 * Runs one scene at a time and changes between scenes either at once or under a fading cover.
 * gotoScene checks the request, change picks the path, enter swaps the scenes and finish runs the
 * closing hooks. During a change the old scene waits in leaving_, and changing_ turns further
 * requests into a single pending one that finish starts last.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

bool SceneManager::hasScene(const std::string& name) const {
  return factories_.count(name) > 0;
}

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

bool SceneManager::gotoScene(const std::string& name, Transition transition) {
  if (!hasScene(name)) {
    engine_.log.debug("scene: no scene named \"" + name + "\"");
    return false;
  }
  if (changing_) {
    // There is one pending slot, so a later request replaces an earlier one. Its check against the
    // current scene happens only when finish replays it, so true here means queued, not entered.
    pending_ = true;
    pendingName_ = name;
    pendingTransition_ = transition;
    return true;
  }
  if (scene_ && name == current_) {
    engine_.log.debug("scene: already in \"" + name + "\"");
    return false;
  }
  change(name, transition);
  return true;
}

void SceneManager::change(const std::string& name, Transition transition) {
  changing_ = true;
  if (transition.effect == Transition::Effect::fade && transition.time > 1) {
    // An odd time gives the extra millisecond to the fall: 5 ms rises for 2 and falls for 3. Times
    // of 1 or less change at once.
    int rise = transition.time / 2, fall = transition.time - rise;
    coverTo(1, rise, [this, name, fall] {
      enter(name);
      coverTo(0, fall, [this] { finish(); });
    });
    return;
  }
  enter(name);
  finish();
}

void SceneManager::enter(const std::string& name) {
  // Kept alive until finish, because didHide and destroy come after the new scene's didShow.
  leaving_ = std::move(scene_);
  if (leaving_) {
    leaving_->willHide();
    *leaving_->alive_ = false;
  }
  previous_ = current_;
  current_ = name;
  ++entries_;
  engine_.trace.write("scene", name);
  scene_ = factories_[name]();
  if (!scene_) {
    engine_.log.info("scene: the factory of \"" + name + "\" made nothing");
    // A plain Scene with empty hooks keeps scene_ non-null for the calls below and in finish.
    scene_ = std::make_shared<Scene>();
  }
  *scene_->alive_ = true;
  scene_->create();
  scene_->willShow();
}

void SceneManager::finish() {
  if (auto cover = cover_.lock()) cover->removeSelf();
  cover_.reset();
  auto shown = scene_;  // the hooks may start another change
  shown->didShow();
  if (auto left = std::move(leaving_)) {
    left->didHide();
    left->destroy();
  }
  // Cleared only after all the hooks, so a gotoScene made inside them is queued rather than
  // nested.
  changing_ = false;
  if (pending_) {
    pending_ = false;
    gotoScene(pendingName_, pendingTransition_);
  }
}

void SceneManager::clear() {
  // Does nothing during a change, which still needs scene_ and leaving_.
  if (!scene_ || changing_) return;
  auto left = std::move(scene_);
  left->willHide();
  *left->alive_ = false;
  previous_ = current_;
  current_.clear();
  left->didHide();
  left->destroy();
}

// The fade cover lives on the stage, above everything (brought to the front every frame,
// since the entered scene builds new layers), and swallows touches while it is up. It is
// driven by a frame listener, not a tween, so that a scene cancelling every tween cannot
// leave it stuck.
void SceneManager::coverTo(double alpha, int ms, std::function<void()> then) {
  auto cover = cover_.lock();
  if (!cover) {
    double w = engine_.contentWidth(), h = engine_.contentHeight();
    cover = std::make_shared<Rect>(w * 3, h * 3);
    cover->x = w / 2;
    cover->y = h / 2;
    cover->alpha = 0;
    cover->isHitTestable = true;
    cover->name = "sceneCover";
    cover->addTouchListener([](const TouchEvent&) { return true; });
    cover->addTapListener([](const TapEvent&) { return true; });
    engine_.stage().insert(cover);
    cover_ = cover;
  }
  cover->setFillColor(engine_.backgroundColor);
  // Starting from the present alpha lets the fall reuse the risen cover.
  double from = cover->alpha;
  int64_t start = engine_.clock.now();
  // Shared because the listener must know its own id, which exists only once addFrameListener has
  // returned.
  auto id = std::make_shared<ListenerId>();
  *id = engine_.addFrameListener([this, from, alpha, ms, start, id, then](const FrameEvent& e) {
    auto c = cover_.lock();
    double k = ms > 0 ? std::min(1.0, double(e.time - start) / ms) : 1.0;
    if (c) {
      c->alpha = from + (alpha - from) * k;
      c->toFront();
    }
    if (k < 1) return;
    engine_.removeFrameListener(*id);
    then();
  });
}

}  // namespace engine
