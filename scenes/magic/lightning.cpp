#include "scenes/magic/lightning.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "scenes/magic/town.h"

namespace tobbelkin::magic {
namespace {

constexpr int kShapes = 4, kFlickerMs = 110;  // four shapes in 440 ms, as the spark's pass
constexpr engine::Color kGlow = engine::Color::rgb(255, 236, 140);
constexpr engine::Color kCore = engine::Color::rgb(255, 255, 235);

// A bolt's zigzag, as sideways steps (content units) at eight heights from the top of the
// sky to the roofs; a fork leaves it at its third point. Fixed, so every sweep looks alike.
struct Bolt {
  double x;             // where it starts, as a fraction of the screen's width
  double steps[8];      // sideways at each of its eight points
  double forkSteps[3];  // the fork's, from the bolt's third point
};
constexpr Bolt kBolts[kShapes][3] = {
    {{0.18, {0, 22, -14, 26, -8, 30, -12, 18}, {34, 20, 28}},
     {0.52, {0, -26, 18, -30, 12, -20, 24, -10}, {-30, -22, -26}},
     {0.84, {0, 18, -24, 14, -28, 22, -16, 20}, {28, 30, 18}}},
    {{0.26, {0, -18, 26, -12, 30, -16, 22, -8}, {-28, -30, -18}},
     {0.6, {0, 24, -20, 28, -10, 26, -22, 14}, {32, 18, 26}},
     {0.9, {0, -20, 12, -26, 18, -24, 10, -14}, {-26, -18, -30}}},
    {{0.12, {0, 28, -10, 22, -26, 14, -18, 24}, {30, 26, 20}},
     {0.44, {0, -14, 28, -22, 16, -30, 20, -12}, {-32, -24, -20}},
     {0.74, {0, 20, -28, 18, -14, 28, -20, 16}, {26, 32, 22}}},
    {{0.32, {0, 16, -22, 30, -18, 12, -26, 20}, {28, 22, 30}},
     {0.66, {0, -28, 14, -18, 26, -22, 12, -24}, {-24, -30, -22}},
     {0.96, {0, -12, 20, -24, 16, -18, 26, -14}, {-30, -20, -26}}},
};

std::vector<engine::Point> zigzag(double x, double top, double step, const double* steps, int n) {
  std::vector<engine::Point> points;
  for (int i = 0; i < n; ++i) {
    x += steps[i];
    points.push_back({x, top + step * i});
  }
  return points;
}

// A bolt: a wide soft glow under a narrow bright core.
void stroke(Town& town, engine::Group& shape, const std::vector<engine::Point>& points,
            double width) {
  auto glow = town.engine.display.newLine(shape, points, width * 3);
  glow->setStrokeColor(kGlow);
  glow->alpha = 0.45;
  auto core = town.engine.display.newLine(shape, points, width);
  core->setStrokeColor(kCore);
}

void drawShape(Town& town, engine::Group& shape, int k) {
  const Context& c = town.ctx;
  const double width = c.absolute_x1 - c.absolute_x0;
  const double top = c.absolute_y0, step = (town.buildingLine() - 60 - top) / 7;
  for (const Bolt& bolt : kBolts[k]) {
    const auto points = zigzag(c.absolute_x0 + bolt.x * width, top, step, bolt.steps, 8);
    stroke(town, shape, points, 6);
    const engine::Point from = points[2];
    auto fork = zigzag(from.x, from.y, step * 0.8, bolt.forkSteps, 3);
    fork.insert(fork.begin(), from);
    stroke(town, shape, fork, 4);
  }
}

}  // namespace

engine::Ref<engine::Group> lightningFlash(Town& town, double alpha) {
  engine::Display& display = town.engine.display;
  auto flash = display.newGroup(town.engine.stage());
  flash->name = kLightning;
  flash->alpha = alpha;
  std::vector<engine::Ref<engine::Group>> shapes;
  for (int k = 0; k < kShapes; ++k) {
    auto shape = display.newGroup(*flash);
    drawShape(town, *shape, k);
    shape->isVisible = k == 0;
    shapes.push_back(shape);
  }
  // It flickers from shape to shape until it is gone.
  auto shown = std::make_shared<int>(0);
  auto timer = std::make_shared<engine::TimerId>();
  engine::Ref<engine::Group> ref = flash;
  *timer = town.every(kFlickerMs, [&town, ref, shapes, shown, timer] {
    if (!ref.get()) {
      town.engine.timers.cancel(*timer);
      return;
    }
    if (auto* s = shapes[*shown].get()) s->isVisible = false;
    *shown = (*shown + 1) % kShapes;
    if (auto* s = shapes[*shown].get()) s->isVisible = true;
  });
  return flash;
}

}  // namespace tobbelkin::magic
