#include "scenes/cat-menu/popups.h"

#include <algorithm>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/parent_area.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/text.h"
#include "engine/core/tweens.h"
#include "scenes/cat-menu/menu_item.h"
#include "scenes/cat-menu/menu_module.h"
#include "scenes/cat-menu/menu_music.h"

namespace tobbelkin::cat_menu {

namespace {

constexpr const char* kCloseIcon = "assets/img/cerrar.png";

engine::Ref<engine::Image> scaledImage(Context& ctx, engine::Group& layer, const std::string& path,
                                       double x, double y, double scale) {
  auto image = ctx.engine.display.newImage(layer, path, x, y);
  image->xScale = image->yScale = scale;
  return image;
}

void title(Context& ctx, engine::Group& layer, const std::string& text, double x, double y,
           double size, const TextBox& box) {
  outlinedTitle(ctx, layer, text, x, y, size, box,
                {ctx.palette.colorLetraTitulo, ctx.palette.colorLetraTituloBorde});
}

}  // namespace

MenuPopups::MenuPopups(Context& ctx, engine::Scene& scene, engine::Ref<engine::Group> submenu,
                       Navigate navigate)
    : ctx_(ctx), scene_(scene), submenu_(std::move(submenu)), navigate_(std::move(navigate)) {}

bool MenuPopups::dibujarRecuadro(const std::string& mode) {
  ctx_.common.printdebug("dibujarRecuadro: " + mode);
  auto* layer = submenu_.get();
  if (!layer) return true;
  if (mode == "borrar") {
    while (layer->numChildren() > 0) layer->child(layer->numChildren() - 1)->removeSelf();
    languagesOpen_ = false;
    return true;
  }
  const bool salas = mode == "salas";
  const double h = salas ? 340 : 270;
  const double cx = ctx_.centerX(), cy = ctx_.centerY();
  // The games pop-up is wider than a 4:3 or 3:2 screen: there it narrows, so that its
  // frame and its close icon (11 in from the corner) lie whole on the screen.
  const double iconHalf = ctx_.engine.display.metrics().imageSize(kCloseIcon).width * 0.2 / 2;
  const double w = std::min(salas ? 722.0 : 600.0, 2 * (ctx_.absolute_x1 - cx - 1 - iconHalf + 11));
  ctx_.common.dimmer(*layer);
  ctx_.common.texturedPanel(*layer, cx, cy, w, h, ctx_.palette.colorBorde);
  closeIcon_ = scaledImage(ctx_, *layer, kCloseIcon, cx + w / 2 - 11, cy - h / 2 + 11, 0.2);
  return true;
}

engine::Image& MenuPopups::closeWith(std::function<void()> onClose) {
  closeIcon_->addTapListener([onClose = std::move(onClose)](const engine::TapEvent&) {
    onClose();
    return false;
  });
  return *closeIcon_;
}

void MenuPopups::unlockLater(int ms) {
  ctx_.engine.timers.after(
      ms, scene_.guard([this](const engine::TimerEvent&) { ctx_.game.pause = false; }));
}

bool MenuPopups::openGames() {
  auto& module = MenuModule::of(ctx_);
  if (ctx_.game.pause || module.gamesOpen) return true;
  ctx_.game.pause = true;
  module.gamesOpen = true;
  dibujarRecuadro("salas");
  auto& ctx = ctx_;
  closeWith(scene_.guard([this, &ctx] {
    dibujarRecuadro("borrar");
    ctx.engine.timers.after(100, [&ctx](const engine::TimerEvent&) {
      ctx.game.pause = false;
      MenuModule::of(ctx).gamesOpen = false;
    });
  }));
  const struct {
    double dx;
    const char* label;
    const char* picture;
    const char* scene;
  } games[] = {{-214, "Kitty Room", "salon_item", "purrbox"},
               {10, "MAGIC TOWN", "magic_item", "magic"},
               {234, "GALAXY", "galaxy_item", "galaxy"}};
  for (const auto& g : games) {
    auto item = buildMenuItem(ctx_, ctx_.centerX() + g.dx, ctx_.centerY() + 20, 144, 208,
                              ctx_.L(g.label), g.picture, *submenu_);
    item.picture->addTapListener(
        scene_.guard([this, &ctx, scene = std::string(g.scene)](const engine::TapEvent&) {
          dibujarRecuadro("borrar");
          ctx.game.pause = false;
          // Not registered: the flag must clear even once the menu has been left.
          ctx.engine.timers.after(
              100, [&ctx](const engine::TimerEvent&) { MenuModule::of(ctx).gamesOpen = false; });
          navigate_(scene);
          return false;
        }));
  }
  return true;
}

bool MenuPopups::openQuit() {
  if (ctx_.game.pause) return false;
  ctx_.game.pause = true;
  dibujarRecuadro("salir");
  auto& layer = *submenu_;
  const double cx = ctx_.centerX(), iconY = closeIcon_->y;
  // Between the panel's top and the buttons (0.4 of 256 units tall).
  title(ctx_, layer, ctx_.L("ExitConfirm"), cx, iconY + 120, 60, {.width = 360, .height = 130});
  auto ok = scaledImage(ctx_, layer, "assets/img/ok.png", cx - 140, iconY + 240, 0.4);
  auto cancel = scaledImage(ctx_, layer, kCloseIcon, cx + 140, iconY + 240, 0.4);
  closeIcon_->removeSelf();
  auto& ctx = ctx_;
  ok->addTapListener([&ctx](const engine::TapEvent&) {
    leaveApp(ctx);  // with the child kept in the app, through the gate
    return false;
  });
  cancel->addTapListener(scene_.guard([this](const engine::TapEvent&) {
    dibujarRecuadro("borrar");
    ctx_.game.pause = false;
    return false;
  }));
  return false;
}

bool MenuPopups::openSettings() {
  if (ctx_.game.pause) return true;
  ctx_.game.pause = true;
  dibujarRecuadro("config");
  ctx_.common.printdebug("mostrando config");
  auto& layer = *submenu_;
  const double cx = ctx_.centerX(), titleY = closeIcon_->y + 80;
  // Each title keeps to its half of the panel, above the flag and the switch.
  const TextBox titleBox{.width = 270, .height = 76, .maxLines = 2};
  title(ctx_, layer, ctx_.L("LANGUAGE"), cx - 160, titleY, 54, titleBox);
  title(ctx_, layer, ctx_.L("MUSIC"), cx + 160, titleY, 54, titleBox);

  const double switchY = titleY + 86;
  auto onFace = scaledImage(ctx_, layer, "assets/img/button3.png", cx + 160, switchY, 0.38);
  offFace_ = scaledImage(ctx_, layer, "assets/img/button4.png", cx + 160, switchY, 0.38);
  const bool on = MenuMusic::of(ctx_).musicOn();
  // The switch's label is the same in every language, one line on the switch's face; it
  // is fitted again to the face whenever it changes.
  switchLabel_ = plainLabel(ctx_, layer, on ? "ON" : "OFF", cx + 160, switchY + 6, 54,
                            {.width = 70, .height = 44, .maxLines = 1});
  offFace_->isVisible = !on;
  // The off face has no handler: a tap on it reaches the on face beneath.
  // The language pop-up's panel lets taps through: the settings beneath act only while it
  // is closed, so a tap between two flags neither switches the music nor opens a second one.
  onFace->addTapListener(scene_.guard([this](const engine::TapEvent&) {
    if (!languagesOpen_) toggleMusic();
    return true;
  }));

  auto flag = scaledImage(ctx_, layer, "assets/img/flags/" + ctx_.i18n.language + "_btn.png",
                          cx - 160, switchY, 0.38);
  flag->addTapListener(scene_.guard([this](const engine::TapEvent&) {
    if (languagesOpen_) return true;
    ctx_.game.pause = false;
    openLanguages();
    return true;
  }));
  grownUpsButton(switchY + 58);
  closeWith(scene_.guard([this] {
    dibujarRecuadro("borrar");
    unlockLater(100);
  }));
  return true;
}

// Small and at the panel's foot, under the two settings a child may change: it leads to
// the parent area through the gate. The settings close as it is tapped; the lock holds
// until the gate or the area closes.
void MenuPopups::grownUpsButton(double y) {
  auto& layer = *submenu_;
  const double x = ctx_.centerX();
  auto button = ctx_.engine.display.newRoundedRect(layer, x, y, 180, 40, 14);
  button->setFillColor(engine::Color::rgb(102, 102, 102));
  button->setStroke({1, 1, 1, 1}, 2);
  plainLabel(ctx_, layer, ctx_.L("GROWN_UPS"), x, y + 2, 26,
             {.width = 168, .height = 36, .maxLines = 1});
  button->addTapListener(scene_.guard([this](const engine::TapEvent&) {
    if (languagesOpen_) return true;
    dibujarRecuadro("borrar");
    ParentAreaHooks hooks;
    hooks.music = [this](bool on) {
      if (on) {
        MenuMusic::of(ctx_).resume();
      } else {
        MenuMusic::of(ctx_).pause();
      }
    };
    hooks.closed = scene_.guard([this] { unlockLater(100); });
    openParentAreaThroughGate(ctx_, std::move(hooks));
    return true;
  }));
}

void MenuPopups::toggleMusic() {
  auto& music = MenuMusic::of(ctx_);
  const bool turnOn = !music.musicOn();
  ctx_.game.data["music"] = turnOn;
  if (auto* label = switchLabel_.get()) label->setText(turnOn ? "ON" : "OFF");
  if (auto* off = offFace_.get()) off->isVisible = !turnOn;
  if (turnOn) {
    music.resume();
  } else {
    music.pause();
  }
  ctx_.common.saveData();
}

bool MenuPopups::openLanguages() {
  if (ctx_.game.pause) return true;
  ctx_.game.pause = true;
  dibujarRecuadro("idioma");
  languagesOpen_ = true;
  chosenFlag_.clear();
  ctx_.common.printdebug("mostrando menu idioma");
  const double cx = ctx_.centerX(), cy = ctx_.centerY();
  int i = 0;
  for (const char* code : kLanguageCodes) {
    const double x = cx - 199 + 100 * (i % 5), y = i < 5 ? cy - 52 : cy + 48;
    auto flag = scaledImage(ctx_, *submenu_, std::string("assets/img/flags/") + code + "_btn.png",
                            x, y, kFlagScale);
    // A stray tap only picks a flag out; the language changes on a second tap on it.
    flag->addTapListener(
        scene_.guard([this, code = std::string(code), flag](const engine::TapEvent&) {
          if (chosenFlag_ == code) {
            changeLanguage(code);
          } else {
            chooseFlag(code, flag);
          }
          return true;
        }));
    ++i;
  }
  closeWith(scene_.guard([this] {
    dibujarRecuadro("borrar");
    unlockLater(100);
  }));
  return true;
}

// The chosen flag stands out (larger, breathing) so a child or a parent sees that one
// more tap on it is asked for; the flag chosen before goes back to its place.
void MenuPopups::chooseFlag(const std::string& code, engine::Ref<engine::Image> flag) {
  auto& tweens = ctx_.engine.tweens;
  if (auto* before = chosenFlagImage_.get()) {
    tweens.cancel(*before);
    before->xScale = before->yScale = kFlagScale;
  }
  chosenFlag_ = code;
  chosenFlagImage_ = flag;
  if (auto* image = flag.get()) {
    tweens.to(*image, TweenSpec().scale(kChosenFlagScale).time(220).easing(engine::Easing::outBack));
    tweens.to(*image, TweenSpec().scale(0.03).time(900).delay(220).endless().delta().easing(
                          engine::Easing::continuousLoop));
  }
  ctx_.common.printdebug("idioma elegido: " + code);
}

void MenuPopups::changeLanguage(const std::string& code) {
  ctx_.common.printdebug("cambiando idioma a: " + code);
  ctx_.game.data["lang"] = code;
  ctx_.common.saveData();
  ctx_.common.cargarIdioma();
  // The lock stays set until the rebuilt menu's clean-up clears it.
  ctx_.engine.scenes.gotoScene("restart");
}

}  // namespace tobbelkin::cat_menu
