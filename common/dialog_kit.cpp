// The dialog kit of `common`: alert, loading cover, tap sparkle, exit dialog, back key,
// exit button, screenshot key, and the textured panel and dimmer they are drawn with.
#include "assets/sprites/animations.h"
#include "common/common_lib.h"
#include "common/context.h"
#include "common/outlined_title.h"
#include "common/parent_area.h"
#include "common/parental_gate.h"
#include "common/play_timer.h"

namespace tobbelkin {
namespace {

constexpr const char* kCloseIcon = "assets/img/cerrar.png";
constexpr const char* kOkButton = "assets/img/ok.png";
constexpr const char* kExitButton = "assets/img/exit.png";
constexpr engine::Point kParked{-3000, -3000};

void removeChildrenLastFirst(engine::Ref<engine::Group>& layer) {
  if (engine::Group* group = layer.get()) group->removeAll();
}

// A rectangle twice the content area, centred on it, that passes every tap on.
engine::Ref<engine::Rect> screenCover(engine::Engine& engine, engine::Group& parent,
                                      engine::Color colour) {
  const double w = engine.contentWidth(), h = engine.contentHeight();
  auto rect = engine.display.newRect(parent, w / 2, h / 2, 2 * w, 2 * h);
  rect->setFillColor(colour);
  rect->addTapListener(&Common::blockListener);
  return rect;
}

void fadeOutLater(engine::Engine& engine, engine::DisplayObject& object) {
  engine::TweenParams fade;
  fade.alpha = 0.0;
  fade.time = 1400;
  fade.delay = 2200;
  engine.tweens.to(object, fade);
}

}  // namespace

// --- loading the library ---

void Common::createOverlays() {
  engine::Engine& engine = ctx_.engine;
  loadingCover_ = engine.display.newGroup(engine.stage());
  if (auto sprite = sprites::click_sprite_anim::crearClick(ctx_.sprite_library)) {
    sprite->xScale = sprite->yScale = 0.46;
    sprite->x = kParked.x;
    sprite->y = kParked.y;
    sparkle_ = engine.stage().insert(std::move(sprite));
  }
  exitDialog_ = engine.display.newGroup(engine.stage());
  exitDialog_->holdsTouches = true;  // a finger on the dialog never acts on the scene beneath
}

void Common::registerKeys() {
  engine::Input& input = ctx_.engine.input;
  input.addKeyListener([this](const engine::KeyEvent& event) { return buttons(event); });
  // The window's close button ends the app, unless a grown-up keeps the child in it: then
  // it asks the gate first (see leaveApp).
  input.addCloseListener([this] {
    if (!parentSettings(ctx_).keepInApp) return false;
    leaveApp(ctx_);
    return true;
  });
  if (ctx_.game.debug) {
    input.addKeyListener([this](const engine::KeyEvent& event) { return screenshotKey(event); });
  }
}

// --- shared shapes ---

engine::Ref<engine::RoundedRect> Common::texturedPanel(engine::Group& parent, double x, double y,
                                                       double width, double height,
                                                       engine::Color frame) {
  auto panel = ctx_.engine.display.newRoundedRect(parent, x, y, width, height, 12);
  // Tiled in 64-unit squares whatever the panel's size.
  panel->setFill(engine::Paint::tiled(ctx_.palette.paint, 64 / width, 64 / height));
  panel->setStroke(frame, 6);
  return panel;
}

engine::Ref<engine::Rect> Common::dimmer(engine::Group& parent) {
  auto rect = screenCover(ctx_.engine, parent, engine::Color::rgb(128, 128, 128));
  rect->alpha = 0.6;
  rect->toFront();
  return rect;
}

// --- titles ---

stroked_text::StrokedText Common::titleText(engine::Group& parent, const std::string& text,
                                            double y, double nominalSize, double strokeWidth,
                                            double boxHeight) {
  const Palette& palette = ctx_.palette;
  return outlinedTitle(ctx_, parent, text, ctx_.centerX(), y, nominalSize, {360, boxHeight},
                       {palette.colorLetraTitulo, palette.colorLetraTituloBorde, strokeWidth});
}

// --- alert ---

void Common::alerta(const std::string& keyOrText) {
  engine::Engine& engine = ctx_.engine;
  engine::Group& layer = *ctx_.interfaz_group;
  const Palette& palette = ctx_.palette;
  auto panel = texturedPanel(layer, ctx_.centerX(), ctx_.centerY() - 80, ctx_.absolute_x1 * 0.8,
                             ctx_.absolute_y1 * 0.22, palette.colorBorde);
  // The text sits 10 below the panel's centre: its box keeps 10 clear of the frame below.
  const double boxHeight = panel->height() - 2 * (10 + 10);
  auto text = titleText(layer, ctx_.L(keyOrText), panel->y + 10, 50, 2, boxHeight);
  fadeOutLater(engine, *panel);
  fadeOutLater(engine, *text.raw);
  // Not registered: the clean-up removes the alert with its layer anyway.
  engine::Ref<engine::DisplayObject> panelRef = panel, container = text.raw;
  engine.timers.after(3800, [panelRef, container](const engine::TimerEvent&) {
    if (auto* p = panelRef.get()) p->removeSelf();
    if (auto* c = container.get()) c->removeSelf();
  });
}

// --- loading cover ---

void Common::cargando(bool show) {
  if (!show) {
    removeChildrenLastFirst(loadingCover_);
    return;
  }
  printdebug("Cargando ...");
  engine::Engine& engine = ctx_.engine;
  engine::Group& cover = *loadingCover_;
  screenCover(engine, cover, engine::Color{0, 0, 0, 1});
  engine::Point spinner{ctx_.centerX(), ctx_.centerY() - 10};
  if (auto sprite = sprites::click_sprite_anim::crearClick(ctx_.sprite_library)) {
    sprite->x = spinner.x;
    sprite->y = spinner.y;
    auto ref = cover.insert(std::move(sprite));
    ref->setSequence("loop");
    ref->play();
  }
  plainLabel(ctx_, cover, ctx_.L("Loading") + " ..", spinner.x, spinner.y + 140, 52,
             {.width = 600, .maxLines = 1});
  cover.toFront();
}

// --- tap sparkle ---

void Common::animacionClick(const engine::TapEvent& tap) {
  printdebug("Click animacion en escena: " + ctx_.engine.scenes.currentName());
  engine::Sprite* sparkle = sparkle_.get();
  if (!sparkle) return;
  sparkle->x = tap.x;
  sparkle->y = tap.y;
  sparkle->toFront();
  // One listener at a time: a tap during a running sparkle restarts it.
  if (sparkleEndListener_) sparkle->removeSpriteListener(sparkleEndListener_);
  sparkleEndListener_ = sparkle->addSpriteListener([this](const engine::SpriteEvent& event) {
    if (event.phase != engine::SpriteEvent::Phase::ended) return;
    if (engine::Sprite* s = sparkle_.get()) {
      s->x = kParked.x;
      s->y = kParked.y;
      s->removeSpriteListener(sparkleEndListener_);
    }
    sparkleEndListener_ = {};
  });
  sparkle->setSequence("normal");
  sparkle->play();
}

void Common::setClickListening(bool listening) {
  engine::Input& input = ctx_.engine.input;
  if (listening && !clickListener_) {
    clickListener_ = input.addTapListener([this](const engine::TapEvent& tap) {
      animacionClick(tap);
      return false;
    });
  } else if (!listening && clickListener_) {
    input.removeListener(clickListener_);
    clickListener_ = {};
  }
}

// --- exit dialog ---

bool Common::dibujarRecuadro(const std::string& mode) {
  engine::Group& layer = *exitDialog_;
  if (mode == "borrar") {
    removeChildrenLastFirst(exitDialog_);
    return true;
  }
  dimmer(layer);
  const double width = 600, height = 270;
  const double y = ctx_.centerY() - (mode == "salir" ? 20 : 0);
  texturedPanel(layer, ctx_.centerX(), y, width, height, ctx_.palette.colorBorde);
  cornerIcon_ = ctx_.engine.display.newImage(layer, kCloseIcon, ctx_.centerX() + width / 2 + 2,
                                             y - height / 2 - 2);
  cornerIcon_->xScale = cornerIcon_->yScale = 0.2;
  return true;
}

engine::Ref<engine::Image> Common::dialogButton(const char* image, double x, double y) {
  auto button = ctx_.engine.display.newImage(*exitDialog_, image, x, y);
  button->xScale = button->yScale = 0.4;
  return button;
}

bool Common::saliendo() {
  if (ctx_.game.pause) return true;
  if (exitThroughGate_) {
    openParentalGate(ctx_, [this](GateOutcome outcome) {
      if (outcome == GateOutcome::passed) ctx_.engine.scenes.gotoScene("cat-menu");
    });
    return false;
  }
  printdebug("saliendo");
  dibujarRecuadro("salir");
  ctx_.game.pause = true;
  const double iconY = cornerIcon_->y;
  // Between the panel's top and the buttons (0.4 of 256 units tall).
  titleText(*exitDialog_, ctx_.L("ExitMenu"), iconY + 100, 60, 3, 150);
  auto ok = dialogButton(kOkButton, ctx_.centerX() - 140, iconY + 244);
  auto cancel = dialogButton(kCloseIcon, ctx_.centerX() + 140, iconY + 244);
  exitDialog_->toFront();
  cornerIcon_->removeSelf();

  ok->addTapListener([this](const engine::TapEvent&) {
    dibujarRecuadro("borrar");
    ctx_.engine.scenes.gotoScene("cat-menu");
    ctx_.game.pause = false;
    return true;
  });
  cancel->addTapListener([this](const engine::TapEvent&) {
    dibujarRecuadro("borrar");
    ctx_.game.pause = false;
    return true;
  });
  return false;
}

// --- keys and the exit button ---

bool Common::buttons(const engine::KeyEvent& event) {
  const bool backKey = event.keyName == "back" || event.keyName == "m";
  if (!event.down || !backKey) return false;
  // Back at the gate steps back from it, wherever it is open.
  if (parentalGateOpen(ctx_)) {
    closeParentalGate(ctx_);
    return true;
  }
  // In the menu and at rest the back key is the platform's (on a phone it leaves the
  // app), unless a grown-up keeps the child in: then the app takes it and does nothing.
  const std::string& scene = ctx_.engine.scenes.currentName();
  if (scene == "cat-menu" || scene == kRestScene) return parentSettings(ctx_).keepInApp;
  saliendo();
  return true;
}

engine::Ref<engine::Image> Common::interfaz2() {
  auto button = ctx_.engine.display.newImage(*ctx_.interfaz_group, kExitButton,
                                             ctx_.absolute_x0 + 45, ctx_.absolute_y0 + 25);
  button->xScale = button->yScale = 0.3;
  button->addTapListener([this](const engine::TapEvent&) {
    saliendo();
    return true;
  });
  return button;
}

bool Common::screenshotKey(const engine::KeyEvent& event) {
  if (event.down || event.keyName != "k") return false;
  engine::Engine& engine = ctx_.engine;
  // The device captures the whole window, letterbox included, into the documents folder.
  const std::string name = "screenshot" + std::to_string(engine.random.random(1, 9999)) + ".jpg";
  engine.services.device.screenshot(name);
  engine.services.device.screenshot("tmp.png");
  engine.log.info("screenshot saved!");
  return true;
}

}  // namespace tobbelkin
