/*
 * Builds the menu's scenery and moves it left one step per tick. Whatever the build methods add
 * goes through scrolls, which records its speed, wrap rule and separacion in scrollers_ under the
 * object's id. On each tick the children of items_group are looked up in that table, shifted, and
 * given a new x when wrappedX returns one. The build methods need items_group to exist, while tick
 * returns at once without it.
 */
#include "scenes/cat-menu/landscape.h"

#include <cmath>
#include <memory>

#include "common/context.h"
#include "common/tween_spec.h"
#include "engine/core/display.h"
#include "engine/core/image.h"
#include "engine/core/sprite.h"
#include "engine/core/tweens.h"
#include "scenes/cat-menu/creatures.h"

namespace tobbelkin::cat_menu {

engine::DisplayObject& Landscape::scrolls(engine::DisplayObject& o, double scroll, const char* name,
                                          double separacion) {
  o.name = name;
  // The name alone decides the wrap rule, so changing the string a caller passes can change how
  // its object wraps. Registering the same object again replaces its entry.
  scrollers_[o.id()] = {scroll, wrapRuleFor(name), separacion};
  return o;
}

const Landscape::Scroller* Landscape::scrollerOf(const engine::DisplayObject& o) const {
  auto it = scrollers_.find(o.id());
  return it == scrollers_.end() ? nullptr : &it->second;
}

// A row of tiles at x = cx, cx + spacing, ...; spacing 0 means the tile's own width.
// Returns the tile's width.
double Landscape::row(const char* path, int tiles, double y, double scroll, double alpha,
                      double spacing) {
  auto& e = ctx_.engine;
  double width = 0;
  for (int i = 0; i < tiles; ++i) {
    auto tile = e.display.newImage(*ctx_.items_group, path, ctx_.centerX(), y);
    width = tile->width();
    tile->x += i * (spacing > 0 ? spacing : width);
    tile->alpha = alpha;
    scrolls(*tile, scroll, "fondo");
  }
  return width;
}

void Landscape::buildRows() {
  auto& e = ctx_.engine;
  auto& items = *ctx_.items_group;
  const double cx = ctx_.centerX(), cy = ctx_.centerY();
  row("assets/img/nubes.png", 3, cy + 80, 0.3, 0.8);
  row("assets/img/nube.png", 2, cy, 0.45, 0.8);
  const double mountain = row("assets/img/montana2.png", 3, cy + 60, 0.38);
  auto rainbow = e.display.newImage(items, "assets/img/rainbow.png", cx + 2, cy + 710);
  rainbow->xScale = rainbow->yScale = 0.3;
  scrolls(*rainbow, 0.3, "nube");
  // The pines and meadows follow the mountains' spacing, not their own width.
  row("assets/img/pinos.png", 3, cy + 200, 0.5, 1, mountain);
  row("assets/img/prados.png", 3, cy + 220, 0.8, 1, mountain);
  row("assets/img/suelo3.png", 3, cy + 220, 1);
  auto cloud = e.display.newImage(items, "assets/img/nube.png", cx, cy - 130);
  cloud->xScale = cloud->yScale = 0.5;
  scrolls(*cloud, 0.9, "nube");
}

void Landscape::addBird() {
  auto bird = ctx_.items_group->insert(shellBird(ctx_));
  bird->x = 1600;
  bird->y = ctx_.centerY() - 206;
  bird->xScale = bird->yScale = 0.3;
  bird->setSequence("normal");
  bird->play();
  scrolls(*bird, 1.6, "pajaro");
}

void Landscape::addFlowers() {
  auto& e = ctx_.engine;
  auto& items = *ctx_.items_group;
  auto& random = e.random;
  for (int i = 0; i < 7; ++i) {
    // Drawn once per flower and given to both parts. Stem and blossom also share a scroll speed of
    // 1, so they move left in step.
    const double separacion = random.random(1000, 2500);
    const int kind = random.random(1, 3);
    auto stem = e.display.newImage(items, "assets/img/flor_rama.png",
                                   ctx_.centerX() + random.random(10, 2000), ctx_.centerY() + 177);
    auto blossom = e.display.newImage(items, "assets/img/flor_" + std::to_string(kind) + ".png",
                                      stem->x + 3, stem->y - 26);
    for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(stem.get()),
                                        static_cast<engine::DisplayObject*>(blossom.get())}) {
      part->xScale = part->yScale = 0.3;
      scrolls(*part, 1, "flor", separacion);
    }
    // Shared by the tap listener and both tween callbacks, so it outlives this loop pass. While it
    // is true further taps are ignored; otherwise a second relative swelling would be added on top
    // of the first.
    auto swelling = std::make_shared<bool>(false);
    engine::Ref<engine::Image> self = blossom;
    blossom->addTapListener([&e, self, swelling](const engine::TapEvent&) {
      auto* b = self.get();
      if (!b || *swelling) return false;
      *swelling = true;
      // The scale is relative: 0.12 on top of the blossom's 0.3 aims at 0.42. The flag is cleared
      // on cancel as well as on completion, or a cancelled tween would leave the blossom deaf to
      // taps.
      e.tweens.to(*b, TweenSpec()
                          .scale(0.12)
                          .time(320)
                          .easing(engine::Easing::continuousLoop)
                          .delta()
                          .onComplete([swelling] { *swelling = false; })
                          .onCancel([swelling] { *swelling = false; }));
      return false;
    });
  }
}

void Landscape::tick() {
  auto* items = ctx_.items_group.get();
  if (!items) return;
  auto& random = ctx_.engine.random;
  const auto draw = [&random](int a, int b) { return random.random(a, b); };
  // The index is unsigned, so it is tested before it is decremented: with three children the body
  // sees 2, 1, 0, and an empty group skips the loop.
  for (size_t i = items->numChildren(); i-- > 0;) {
    auto* o = items->child(i);
    const Scroller* s = o ? scrollerOf(*o) : nullptr;
    // This ends the whole tick, not just this child's turn. An object placed on top of items_group
    // without going through scrolls therefore stops everything below it from moving.
    if (!s) return;
    o->anchorX = 1;  // from now on x is the right edge
    o->x -= scrollStep(s->scroll);
    // The width is scaled by hand, so an image 400 wide at scale 0.3 counts as 120; the absolute
    // value keeps it positive for a mirrored object with a negative xScale.
    const double width = o->width() * std::fabs(o->xScale);
    // An empty result means no wrap is due, and the object keeps the x it was just moved to.
    if (auto x = wrappedX(s->rule, o->x, width, s->separacion, draw)) o->x = *x;
  }
}

}  // namespace tobbelkin::cat_menu
