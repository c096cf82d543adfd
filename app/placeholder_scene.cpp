/*
 * Puts a scene on screen that consists of nothing but its own registered name, drawn as stroked
 * text at the centre in the title colours, and runs the common restart when the scene is about to
 * hide.
 */
#include "app/placeholder_scene.h"

#include "common/context.h"
#include "common/stroked_text.h"

namespace tobbelkin {
namespace {

class PlaceholderScene : public engine::Scene {
 public:
  PlaceholderScene(Context& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}

  void create() override {
    stroked_text::Options title;
    title.text = name_;
    title.x = ctx_.centerX();
    title.y = ctx_.centerY();
    title.width = 600;
    title.font = ctx_.font_file;
    title.fontSize = 60.0 + ctx_.font_size_offset;
    title.color = ctx_.palette.colorLetraTitulo;
    title.strokeColor = ctx_.palette.colorLetraTituloBorde;
    title.parent = ctx_.items_group.get();
    stroked_text::newText(ctx_.engine, title);
  }
  void willHide() override { ctx_.common.restart(); }

 private:
  Context& ctx_;
  std::string name_;
};

}  // namespace

void registerPlaceholderScene(Context& ctx, const std::string& name) {
  // The factory may run long after this call, so it keeps its own copy of the name. It holds the
  // context by reference, so the context has to outlive the registration.
  ctx.engine.scenes.registerScene(
      name, [&ctx, name] { return std::make_shared<PlaceholderScene>(ctx, name); });
}

}  // namespace tobbelkin
