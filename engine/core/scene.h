// Named scenes and the driver that changes between them. The driver calls the hooks in a
// fixed order; no hook needs to call a base. On a change from A to B:
//   A.willHide, B.create, B.willShow, B.didShow, A.didHide, A.destroy
// Scenes are recycled: a left scene is destroyed and made anew on its next entry. With a
// fade of n ms, a cover in the background colour rises over n/2 ms, the change up to
// B.willShow happens under it, and it falls over n/2 ms before B.didShow.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Rect;

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void willShow() {}
  virtual void didShow() {}
  virtual void willHide() {}
  virtual void didHide() {}
  virtual void destroy() {}

  // Wraps a callback so that it does nothing once this scene has been left (from the end
  // of its willHide on). Use it for every timer, tween or sound notice a scene schedules.
  template <class F>
  auto guard(F fn) {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) mutable {
      using R = decltype(fn(std::forward<decltype(args)>(args)...));
      auto a = alive.lock();
      if (!a || !*a) {
        if constexpr (std::is_void_v<R>)
          return;
        else
          return R{};
      }
      return fn(std::forward<decltype(args)>(args)...);
    };
  }
  bool isActive() const { return *alive_; }

 private:
  friend class SceneManager;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(false);
};

struct Transition {
  enum class Effect { none, fade };
  Effect effect = Effect::none;
  int time = 0;  // ms, for fade
  static Transition none() { return {}; }
  static Transition fade(int ms) { return {Effect::fade, ms}; }
};

class SceneManager {
 public:
  using Factory = std::function<std::shared_ptr<Scene>()>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void registerScene(const std::string& name, Factory factory);
  bool hasScene(const std::string& name) const;
  // The registered names, in order.
  std::vector<std::string> names() const;
  // Unknown names and the current scene are refused with a debug line (false). A change
  // asked for while another is running waits for it to end.
  bool gotoScene(const std::string& name, Transition transition = Transition::none());
  const std::string& currentName() const { return current_; }
  const std::string& previousName() const { return previous_; }
  Scene* current() const { return scene_.get(); }
  bool isChanging() const { return changing_; }
  // The scenes entered so far: a number naming the current scene's entry (a scene left
  // and entered again is a new one).
  uint64_t entries() const { return entries_; }
  // Leaves the current scene (willHide, didHide, destroy) without entering another.
  void clear();

 private:
  void change(const std::string& name, Transition transition);
  void enter(const std::string& name);
  void finish();
  void coverTo(double alpha, int ms, std::function<void()> then);

  Engine& engine_;
  std::map<std::string, Factory> factories_;
  std::string current_, previous_;
  std::shared_ptr<Scene> scene_, leaving_;
  bool changing_ = false;
  uint64_t entries_ = 0;
  std::string pendingName_;
  Transition pendingTransition_;
  bool pending_ = false;
  std::weak_ptr<Rect> cover_;
};

}  // namespace engine
