/*
 * Plays a timed opening scene and then moves on to the menu. create() places the bird, cloud,
 * title, cat and butterfly, and didShow() lays out the timeline through at(), whose timers the
 * clean-up cancels. The cat falls asleep, dream() raises bubbles from it, and the dream's picture
 * grows out to the middle of the screen over a cover that hides the rest. The steps look their
 * sprites up again through Refs and skip those that are gone.
 */
#include "scenes/cat-splash/splash_scene.h"

#include "common/context.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/image.h"
#include "engine/core/scene.h"
#include "engine/core/shapes.h"
#include "engine/core/sprite.h"
#include "engine/core/tweens.h"
#include "scenes/cat-menu/creatures.h"
#include "scenes/cat-menu/menu_music.h"

namespace tobbelkin {

namespace {

using engine::Easing;
using engine::Ref;

class CatSplashScene : public engine::Scene {
 public:
  explicit CatSplashScene(Context& ctx) : ctx_(ctx), e_(ctx.engine) {}

  void create() override {
    e_.backgroundColor = engine::Color::rgb(205, 150, 217);
    auto& items = *ctx_.items_group;
    const double cx = ctx_.centerX(), cy = ctx_.centerY();

    bird_ = items.insert(shellBird(ctx_));
    place(*bird_, cx + 340, cy + 60, 0.4);
    bird_->setSequence("normal");
    bird_->play();
    bird_->toBack();

    cloud_ = e_.display.newImage(items, "assets/img/nube.png", cx + 40, cy + 30);
    cloud_->xScale = cloud_->yScale = 0.45;
    // Sent back after the bird, the cloud lies behind it; the title, added later, lies over both.
    cloud_->toBack();

    auto title = e_.display.newImage(items, "assets/img/piano/splash-cat.png", cx + 30, cy - 30);
    title->xScale = title->yScale = 0.714;

    cat_ = items.insert(shellCat(ctx_, 3));
    place(*cat_, title->x + 10, cy + 124, 0.7);
    // Set but not played: the cat waits in this sequence until fallAsleep() plays it.
    cat_->setSequence("sleep-transition2");

    butterfly_ = items.insert(shellButterfly(ctx_));
    place(*butterfly_, cat_->x - 170, cat_->y + 58, 0.3);
    butterfly_->setSequence("idle");

    MenuMusic::of(ctx_).load();
  }

  void willShow() override {
    if (auto* b = butterfly_.get()) {
      b->rotation = -30;
      b->setSequence("idle");
      b->play();
    }
  }

  void didShow() override {
    // This must come before start(), or it would silence the tune just begun.
    e_.services.audio.stopAll();
    MenuMusic::of(ctx_).start();
    if (auto* c = cloud_.get()) e_.tweens.to(*c, TweenSpec().x(300).time(52000).delta());

    // The butterfly's flight is two tweens on separate axes: it rises from 1500 ms on and drifts
    // right from 1700 ms on, which together bend its path.
    at(1500, [this] {
      auto* b = butterfly_.get();
      if (!b) return;
      b->setSequence("vuelo");
      b->play();
      e_.tweens.to(*b, TweenSpec().y(-190).time(7100).easing(Easing::inOutBounce).delta());
    });
    at(1600, [this] { fallAsleep(); });
    at(1700, [this] {
      if (auto* b = butterfly_.get()) {
        e_.tweens.to(*b, TweenSpec().x(760).time(12600).easing(Easing::inOutSine).delta());
      }
    });
    at(2000, [this] {
      if (auto* b = bird_.get()) e_.tweens.to(*b, TweenSpec().x(-1000).time(5200).delta());
    });
    at(kDreamStartMs, [this] { dream(); });
    at(kSplashMs, [this] { e_.scenes.gotoScene("cat-menu"); });
  }

  // The clean-up ends the timeline but the tune is not stopped here, so that it carries on into
  // the menu.
  void willHide() override { ctx_.common.restart(); }

 private:
  static void place(engine::DisplayObject& o, double x, double y, double scale) {
    o.x = x;
    o.y = y;
    o.xScale = o.yScale = scale;
  }

  // A timer of the splash's timeline: registered, so the clean-up cancels it.
  void at(int ms, std::function<void()> fn) {
    // The guard ties the callback to this scene, and the entry in table_timers lets restart()
    // cancel it, so a step does not run after the splash is left.
    ctx_.table_timers.push_back(
        e_.timers.after(ms, guard([fn = std::move(fn)](const engine::TimerEvent&) { fn(); })));
  }

  void fallAsleep() {
    auto* cat = cat_.get();
    if (!cat) return;
    // The listener is added before play() so that it is there when the sequence ends. Then, 200 ms
    // later, the cat changes to "sleep"; the check on the sequence name keeps other endings from
    // setting this off again.
    cat->addSpriteListener(guard([this](const engine::SpriteEvent& ev) {
      if (ev.phase != engine::SpriteEvent::Phase::ended || ev.sequence != "sleep-transition2") {
        return;
      }
      at(200, [this] {
        if (auto* c = cat_.get()) {
          c->setSequence("sleep");
          c->play();
        }
      });
    }));
    cat->play();
  }

  Ref<engine::Image> dreamImage(const std::string& path, double x, double y, double alpha) {
    auto image = e_.display.newImage(*ctx_.items_group, path, x, y);
    image->alpha = alpha;
    return image;
  }

  Ref<engine::Image> dreamRect(const std::string& path, double x, double y) {
    // The size is fixed at 320 x 320 whatever the file's own size, so the layers placed at the
    // same point cover each other exactly.
    auto image = e_.display.newImageRect(*ctx_.items_group, path, 320, 320);
    image->x = x;
    image->y = y;
    image->alpha = 0;
    return image;
  }

  void dream() {
    auto* cat = cat_.get();
    if (!cat) return;
    // The bubbles are placed from the cat's position at this moment and rise to the right, each
    // larger than the last: scales 0.05, 0.08 and 0.4.
    const double x = cat->x, y = cat->y;
    auto& items = *ctx_.items_group;
    const std::string bubble = "assets/img/piano/dream.png";

    auto small = dreamImage(bubble, x - 15, y - 20, 1);
    small->xScale = small->yScale = 0.05;
    auto middle = dreamImage(bubble, x + 25, y - 80, 0);
    middle->xScale = middle->yScale = 0.08;
    auto big = dreamImage(bubble, x + 90, y - 230, 0);
    big->xScale = big->yScale = 0.4;

    // The order of creation sets the layers: the cover lies over the cat and the bubbles but under
    // the pictures made after it, so the texture and the dreamt cat stay in view once it is
    // opaque.
    auto cover = e_.display.newRect(items, ctx_.centerX(), ctx_.centerY(), ctx_.absolute_x1 * 1.4,
                                    ctx_.absolute_y1 * 1.4);
    cover->setFillColor(engine::Color::rgb(254, 224, 165));
    cover->alpha = 0;

    auto picture = dreamRect("assets/img/piano/sangrado.png", big->x, big->y);
    picture->mask = engine::Mask{"assets/img/piano/dream-mask.png", 0, 0, 0.4, 0.4};
    auto texture = dreamRect("assets/img/piano/textura.png", big->x, big->y);
    auto catPicture = dreamRect("assets/img/piano/gato.png", big->x, big->y);

    // Bubbles and pictures sway and breathe, there and back.
    const auto sway = [this](engine::DisplayObject& o, double degrees, int iterations) {
      e_.tweens.to(o, TweenSpec()
                          .rotation(degrees)
                          .time(1200)
                          .iterations(iterations)
                          .easing(Easing::continuousLoop)
                          .delta());
    };
    const auto breathe = [this](engine::DisplayObject& o, double grow, int ms) {
      e_.tweens.to(
          o, TweenSpec().scale(grow).time(ms).endless().easing(Easing::continuousLoop).delta());
    };
    sway(*big, 10, 0);
    sway(*picture, 10, 0);
    // The dreamt cat sways three times, 3600 ms in all, while its frame and the bubbles are given
    // another count.
    sway(*catPicture, 10, 3);
    breathe(*middle, 0.02, 2200);
    sway(*middle, -7, 0);
    breathe(*small, 0.01, 4200);
    sway(*small, 4, 0);
    // Counted from the start of the dream, the cover begins to show at 3000 ms and is opaque at
    // 5400 ms.
    e_.tweens.to(*cover, TweenSpec().alpha(1).time(2400).delay(3000));

    const auto show = [](std::initializer_list<Ref<engine::Image>> objects) {
      for (const auto& o : objects) {
        if (auto* p = o.get()) p->alpha = 1;
      }
    };
    // The lambdas copy the Refs, since the local variables are gone when the timers fire. The
    // middle bubble appears first, then the big one with its pictures.
    at(600, [=] { show({middle}); });
    at(1200, [=] { show({big, picture, catPicture}); });
    at(100, [this, big, picture, texture, catPicture] {
      const double cx = ctx_.centerX(), cy = ctx_.centerY();
      for (const auto& o : {picture, big}) {
        // With the 100 ms of the timer, this fade runs from 2100 to 3700 ms. It has to start after
        // the step at 1200 ms, which sets the same alpha to 1.
        if (auto* p = o.get()) e_.tweens.to(*p, TweenSpec().alpha(0).time(1600).delay(2000));
      }
      if (auto* t = texture.get()) {
        e_.tweens.to(*t, TweenSpec().alpha(1).time(900).delay(3000));
      }
      for (const auto& o : {texture, catPicture}) {
        auto* p = o.get();
        if (!p) continue;
        // Texture and cat leave the bubble together, from 3100 to 4700 ms. The position is an
        // absolute target, the screen's centre, while the scale is a delta that adds 0.1 to what
        // each has.
        e_.tweens.to(*p, TweenSpec().x(cx).y(cy).time(1600).delay(3000));
        e_.tweens.to(*p, TweenSpec().scale(0.1).time(1600).delay(3000).delta());
      }
    });
  }

  Context& ctx_;
  engine::Engine& e_;
  // Filled in create() and read by the later steps, which test each for null before use.
  Ref<engine::Sprite> bird_, cat_, butterfly_;
  Ref<engine::Image> cloud_;
};

}  // namespace

void registerCatSplashScene(Context& ctx) {
  // A new scene object is made whenever the factory is called; it holds ctx by reference, so ctx
  // must live longer.
  ctx.engine.scenes.registerScene("cat-splash",
                                  [&ctx] { return std::make_shared<CatSplashScene>(ctx); });
}

}  // namespace tobbelkin
