#include "scenes/galaxy/star_paths.h"

#include <cmath>

#include "common/tween_spec.h"
#include "scenes/galaxy/galaxy_visit.h"

namespace tobbelkin::galaxy {

namespace {

using engine::Easing;

constexpr double kPopScale = 0.34;
constexpr int kPopMs = 330;
constexpr int kSpinMs = 1330;
constexpr double kSpinDegrees = 290;
// Bold and bright, to read as the child's own drawing.
constexpr double kLineWidth = 8;
constexpr int kFlightMs = 900;
constexpr double kBlinkAlpha = 0.3;
constexpr int kBlinkMs = 500;
// The disc that holds a star's five points and their outline, in the picture's pixels
// (256 across): a touch in a corner of the picture goes on to what is seen there.
constexpr double kHotRadius = 138;
const engine::Color kLineColour = engine::Color::rgb(255, 228, 110);

}  // namespace

StarPaths::StarPaths(GalaxyVisit& visit) : visit_(visit) {}

engine::Ref<engine::Image> StarPaths::selected() const {
  auto star = selected_.lock();
  return star ? star->picture : nullptr;
}

engine::Ref<engine::Image> StarPaths::makeStar(std::optional<engine::Point> screen) {
  const SkyEdges& e = visit_.edges;
  // x is drawn before y: the order of the draws is part of a seeded run.
  if (!screen) {
    const double sx = visit_.random(int(e.left), int(e.right));
    screen = engine::Point{sx, double(visit_.random(30, int(e.bottom)))};
  }
  auto picture = visit_.engine.display.newImage(*visit_.ctx.items_group, kStarPicture,
                                                visit_.layerX(screen->x), screen->y);
  picture->xScale = picture->yScale = visit_.starScale();
  picture->tag = "star";
  auto star = std::make_shared<Star>();
  star->picture = picture;
  star->nota = "star_" + std::to_string(visit_.random(1, 5));
  picture->name = star->nota;  // shows the chime in a dump of the tree
  pop(*picture, 100);
  spin(*picture);
  picture->addTouchListener(visit_.scene.guard(
      [this, star](const engine::TouchEvent& event) { return onTouch(star, event); }));
  // The tap that ends a touch on the star is the star's too: no planet beneath answers.
  picture->addTapListener(visit_.scene.guard([this, star](const engine::TapEvent& event) {
    return holds(*star, {event.x, event.y});
  }));
  visit_.keepAtMost("star", kMostStars);
  return picture;
}

engine::Ref<engine::Image> StarPaths::makeStarFrom(engine::Point layerPoint) {
  auto star = makeStar();
  engine::Image& picture = *star;
  const double x = picture.x, y = picture.y;
  picture.x = layerPoint.x;
  picture.y = layerPoint.y;
  visit_.engine.tweens.to(picture, TweenSpec().x(x).y(y).time(kFlightMs).easing(Easing::outQuad));
  return star;
}

void StarPaths::blinkAll() {
  for (const auto& child : visit_.ctx.items_group->children())
    if (child->tag == "star")
      visit_.engine.tweens.to(
          *child, TweenSpec().alpha(kBlinkAlpha).time(kBlinkMs).easing(Easing::continuousLoop));
}

bool StarPaths::holds(const Star& star, engine::Point p) const {
  const engine::Image* picture = star.picture.get();
  if (!picture) return false;
  const engine::Point local = picture->contentToLocal(p);
  return engine::lengthOf(local.x, local.y) <= kHotRadius;
}

bool StarPaths::onTouch(const std::shared_ptr<Star>& star, const engine::TouchEvent& event) {
  if (!holds(*star, {event.x, event.y})) return false;
  if (visit_.ctx.game.pause) return true;
  if (event.phase == engine::Phase::ended || event.phase == engine::Phase::cancelled) {
    selected_.reset();
  }
  auto from = selected_.lock();
  // A star held past its spin and moved on again has nothing to join: it is the
  // selected one itself.
  if (event.phase == engine::Phase::moved && from && from != star && !star->lock) {
    drawLine(*from, *star);
  }
  if (star->lock) return true;
  selected_ = star;
  star->lock = true;
  engine::Image& picture = *star->picture;
  pop(picture, 0);
  spin(picture, [weak = std::weak_ptr<Star>(star)] {
    if (auto s = weak.lock()) s->lock = false;
  });
  visit_.play(star->nota);
  return true;  // one star answers a touch, not the stars beneath it too
}

void StarPaths::drawLine(const Star& from, const Star& to) {
  engine::Image* a = from.picture.get();
  engine::Image* b = to.picture.get();
  if (!a || !b) return;
  auto line = visit_.engine.display.newLine(*visit_.ctx.items_group, {{a->x, a->y}, {b->x, b->y}},
                                            kLineWidth);
  line->setStroke(kLineColour, kLineWidth);
  line->tag = "line";
  visit_.keepAtMost("line", kMostLines);
  a->toFront();
  b->toFront();
  if (!visit_.moving()) return;  // stays until the sky moves again
  visit_.engine.tweens.to(*line, TweenSpec()
                                     .alpha(0)
                                     .delay(9600)
                                     .time(6400)
                                     .easing(Easing::outSine)
                                     .onComplete(removing(line)));
}

void StarPaths::fadeAllLines() {
  for (const auto& child : visit_.ctx.items_group->children()) {
    if (child->tag != "line") continue;
    visit_.engine.tweens.cancel(*child);
    visit_.engine.tweens.to(*child, TweenSpec()
                                        .alpha(0)
                                        .delay(30)
                                        .time(1400)
                                        .easing(Easing::outSine)
                                        .onComplete(removing(child)));
  }
}

void StarPaths::resizeAll() {
  const double size = visit_.starScale();
  for (const auto& child : visit_.ctx.items_group->children()) {
    if (child->tag != "star") continue;
    visit_.engine.tweens.to(*child, TweenSpec().scale(size).delay(100).time(kPopMs));
    spin(*child);
  }
}

// Scale to 0.34 and back. It ends on the star size of the sky, not on the scale it
// started from, so a pop that overlaps a growth does not leave the star half grown.
void StarPaths::pop(engine::Image& picture, int delay) {
  auto settle = [this, ref = picture.ref<engine::Image>()] {
    if (auto* p = ref.get()) p->xScale = p->yScale = visit_.starScale();
  };
  visit_.engine.tweens.to(picture, TweenSpec()
                                       .scale(kPopScale)
                                       .delay(delay)
                                       .time(kPopMs)
                                       .easing(Easing::continuousLoop)
                                       .onComplete(visit_.scene.guard(settle)));
}

void StarPaths::spin(engine::DisplayObject& picture, std::function<void()> onDone) {
  TweenSpec spec = TweenSpec().rotation(kSpinDegrees).delta().time(kSpinMs).easing(Easing::outSine);
  if (onDone) spec.onComplete(std::move(onDone));
  visit_.engine.tweens.to(picture, spec);
}

}  // namespace tobbelkin::galaxy
