// The click sparkle and the jet.
#include <cmath>

#include "tools/sprites/art.h"
#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

// A four-pointed sparkle.
void sparkle(cairo_t* cr, Pt c, double size, double turn, Rgb fill, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, turn);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4, r = i % 2 ? size * 0.36 : size;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_push_group(cr);
  fillOutlined(cr, fill, 2.5);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  dot(cr, c, size * 0.22, kWhite, alpha);
}

// One ring of sparkles: eight gold ones and, between them, eight small pink ones.
void ring(cairo_t* cr, double radius, double size, double turn, double alpha) {
  const Pt c{106.5, 106.5};
  for (int i = 0; i < 8; ++i) {
    const double a = turn + i * M_PI / 4;
    sparkle(cr, {c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, size, a,
            Rgb::of(255, 222, 80), alpha);
    const double b = a + M_PI / 8;
    dot(cr, {c.x + radius * 0.75 * std::cos(b), c.y + radius * 0.75 * std::sin(b)}, size * 0.3,
        Rgb::of(255, 120, 170), alpha);
  }
}

struct Burst {
  double radius, size, turn, alpha;
};

Burst burst(int i) {  // i = 0..13
  const double t = i / 13.0;
  return {12 + 46 * std::pow(t, 0.7), 8 + 13 * std::sin(M_PI * std::min(1.0, t * 1.25 + 0.1)),
          t * 0.7, 1 - std::pow(t, 3) * 0.85};
}

}  // namespace

void drawClickFrame(cairo_t* cr, int frame) {
  if (frame <= 14) {
    const Burst b = burst(frame - 1);
    if (frame <= 5) dot(cr, {106.5, 106.5}, 10 + 5 * frame, kWhite, 0.9 - 0.17 * frame);
    ring(cr, b.radius, b.size, b.turn, b.alpha);
    return;
  }
  // The loading loop: after the three shared burst frames the ring turns on while it
  // draws back to the radius of its first frame, so the loop joins.
  const Burst from = burst(8), to = burst(6);
  const double t = (frame - 17) / 8.0;  // frames 18..24
  ring(cr, from.radius + (to.radius - from.radius) * t, from.size + (to.size - from.size) * t,
       from.turn + t * (M_PI / 4 - (from.turn - to.turn)), 1);
}

void drawJetFrame(cairo_t* cr, int frame) {
  const double cx = 136.5;
  const Rgb red = Rgb::of(230, 60, 50), white = Rgb::of(250, 246, 240);
  // The flame flickers below the nozzle.
  const double k = (frame - 1) * 2 * M_PI / 6;
  const double flame = 78 + 22 * std::sin(k) + 8 * std::sin(3 * k);
  const double base = 628;
  auto flameShape = [&](double w, double len, Rgb c) {
    cairo_new_path(cr);
    curvePath(cr,
              {{cx - w, base},
               {cx - w * 0.7, base + len * 0.5},
               {cx, base + len},
               {cx + w * 0.7, base + len * 0.5},
               {cx + w, base}},
              false);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
  };
  flameShape(30, flame, Rgb::of(255, 130, 40));
  flameShape(20, flame * 0.7, Rgb::of(255, 210, 70));
  flameShape(10, flame * 0.4, kWhite);
  // Swept wings and tail fins behind the body.
  cairo_new_path(cr);
  polygonPath(cr, {{cx - 20, 290},
                   {cx - 134, 450},
                   {cx - 130, 480},
                   {cx - 20, 450},
                   {cx + 20, 450},
                   {cx + 130, 480},
                   {cx + 134, 450},
                   {cx + 20, 290}});
  fillOutlined(cr, red.darker(0.12), 6);
  cairo_new_path(cr);
  polygonPath(cr, {{cx - 18, 540},
                   {cx - 76, 610},
                   {cx - 72, 628},
                   {cx + 72, 628},
                   {cx + 76, 610},
                   {cx + 18, 540}});
  fillOutlined(cr, red.darker(0.12), 6);
  // The body: a long rounded capsule with a pointed nose.
  const std::vector<Pt> body{{cx, 30},       {cx + 26, 110}, {cx + 38, 260},
                             {cx + 36, 560}, {cx + 26, 630}, {cx - 26, 630},
                             {cx - 36, 560}, {cx - 38, 260}, {cx - 26, 110}};
  fillMarkedOutlined(
      cr, [&] { curvePath(cr, body, true); }, red, 6,
      [&] {
        cairo_rectangle(cr, cx + 14, 0, 40, 768);  // the shading band down one side
        setColor(cr, red.darker(0.15));
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 40, 380, 80, 30);  // a white stripe
        setColor(cr, white);
        cairo_fill(cr);
      });
  // Canopy with its highlight, nozzle.
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 180}, 18, 52);
  fillOutlined(cr, Rgb::of(120, 200, 245), 5);
  cairo_new_path(cr);
  ellipsePath(cr, {cx - 6, 162}, 5, 18);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 22, 620, 44, 14);
  fillOutlined(cr, Rgb::of(120, 120, 130), 5);
}

}  // namespace tools::sprites
