/*
 * Builds the hub in willShow() on each visit, after a clean-up, and starts the tune, the snow and
 * the cats' listeners in didShow(). Taps on the piano and Learn items, and on a game in the
 * pop-up, end in navigate(), which refuses them while game.pause is set. The pop-ups draw into a
 * group made directly on the stage, and willHide() removes that group and cancels the scroll timer
 * by hand.
 */
#include "scenes/cat-menu/menu_scene.h"

#include <optional>

#include "common/context.h"
#include "common/outlined_title.h"
#include "common/rating_prompt.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/tweens.h"
#include "scenes/cat-menu/creatures.h"
#include "scenes/cat-menu/landscape.h"
#include "scenes/cat-menu/menu_item.h"
#include "scenes/cat-menu/menu_module.h"
#include "scenes/cat-menu/menu_music.h"
#include "scenes/cat-menu/popups.h"
#include "scenes/cat-menu/snow.h"

namespace tobbelkin {

namespace {

using cat_menu::Landscape;
using cat_menu::MenuModule;
using cat_menu::MenuPopups;
using engine::Ref;

class CatMenuScene : public engine::Scene {
 public:
  explicit CatMenuScene(Context& ctx) : ctx_(ctx), e_(ctx.engine), landscape_(ctx) {}

  void create() override {
    e_.backgroundColor = ctx_.palette.colorFondo;
    MenuMusic::of(ctx_).load();
  }

  void willShow() override {
    ctx_.common.restart();
    submenu_ = e_.display.newGroup(e_.stage());
    submenu_->holdsTouches = true;  // a finger on a pop-up never acts on the menu beneath
    submenu_->toFront();
    // MenuPopups keeps the group it is given, so each visit builds a new one around its new
    // submenu_. This must come before any tap, since the button handlers use popups_ without a
    // check.
    popups_.emplace(ctx_, *this, submenu_, [this](const std::string& s) { navigate(s); });
    cornerButtons();
    landscape_.buildRows();
    scrollTick_ = e_.timers.every(cat_menu::kScrollTickMs, 0,
                                  guard([this](const engine::TimerEvent&) { landscape_.tick(); }));
    mainItems();
    makeCats();
    // Where a cat walks under a corner button, the button takes the tap.
    corner_->toFront();
    landscape_.addBird();
    landscape_.addFlowers();
  }

  void didShow() override {
    auto& music = MenuMusic::of(ctx_);
    // Coming from the splash, the tune it started plays on without a break. From any other scene,
    // or with no playback held, the tune starts from its beginning.
    if (e_.scenes.previousName() != "cat-splash" || !music.menu_music) music.start();
    cat_menu::letItSnow(ctx_);
    listenToCats();
    mostrarRate(ctx_);
  }

  void willHide() override {
    // This timer is not in table_timers, so it is cancelled here by its id.
    e_.timers.cancel(scrollTick_);
    ctx_.common.restart();
    if (auto* layer = submenu_.get()) {
      layer->removeAll();
      layer->removeSelf();
    }
    // This also clears the playback handle, which didShow() tests on the next visit.
    MenuMusic::of(ctx_).stop();
  }

 private:
  void navigate(const std::string& target) {
    if (ctx_.game.pause) return;
    // A tap on a game clears game.pause and then comes here with gamesOpen still true: "purrbox"
    // passes, while a "piano" tap from the item beneath is dropped.
    if (MenuModule::of(ctx_).gamesOpen && target == "piano") return;
    ctx_.game.pause = false;
    e_.scenes.gotoScene(target);
  }

  void cornerButtons() {
    corner_ = e_.display.newGroup(*ctx_.interfaz_group);
    auto& layer = *corner_;
    auto exit = e_.display.newImage(layer, "assets/img/exit.png", ctx_.absolute_x1 - 50,
                                    ctx_.absolute_y1 - 50);
    exit->xScale = exit->yScale = 0.44;
    exit->addTapListener(guard([this](const engine::TapEvent&) { return popups_->openQuit(); }));

    auto button = e_.display.newImage(layer, "assets/img/button.png", exit->x - 70, exit->y);
    // The gear only lies over the button and has no handler of its own; the button beneath takes
    // the tap.
    auto gear = e_.display.newImage(layer, "assets/img/config.png", exit->x - 70, exit->y);
    button->xScale = button->yScale = gear->xScale = gear->yScale = 0.22;
    // One full turn every 18.6 seconds; it ends at the angle it began with, so the repeat shows no
    // jump.
    e_.tweens.to(*gear, TweenSpec().rotation(360).time(18600).endless().delta());
    button->addTapListener(
        guard([this](const engine::TapEvent&) { return popups_->openSettings(); }));

    // One line over the exit button, clear of the screen's edge.
    auto label = outlinedTitle(ctx_, layer, ctx_.L("Exit"), exit->x - 12, exit->y - 22, 30,
                               {.width = 96, .height = 40, .maxLines = 1},
                               {ctx_.palette.colorLetra, ctx_.palette.colorLetraBorde});
    if (auto* l = label.get()) l->rotation = -30;
  }

  void mainItems() {
    const double cx = ctx_.centerX(), y = ctx_.centerY() - 42;
    auto& layer = *ctx_.interfaz_group;
    auto piano =
        cat_menu::buildMenuItem(ctx_, cx, y, 180, 260, ctx_.L("Plinkaloo"), "piano_item", layer);
    piano.picture->addTapListener(guard([this](const engine::TapEvent&) {
      // The piano and Learn items open the same scene and differ only in game.modo, which is set
      // first so that it is in place when the scene changes.
      ctx_.game.modo = "pentagrama";
      navigate("piano");
      return false;
    }));
    auto learn =
        cat_menu::buildMenuItem(ctx_, cx - 236, y, 180, 260, ctx_.L("Learn"), "guided_item", layer);
    learn.picture->addTapListener(guard([this](const engine::TapEvent&) {
      ctx_.game.modo = "guiado";
      navigate("piano");
      return false;
    }));
    auto games =
        cat_menu::buildMenuItem(ctx_, cx + 236, y, 180, 260, ctx_.L("GAMES"), "play_item", layer);
    games.picture->addTapListener(
        guard([this](const engine::TapEvent&) { return popups_->openGames(); }));
  }

  void makeCats() {
    const auto& sets = MenuModule::of(ctx_).catSets;
    for (int i = 0; i < 4; ++i) {
      auto cat = ctx_.interfaz_group->insert(shellCat(ctx_, sets[i]));
      // The negative x scale mirrors the cat; the size stays 0.45 on both axes.
      cat->xScale = -0.45;
      cat->yScale = 0.45;
      // The four cats stand at -156, -42, 72 and 186 from the centre.
      cat->x = ctx_.centerX() - 156 + 114 * i;
      cat->y = ctx_.centerY() + 176;
      cat->setSequence("walk");
      cat->play();
      cats_[i] = cat;
    }
  }

  // Each handler holds a Ref and asks it for the sprite again when it runs, because the cat may be
  // gone by then.
  void listenToCats() {
    for (const auto& ref : cats_) {
      auto* cat = ref.get();
      if (!cat) continue;
      cat->addTapListener([ref](const engine::TapEvent&) {
        // Only a walking cat jumps, so taps during a jump do not restart it. They are still
        // consumed.
        if (auto* c = ref.get(); c && c->sequence() == "walk") {
          c->setSequence("jump2");
          c->play();
        }
        return true;
      });
      cat->addSpriteListener(guard([this, ref](const engine::SpriteEvent& ev) {
        // Events of other phases and of the walk are ignored; only the end of a jump leads back to
        // walking.
        if (ev.phase != engine::SpriteEvent::Phase::ended || ev.sequence != "jump2") return;
        // The cat rests 160 ms after landing. Its sequence is still "jump2" then, so a tap in that
        // time does nothing. Being in table_timers, the timer goes with the clean-up.
        ctx_.table_timers.push_back(e_.timers.after(160, [ref](const engine::TimerEvent&) {
          if (auto* c = ref.get()) {
            c->setSequence("walk");
            c->play();
          }
        }));
      }));
    }
  }

  Context& ctx_;
  engine::Engine& e_;
  Landscape landscape_;
  Ref<engine::Group> submenu_;
  Ref<engine::Group> corner_;  // the exit and settings buttons, above the cats
  std::optional<MenuPopups> popups_;
  engine::TimerId scrollTick_;
  std::array<Ref<engine::Sprite>, 4> cats_;
};

}  // namespace

void registerCatMenuScene(Context& ctx) {
  // The factory keeps a reference to ctx, so ctx must outlive the scene registry.
  ctx.engine.scenes.registerScene("cat-menu",
                                  [&ctx] { return std::make_shared<CatMenuScene>(ctx); });
}

}  // namespace tobbelkin
