/*
 * Paints a still night scene and holds the child in it. The picture goes into the items group when
 * the scene is created; before it shows, a sheet that swallows touches is laid in the interface
 * group with the grown-ups' button on top. The lullaby starts once the scene is showing. Leaving
 * undoes what entering changed: click listening, switched off on the way in, is switched on again,
 * and all sound stops.
 */
#include "scenes/rest/rest_scene.h"

#include "assets/sprites/animations.h"
#include "common/context.h"
#include "common/outlined_title.h"
#include "common/parent_area.h"
#include "common/play_timer.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/scene.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "engine/core/tweens.h"

namespace tobbelkin {

namespace {

const engine::Color kNight = engine::Color::rgb(28, 32, 78);

class RestScene : public engine::Scene {
 public:
  explicit RestScene(Context& ctx) : ctx_(ctx), e_(ctx.engine) {}

  void create() override {
    e_.backgroundColor = kNight;
    auto& items = *ctx_.items_group;
    // Later objects are drawn over earlier ones, so the cats must follow the cushion they lie on,
    // and the cushion's floor follows the sky.
    sky(items);
    cushion(items);
    sleepingCats(items);
    auto title = outlinedTitle(ctx_, items, ctx_.L("TIME_TO_REST"), ctx_.centerX() - 70,
                               ctx_.centerY() - 150, 60, {.width = 440, .height = 90, .maxLines = 2},
                               {ctx_.palette.colorLetra, engine::Color::rgb(70, 40, 35), 3});
    (void)title;
  }

  void willShow() override {
    ctx_.common.setClickListening(false);
    // Every touch stops here, but for the grown-ups' button above it.
    auto& layer = *ctx_.interfaz_group;
    // Measures 1440 by 960 about the centre, twice the content each way, so that touches on screen
    // areas beyond the content's edges are caught too.
    auto blocker = e_.display.newRect(layer, ctx_.centerX(), ctx_.centerY(), 2 * 720, 2 * 480);
    blocker->setFillColor(kNight);
    blocker->alpha = 0.01;
    blocker->addTapListener([](const engine::TapEvent&) { return true; });
    blocker->addTouchListener([](const engine::TouchEvent&) { return true; });
    // Has to come after the blocker in the same group: inserted before it, the button would lie
    // underneath and get no taps.
    grownUpsButton(layer);
  }

  void didShow() override {
    // Once, and only for a child whose music is on.
    const auto& data = ctx_.game.data;
    // Only a stored false silences the lullaby; a record without the key still gets it.
    if (data.is_object() && data.contains("music") && data["music"] == false) return;
    auto lullaby = e_.services.audio.loadSound(kLullaby);
    ctx_.sonidos["lullaby"] = lullaby;
    e_.services.audio.play(lullaby);
  }

  void willHide() override {
    ctx_.common.restart();
    ctx_.common.setClickListening(true);
    e_.services.audio.stopAll();
  }

 private:
  void sky(engine::Group& items) {
    auto& d = e_.display;
    const double cx = ctx_.centerX(), cy = ctx_.centerY();
    // A crescent: the moon, and the night over part of it.
    auto moon = d.newCircle(items, cx + 220, cy - 150, 52);
    moon->setFillColor(engine::Color::rgb(255, 238, 170));
    // This disc, 24 right of the moon and 16 higher, hides all but a crescent at the lower left.
    // It must have the background's colour, or it would show as a disc of its own.
    auto shadow = d.newCircle(items, cx + 244, cy - 166, 46);
    shadow->setFillColor(kNight);
    const struct {
      double x, y, scale;
    } stars[] = {{-300, -190, 0.16}, {-210, -90, 0.1},  {-60, -200, 0.12}, {40, -110, 0.09},
                 {120, -205, 0.14},  {300, -60, 0.11},  {-330, -20, 0.09}, {330, -200, 0.1},
                 {-140, -30, 0.08},  {170, -40, 0.08}};
    int i = 0;
    for (const auto& s : stars) {
      auto star = d.newImage(items, "assets/img/star2.png", cx + s.x, cy + s.y);
      star->xScale = star->yScale = s.scale;
      // Four different periods and staggered starts keep the stars from pulsing in step: star 5
      // takes 1800 + 370 = 2170 ms and begins after 1200 ms.
      e_.tweens.to(*star, TweenSpec()
                              .alpha(0.35)
                              .time(1800 + 370 * (i % 4))
                              .delay(240 * i)
                              .endless()
                              .easing(engine::Easing::continuousLoop));
      ++i;
    }
  }

  void cushion(engine::Group& items) {
    auto& d = e_.display;
    const double cx = ctx_.centerX(), cy = ctx_.centerY();
    auto floor = d.newRect(items, cx, cy + 215, 2 * 720, 150);
    floor->setFillColor(engine::Color::rgb(60, 44, 96));
    auto pillow = d.newRoundedRect(items, cx, cy + 128, 470, 96, 46);
    pillow->setFillColor(engine::Color::rgb(196, 112, 150));
    pillow->setStroke(engine::Color::rgb(70, 40, 35), 5);
    auto band = d.newRoundedRect(items, cx, cy + 148, 420, 26, 13);
    band->setFillColor(engine::Color::rgb(172, 92, 130));
  }

  void sleepingCats(engine::Group& items) {
    const double cx = ctx_.centerX(), cy = ctx_.centerY();
    const struct {
      int set;
      double dx, scale;
      bool mirrored;
    } cats[] = {{1, -150, 0.5, false}, {4, 0, 0.56, true}, {6, 150, 0.5, false}};
    for (const auto& c : cats) {
      auto cat = items.insert(sprites::crearGato(ctx_.sprite_library, c.set));
      cat->x = cx + c.dx;
      cat->y = cy + 92;
      // A negative x scale flips the cat left to right and leaves its size alone.
      cat->xScale = c.mirrored ? -c.scale : c.scale;
      cat->yScale = c.scale;
      cat->setSequence("sleep");
      cat->play();
    }
  }

  void grownUpsButton(engine::Group& layer) {
    auto& d = e_.display;
    // The centre of a 160 by 42 button: 90 - 80 leaves 10 units at the side, 32 - 21 leaves 11
    // below.
    const double x = ctx_.absolute_x1 - 90, y = ctx_.absolute_y1 - 32;
    auto button = d.newRoundedRect(layer, x, y, 160, 42, 14);
    button->setFillColor(engine::Color::rgb(90, 90, 130));
    button->setStroke({1, 1, 1, 1}, 2);
    plainLabel(ctx_, layer, ctx_.L("GROWN_UPS"), x, y + 2, 26,
               {.width = 148, .height = 36, .maxLines = 1});
    button->addTapListener([this](const engine::TapEvent&) {
      openParentAreaThroughGate(ctx_, {});
      return true;
    });
  }

  Context& ctx_;
  engine::Engine& e_;
};

}  // namespace

void registerRestScene(Context& ctx) {
  // The factory holds ctx by reference, so the Context must outlive the registration.
  ctx.engine.scenes.registerScene(kRestScene, [&ctx] { return std::make_shared<RestScene>(ctx); });
}

}  // namespace tobbelkin
