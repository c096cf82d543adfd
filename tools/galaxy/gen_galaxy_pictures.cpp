// The Galaxy's pictures, drawn in code: the nebula behind the stars, the five planets
// (each its own character, told apart at a glance by colour, rings, moons and a face or
// not), the meteor and the speed button.
//
//   planet1  an orange cat planet with ears and a cat's face: a cat flies past
//   planet2  a sky-blue planet in a golden ring: rings spread, the sky stops or moves
//   planet3  a pink planet sprinkled with stars: the stars grow or shrink
//   planet4  a smiling sun-yellow planet with a little moon: a new star is born
//   planet5  a green planet with craters and two pebbles: a meteor shower
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/common/button.h"
#include "tools/common/canvas.h"
#include "tools/common/generator.h"
#include "tools/common/lcg.h"

namespace {

using tools::Band;
using tools::Canvas;
using tools::Lcg;
using tools::PathFn;
using tools::Rgb;

constexpr double kPi = std::numbers::pi;
constexpr Rgb kOutline = tools::house::outline;

PathFn star(double cx, double cy, double outer, double inner) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 ? inner : outer;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return tools::roundedPolygon(points, inner * 0.25);
}

// A round planet body, flat with a darker band on its lower right and a soft highlight
// on its upper left.
void planetBody(Canvas& c, double cx, double cy, double r, Rgb fill) {
  c.shape(tools::circle(cx, cy, r), {.fill = fill,
                                     .outline = c.outlineFor(2 * r),
                                     .band = Band{fill.darker(0.16), r * 0.16, r * 0.16}});
  c.shape(tools::ellipse(cx - r * 0.42, cy - r * 0.5, r * 0.26, r * 0.14),
          {.fill = fill.lighter(0.6), .alpha = 0.85});
}

// Marks drawn on a body (stripes, craters, spots) are clipped to it, so they wrap round
// its edge.
template <class Draw>
void onBody(Canvas& c, double cx, double cy, double r, Draw draw) {
  cairo_save(c.cr());
  cairo_new_path(c.cr());
  cairo_arc(c.cr(), cx, cy, r, 0, 2 * kPi);
  cairo_clip(c.cr());
  draw();
  cairo_restore(c.cr());
}

// Eyes with a white highlight and a smile: the face of a friendly planet.
void face(Canvas& c, double cx, double cy, double size, double line) {
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * size * 0.36;
    c.shape(tools::ellipse(ex, cy, size * 0.13, size * 0.17), {.fill = kOutline});
    c.shape(tools::circle(ex - size * 0.04, cy - size * 0.06, size * 0.05),
            {.fill = tools::house::white});
    c.shape(tools::ellipse(ex + side * size * 0.12, cy + size * 0.28, size * 0.12, size * 0.07),
            {.fill = Rgb::of(255, 130, 140), .alpha = 0.7});
  }
  c.stroke(
      [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy + size * 0.08, size * 0.22, kPi * 0.2, kPi * 0.8);
      },
      line);
}

// A rock with a flame-coloured tail streaming to the right of it, drawn with its rock at
// the origin of the current transformation (264 x 88 px, the rock 46 px from the left).
void drawMeteor(Canvas& c) {
  const double hx = 0, hy = 0;
  const Rgb layers[] = {Rgb::of(255, 130, 60), Rgb::of(255, 190, 70), Rgb::of(255, 240, 170)};
  const double widths[] = {34, 23, 13}, lengths[] = {212, 174, 132};
  for (int i = 0; i < 3; ++i) {
    const double w = widths[i], len = lengths[i];
    PathFn tail = [=](cairo_t* cr) {
      cairo_new_path(cr);
      cairo_move_to(cr, hx, hy - w);
      cairo_curve_to(cr, hx + len * 0.5, hy - w * 0.8, hx + len * 0.8, hy - w * 0.25, hx + len, hy);
      cairo_curve_to(cr, hx + len * 0.8, hy + w * 0.25, hx + len * 0.5, hy + w * 0.8, hx, hy + w);
      cairo_close_path(cr);
    };
    c.shape(tail, {.fill = layers[i], .outline = i == 0 ? 4.0 : 0.0});
  }
  const Rgb rock = Rgb::of(150, 115, 95);
  c.shape(tools::roundedPolygon({{hx - 31, hy - 6},
                                 {hx - 13, hy - 30},
                                 {hx + 18, hy - 26},
                                 {hx + 32, hy + 2},
                                 {hx + 16, hy + 29},
                                 {hx - 18, hy + 26}},
                                13),
          {.fill = rock, .outline = 4.5, .band = Band{rock.darker(0.2), 5, 5}});
  c.shape(tools::circle(hx - 6, hy - 5, 6.5), {.fill = rock.darker(0.25)});
  c.shape(tools::circle(hx + 12, hy + 11, 4.5), {.fill = rock.darker(0.25)});
}

// The scene turns the meteor by -45 degrees, so it falls down to the left. Small and
// tight: 42 of them fade at once, and every pixel of a fading picture is blended anew
// each frame.
void meteor(tools::Manifest& m) {
  Canvas c(264, 88);
  cairo_translate(c.cr(), 46, 44);
  drawMeteor(c);
  c.savePng(m, "assets/img/planets/meteor.png");
}

void catPlanet(tools::Manifest& m) {
  Canvas c(320, 340);
  const double cx = 160, cy = 190, r = 136;
  const Rgb fur = Rgb::of(246, 150, 60);
  const double line = c.outlineFor(2 * r);
  for (double side : {-1.0, 1.0}) {
    const std::vector<std::pair<double, double>> ear = {
        {cx + side * 36, cy - r + 14}, {cx + side * 112, cy - r - 34}, {cx + side * 122, cy - 40}};
    c.shape(tools::roundedPolygon(ear, 16), {.fill = fur, .outline = line});
    const std::vector<std::pair<double, double>> inner = {
        {cx + side * 62, cy - r + 20}, {cx + side * 104, cy - r - 6}, {cx + side * 108, cy - 62}};
    c.shape(tools::roundedPolygon(inner, 10), {.fill = Rgb::of(255, 190, 190)});
  }
  planetBody(c, cx, cy, r, fur);
  onBody(c, cx, cy, r, [&] {
    // Tabby stripes on the brow, and a few craters: a cat, and a planet.
    for (double dx : {-30.0, 0.0, 30.0}) {
      c.shape(tools::roundedRect(cx + dx - 8, cy - r - 10, 16, 58, 8), {.fill = fur.darker(0.22)});
    }
    for (const auto& k : {std::array{cx - 88, cy + 70, 13.0}, std::array{cx + 80, cy + 84, 10.0},
                          std::array{cx - 40, cy + 104, 8.0}}) {
      c.shape(tools::circle(k[0], k[1], k[2]), {.fill = fur.darker(0.12)});
    }
  });
  // Green eyes, a pink nose, a "w" mouth and whiskers.
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * 50, ey = cy - 8;
    c.shape(tools::ellipse(ex, ey, 24, 30), {.fill = Rgb::of(120, 190, 70), .outline = line});
    c.shape(tools::ellipse(ex, ey + 2, 10, 20), {.fill = kOutline});
    c.shape(tools::circle(ex - 8, ey - 12, 7), {.fill = tools::house::white});
    for (double dy : {-6.0, 8.0}) {
      c.stroke(
          Canvas::polyline({{cx + side * 72, cy + 34 + dy * 0.3}, {cx + side * 128, cy + 30 + dy}}),
          line * 0.7);
    }
  }
  c.shape(tools::roundedPolygon({{cx - 13, cy + 24}, {cx + 13, cy + 24}, {cx, cy + 38}}, 5),
          {.fill = Rgb::of(255, 130, 150), .outline = line * 0.8});
  c.stroke(
      [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, cx - 12, cy + 40, 12, 0.1 * kPi, 0.9 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + 12, cy + 40, 12, 0.1 * kPi, 0.9 * kPi);
      },
      line * 0.8);
  c.savePng(m, "assets/img/planets/planet1.png");
}

// The ring goes behind the body at the top and in front of it at the bottom.
void ringedPlanet(tools::Manifest& m) {
  Canvas c(460, 320);
  const double cx = 230, cy = 160, r = 110;
  const Rgb body = Rgb::of(110, 190, 240), ring = Rgb::of(255, 205, 80);
  const double line = c.outlineFor(2 * r);
  auto ringPath = [=](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.22);
    cairo_scale(cr, 1, 0.27);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 205, 0, 2 * kPi);
    cairo_restore(cr);
  };
  auto drawRing = [&] {
    c.stroke(ringPath, 30 + 2 * line, kOutline);
    c.stroke(ringPath, 30, ring);
    c.stroke(ringPath, 8, ring.lighter(0.45));
  };
  drawRing();
  planetBody(c, cx, cy, r, body);
  onBody(c, cx, cy, r, [&] {
    for (double dy : {-50.0, 30.0}) {
      c.shape(tools::ellipse(cx - 10, cy + dy, r * 1.2, 11), {.fill = body.darker(0.1)});
    }
  });
  // The front half of the ring: everything below the ring's own axis.
  cairo_save(c.cr());
  cairo_save(c.cr());
  cairo_translate(c.cr(), cx, cy);
  cairo_rotate(c.cr(), -0.22);
  cairo_rectangle(c.cr(), -240, 0, 480, 200);
  cairo_restore(c.cr());
  cairo_clip(c.cr());
  drawRing();
  cairo_restore(c.cr());
  c.savePng(m, "assets/img/planets/planet2.png");
}

void starryPlanet(tools::Manifest& m) {
  Canvas c(320, 320);
  const double cx = 160, cy = 160, r = 140;
  const Rgb body = Rgb::of(240, 120, 190);
  planetBody(c, cx, cy, r, body);
  onBody(c, cx, cy, r, [&] {
    const double spots[][3] = {{110, 100, 24}, {205, 120, 16}, {150, 190, 30},
                               {230, 210, 20}, {85, 215, 14},  {190, 62, 12}};
    for (const auto& s : spots) {
      c.shape(star(s[0], s[1], s[2], s[2] * 0.48),
              {.fill = Rgb::of(255, 240, 170), .outline = c.outlineFor(2 * s[2]) * 1.6});
    }
  });
  // Two sparkles outside, where a child sees that this planet is about stars.
  for (const auto& s : {std::pair{36.0, 40.0}, std::pair{290.0, 286.0}}) {
    c.shape(star(s.first, s.second, 22, 8), {.fill = Rgb::of(255, 250, 220)});
  }
  c.savePng(m, "assets/img/planets/planet3.png");
}

void moonPlanet(tools::Manifest& m) {
  Canvas c(340, 320);
  const double cx = 150, cy = 170, r = 130;
  const Rgb body = Rgb::of(255, 205, 60);
  const double line = c.outlineFor(2 * r);
  planetBody(c, cx, cy, r, body);
  onBody(c, cx, cy, r, [&] {
    for (const auto& s : {std::array{90.0, 100.0, 18.0}, std::array{215.0, 230.0, 24.0},
                          std::array{80.0, 250.0, 12.0}}) {
      c.shape(tools::circle(s[0], s[1], s[2]), {.fill = body.darker(0.12)});
    }
  });
  face(c, cx, cy + 10, 120, line);
  // The little moon at the upper right, with its own crater.
  const double mx = 286, my = 56, mr = 40;
  c.shape(tools::circle(mx, my, mr), {.fill = Rgb::of(215, 215, 235),
                                      .outline = c.outlineFor(2 * mr) * 2,
                                      .band = Band{Rgb::of(185, 185, 210), 6, 6}});
  c.shape(tools::circle(mx - 10, my - 8, 9), {.fill = Rgb::of(185, 185, 210)});
  c.savePng(m, "assets/img/planets/planet4.png");
}

void rockyPlanet(tools::Manifest& m) {
  Canvas c(340, 320);
  const double cx = 170, cy = 165, r = 132;
  const Rgb body = Rgb::of(130, 205, 90);
  planetBody(c, cx, cy, r, body);
  onBody(c, cx, cy, r, [&] {
    const double craters[][3] = {{120, 110, 28}, {215, 150, 20}, {150, 215, 34}, {235, 235, 16}};
    for (const auto& k : craters) {
      c.shape(tools::circle(k[0], k[1], k[2]),
              {.fill = body.darker(0.22), .outline = c.outlineFor(2 * k[2]) * 1.4});
      c.shape(tools::circle(k[0] + k[2] * 0.2, k[1] + k[2] * 0.2, k[2] * 0.6),
              {.fill = body.darker(0.32)});
    }
  });
  // Two little meteors fall past it: a parent guesses what it does.
  for (const auto& at : {std::array{40.0, 86.0, 0.42}, std::array{286.0, 270.0, 0.34}}) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), at[0], at[1]);
    cairo_rotate(c.cr(), -kPi / 4);
    cairo_scale(c.cr(), at[2], at[2]);
    drawMeteor(c);
    cairo_restore(c.cr());
  }
  c.savePng(m, "assets/img/planets/planet5.png");
}

// Soft clouds of colour in a band from lower left to upper right, faded out towards the
// picture's rim so that it has no edge on any screen.
void nebula(tools::Manifest& m) {
  constexpr int kW = 1100, kH = 640;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  Lcg random(7);
  const Rgb tones[] = {Rgb::of(235, 110, 200), Rgb::of(120, 110, 245), Rgb::of(90, 190, 235),
                       Rgb::of(200, 120, 255)};
  cairo_push_group(cr);
  for (int i = 0; i < 50; ++i) {
    const double t = random.next();
    const double x = 120 + t * (kW - 240) + (random.next() - 0.5) * 160;
    const double y = kH - 150 - t * (kH - 300) + (random.next() - 0.5) * 190;
    const double r = 70 + random.next() * 120;
    const Rgb tone = tones[i % 4];
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, tone.r, tone.g, tone.b, 0.16);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, tone.r, tone.g, tone.b, 0.07);
    cairo_pattern_add_color_stop_rgba(glow, 1, tone.r, tone.g, tone.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }
  cairo_pop_group_to_source(cr);
  // An elliptical window: whole in the middle, nothing at the rim.
  cairo_pattern_t* window = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(window, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(window, 0.6, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(window, 1, 0, 0, 0, 0);
  cairo_matrix_t toUnit;
  cairo_matrix_init_scale(&toUnit, 2.0 / kW, 2.0 / kH);
  cairo_matrix_translate(&toUnit, -kW / 2.0, -kH / 2.0);
  cairo_pattern_set_matrix(window, &toUnit);
  cairo_mask(cr, window);
  cairo_pattern_destroy(window);
  c.savePng(m, "assets/img/planets/nebulosa.png");
}

// "Fast" without words: white fast-forward chevrons with speed lines on a red-orange
// button.
void speedButton(tools::Manifest& m) {
  Canvas c(384, 384);
  const tools::ButtonFace f = tools::drawRoundButton(c, Rgb::of(250, 110, 60));
  const double s = f.radius, w = s * 0.17;
  for (double dx : {-0.08, 0.3}) {
    tools::symbolStroke(c,
                        Canvas::polyline({{f.cx + (dx - 0.16) * s, f.cy - 0.36 * s},
                                          {f.cx + (dx + 0.16) * s, f.cy},
                                          {f.cx + (dx - 0.16) * s, f.cy + 0.36 * s}}),
                        w, f);
  }
  for (double dy : {-0.26, 0.0, 0.26}) {
    const double len = dy == 0 ? 0.3 : 0.2;
    tools::symbolStroke(c,
                        Canvas::polyline({{f.cx - (0.72 - 0.3 + len) * s, f.cy + dy * s},
                                          {f.cx - (0.72 - 0.3) * s, f.cy + dy * s}}),
                        w * 0.6, f);
  }
  c.savePng(m, "assets/img/speed.png");
}

}  // namespace

int main(int argc, char** argv) {
  tools::Manifest manifest(tools::parseArgs(argc, argv));
  catPlanet(manifest);
  ringedPlanet(manifest);
  starryPlanet(manifest);
  moonPlanet(manifest);
  rockyPlanet(manifest);
  meteor(manifest);
  nebula(manifest);
  speedButton(manifest);
  manifest.commit();
  return 0;
}
