#include "scenes/restart/restart_scene.h"

#include "common/context.h"

namespace tobbelkin {

namespace {

// The scene to go back to: taken at the first reload of the run and kept for the run.
struct ReturnScene {
  std::string name;
};

class RestartScene : public engine::Scene {
 public:
  explicit RestartScene(Context& ctx) : ctx_(ctx) {}

  void create() override {
    auto& back = ctx_.perRun<ReturnScene>();
    if (back.name.empty()) back.name = ctx_.engine.scenes.previousName();
    // Entered first of all (a launch straight into it): the hub is the way back.
    if (back.name.empty()) back.name = "cat-menu";
  }

  void didShow() override {
    ctx_.engine.log.info("reiniciando...");
    ctx_.table_timers.push_back(
        ctx_.engine.timers.after(kRestartDelayMs, guard([this](const engine::TimerEvent&) {
                                   ctx_.engine.scenes.gotoScene(ctx_.perRun<ReturnScene>().name,
                                                                engine::Transition::fade(10));
                                 })));
  }

 private:
  Context& ctx_;
};

}  // namespace

void registerRestartScene(Context& ctx) {
  ctx.engine.scenes.registerScene("restart",
                                  [&ctx] { return std::make_shared<RestartScene>(ctx); });
}

}  // namespace tobbelkin
