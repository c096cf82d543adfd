/*
 * Fills the items group with the still scenery and puts one drifting cloud in the front group.
 * Objects stack in the order they are made, from the sky to the plants, with toBack() and
 * toFront() for the exceptions. Plants take their height from the ground line, while sky and hills
 * take theirs from the screen's centre.
 */
#include "scenes/magic/landscape.h"

#include "common/tween_spec.h"
#include "engine/core/engine.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr engine::Color kSkyTop = engine::Color::rgb(120, 196, 245);
constexpr engine::Color kSkyBottom = engine::Color::rgb(236, 248, 255);
constexpr engine::Color kGround = engine::Color::rgb(118, 190, 47);

engine::Ref<engine::Image> scenery(Town& town, const char* path, double x, double y, double xScale,
                                   double yScale) {
  auto image = town.engine.display.newImage(town.items(), path, x, y);
  image->xScale = xScale;
  image->yScale = yScale;
  return image;
}

}  // namespace

void buildSkyOverlay(Town& town) {
  Context& ctx = town.ctx;
  town.skyOverlay = town.engine.display.newRect(town.items(), ctx.centerX(), ctx.centerY(),
                                                ctx.absolute_x1 * 1.4, ctx.absolute_y1 * 1.4);
  town.skyOverlay->alpha = 0;
  town.skyOverlay->toBack();
}

void buildLandscape(Town& town) {
  Context& ctx = town.ctx;
  engine::Display& display = town.engine.display;
  engine::Group& items = town.items();
  const double cx = ctx.centerX(), cy = ctx.centerY(), ground = town.groundLine();
  const double x0 = ctx.absolute_x0, x1 = ctx.absolute_x1;
  const double areaWidth = x1 - x0, areaHeight = ctx.absolute_y1 - ctx.absolute_y0;

  auto sky = display.newRect(items, cx, cy, areaWidth * 1.4, areaHeight * 1.2);
  sky->setFill(engine::Paint::gradient(kSkyTop, kSkyBottom));
  town.landscape.sky = sky;

  // Two copies of the far hills side by side, joined at the centre.
  auto farLeft = scenery(town, "assets/img/farground1.png", cx, cy + 56, 0.4, 0.4);
  auto farRight = scenery(town, "assets/img/farground1.png", cx, cy + 56, 0.4, 0.4);
  // width() is the unscaled width, hence the 0.4: a picture 2000 wide is drawn 800 wide, so each
  // copy moves 400 and their inner edges meet at the centre.
  const double halfWidth = farLeft->width() * 0.4 / 2;
  farLeft->x -= halfWidth;
  farRight->x += halfWidth;
  town.landscape.farHillsLeft = farLeft;
  town.landscape.farHillsRight = farRight;

  // The middle lies 300 under cy + 250 and the height is 600, so the green starts exactly at cy +
  // 250.
  auto groundRect = display.newRect(items, cx, cy + 250 + 300, areaWidth * 1.4, 600);
  groundRect->setFillColor(kGround);
  town.landscape.nearHills = scenery(town, "assets/img/farground2.png", cx, cy + 100, 0.4, 0.4);

  auto grass = scenery(town, "assets/img/grass.png", cx, ground, 0.58, 0.4);
  scenery(town, "assets/img/bush2.png", x0 + 60, ground - 100, 0.4, 0.4);
  scenery(town, "assets/img/bush1.png", x1 - 60, ground - 100, 0.4, 0.4);
  scenery(town, "assets/img/tree1.png", x1 - 170, ground - 136, -0.36, 0.36);
  scenery(town, "assets/img/tree2.png", x0 + 260, ground - 154, 0.4, 0.4);
  auto bush4 = scenery(town, "assets/img/bush4.png", x0 + 190, ground - 90, 0.4, 0.4);
  // The piano's bush stands on a dark ground line of its own, which would show through the
  // gaps of the grass here: the meadow's ground goes over it (the grass comes in front).
  const double bushWidth = bush4->width() * 0.4;
  // For a bush drawn 80 high the strip's middle is 33.6 below the bush's, so its 14 units span
  // 26.6 to 40.6, just past the lower edge at 40.
  auto footing =
      display.newRect(items, bush4->x, bush4->y + bush4->height() * 0.4 * 0.42, bushWidth, 14);
  footing->setFillColor(kGround);
  scenery(town, "assets/img/bush3.png", x1 - 170, ground - 90, 0.4, 0.4);
  // The bushes, trees and footing were added after the grass and would cover it otherwise.
  grass->toFront();
}

// The random start is drawn once per cloud and the crossing time is fixed, so a cloud made farther
// out drifts faster: on a screen from 0 to 1000, a start at 1160 covers 1460 units in the two
// minutes, one at 2000 covers 2300.
engine::Ref<engine::Image> makeCloud(Town& town) {
  Context& ctx = town.ctx;
  auto cloud = town.engine.display.newImage(town.front(), "assets/img/nube.png",
                                            ctx.absolute_x1 + town.random(160, 1000), 60);
  cloud->xScale = cloud->yScale = 0.7;
  cloud->alpha = 0.92;
  // An endless tween starts every pass again from where the cloud was made.
  town.tween(*cloud, TweenSpec().x(ctx.absolute_x0 - 300).time(120000).endless());
  return cloud;
}

}  // namespace tobbelkin::magic
