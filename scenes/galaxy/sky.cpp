/*
 * Fills the layer bg_group with a backdrop that stays in place while items_group scrolls past, and
 * later drops meteors into that same layer. The layer must exist before either entry point runs,
 * since both dereference it. What carries the tag kTwinkle has its tweens paused and resumed by
 * GalaxyVisit::setSpeed; meteors go untagged, so they fall on through a stopped sky.
 */
#include "scenes/galaxy/sky.h"

#include "common/tween_spec.h"
#include "scenes/galaxy/galaxy_visit.h"

namespace tobbelkin::galaxy {

namespace {

using engine::Easing;

constexpr const char* kNebula = "assets/img/planets/nebulosa.png";
constexpr const char* kMeteor = "assets/img/planets/meteor.png";

// A fraction drawn in hundredths: from 30 to 90 gives 0.30 to 0.90.
double hundredths(GalaxyVisit& visit, int from, int to) {
  // The draw is an int, so the divisor must be a double: 35 / 100 would give 0.
  return visit.random(from, to) / 100.0;
}

void gradient(GalaxyVisit& visit) {
  const double w = visit.edges.width();
  // Oversized to leave no bare corners once turned: a 1000 by 600 screen centred on it needs 1600
  // / √2, about 1131 units each way, and gets 1400 by 1600.
  auto rect = visit.engine.display.newRect(*visit.bg_group, visit.ctx.centerX(),
                                           visit.ctx.centerY(), 1.4 * w, 1.6 * w);
  rect->setFill(engine::Paint::gradient(engine::Color::rgb(77, 24, 132),
                                        engine::Color::rgb(17, 23, 49),
                                        engine::GradientDirection::left));
  rect->rotation = -45;
}

void nebula(GalaxyVisit& visit) {
  auto cloud = visit.engine.display.newImage(*visit.bg_group, kNebula, visit.ctx.centerX(),
                                             visit.ctx.centerY());
  cloud->alpha = 0.7;
  cloud->tag = kTwinkle;
  // The change is relative, so alpha must be set first: it breathes from 0.7 down to 0.2 and back.
  visit.engine.tweens.to(
      *cloud, TweenSpec().alpha(-0.5).delta().time(12440).easing(Easing::continuousLoop).endless());
}

// Spread over more than the content area (not tied to the edges), so a wide screen has
// dots at its sides too.
void dots(GalaxyVisit& visit) {
  for (int i = 0; i < kSkyDots; ++i) {
    const double x = visit.random(-100, 1100), y = visit.random(-100, 500);
    auto dot = visit.engine.display.newCircle(*visit.bg_group, x, y, visit.random(1, 3));
    dot->setFillColor(engine::Color::rgb(255, 255, 255));
    dot->tag = kTwinkle;
    const double alpha = hundredths(visit, 30, 100);
    // A period for each dot keeps them from pulsing in step.
    const int period = visit.random(2000, 6000);
    visit.engine.tweens.to(
        *dot, TweenSpec().alpha(alpha).time(period).easing(Easing::continuousLoop).endless());
  }
}

}  // namespace

void buildSky(GalaxyVisit& visit) {
  gradient(visit);
  nebula(visit);
  dots(visit);
}

void meteorShower(GalaxyVisit& visit) {
  visit.play("meteoritos");
  const SkyEdges& e = visit.edges;
  for (int i = 0; i < kMeteors; ++i) {
    // One draw a statement, so one seed gives one shower on every processor.
    const int up = visit.random(10, 300), along = visit.random(180, 360);
    auto meteor =
        visit.engine.display.newImage(*visit.bg_group, kMeteor, e.right + along, e.top - up);
    meteor->xScale = meteor->yScale = hundredths(visit, 10, 40);
    meteor->alpha = hundredths(visit, 30, 90);
    meteor->rotation = -45;
    auto& tweens = visit.engine.tweens;
    tweens.to(*meteor, TweenSpec().x(-1300).y(700).delta().time(3400).delay(visit.random(1, 100)));
    // Removal hangs on the fade because it ends last, at 4320 ms, while the fall is over by 3500
    // ms.
    tweens.to(*meteor, TweenSpec().alpha(0).time(3400).delay(920).onComplete(removing(meteor)));
  }
}

}  // namespace tobbelkin::galaxy
