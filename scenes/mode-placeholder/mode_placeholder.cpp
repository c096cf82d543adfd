/*
 * Registers, under a given name, a scene that shows that name as its title and sets up the shared
 * interface once it is on screen.
 */
#include "scenes/mode-placeholder/mode_placeholder.h"

#include "common/context.h"
#include "common/outlined_title.h"

namespace tobbelkin {

namespace {

class ModePlaceholder : public engine::Scene {
 public:
  ModePlaceholder(Context& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}

  void create() override {
    outlinedTitle(ctx_, *ctx_.items_group, name_, ctx_.centerX(), ctx_.centerY(), 60, 600,
                  {ctx_.palette.colorLetraTitulo, ctx_.palette.colorLetraTituloBorde});
  }
  void willShow() override { ctx_.common.setClickListening(false); }
  void didShow() override { ctx_.common.interfaz2(); }
  // Turns click listening back on, which willShow switched off, and silences whatever still plays.
  void willHide() override {
    ctx_.common.restart();
    ctx_.common.setClickListening(true);
    ctx_.engine.services.audio.stopAll();
  }

 private:
  Context& ctx_;
  std::string name_;
};

}  // namespace

void registerModePlaceholder(Context& ctx, const std::string& name) {
  // The name is captured by value because the factory may run after the caller's string is gone;
  // ctx must outlive the registration.
  ctx.engine.scenes.registerScene(
      name, [&ctx, name] { return std::make_shared<ModePlaceholder>(ctx, name); });
}

}  // namespace tobbelkin
