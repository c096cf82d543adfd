// The splash's pictures: the title, and the sleeping cat's dream (the thought bubble, its
// mask, the dream picture, the warm texture behind the cat picture, and the cat picture).
#include <cmath>
#include <numbers>

#include "tools/shell/canvas.h"
#include "tools/shell/pictures.h"

namespace shell_art {

namespace {

constexpr double kPi = std::numbers::pi;

void drawTitle(tools::Manifest& m) {
  Canvas c(700, 500);
  auto* cr = c.cr();
  // a little piano under the name, the sleeping cat lies in front of it
  roundedRectPath(cr, 120, 250, 460, 150, 30);
  fillOutlined(cr, rgb(200, 60, 60), 10);
  for (int i = 0; i < 10; ++i) {
    roundedRectPath(cr, 140 + i * 42, 300, 42, 90, 8);
    fillOutlined(cr, kWhite, 6);
  }
  const bool black[] = {true, true, false, true, true, true, false, true, true};
  for (int i = 0; i < 9; ++i) {
    if (!black[i % 7]) continue;
    roundedRectPath(cr, 140 + i * 42 + 29, 300, 26, 55, 6);
    fillOutlined(cr, rgb(50, 40, 45), 5);
  }
  // cat ears on the piano's lid
  for (int side : {-1, 1}) {
    double x = 350 + side * 170;
    cairo_move_to(cr, x - 40, 256);
    cairo_line_to(cr, x + side * 10, 190);
    cairo_line_to(cr, x + 40, 256);
    cairo_close_path(cr);
    fillOutlined(cr, rgb(200, 60, 60), 10);
  }
  centredText(cr, "Tobbelkin", 350, 130, 118, rgb(255, 195, 76), 12, rgb(198, 10, 9));
  noteGlyph(cr, 40, 230, 80, rgb(120, 180, 240), 6);
  noteGlyph(cr, 640, 210, 80, rgb(240, 100, 140), 6);
  c.savePng(m, "assets/img/piano/splash-cat.png");
}

std::vector<Circle> bubbleCircles(double cx, double cy, double r) {
  std::vector<Circle> circles = {{cx, cy, r}};
  const int puffs = 9;
  for (int i = 0; i < puffs; ++i) {
    double a = 2 * kPi * i / puffs;
    circles.push_back({cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a), r * 0.2});
  }
  return circles;
}

// The big bubble floats 106 units below the top of a 3:2 screen, scaled to 0.4: its puffs
// reach 1.12 r (plus the outline) from the centre, so r stays below 106 / 0.4 / 1.12.
constexpr double kBubbleR = 282, kMaskR = 268;  // the mask a little inside the outline

void drawBubble(tools::Manifest& m) {
  Canvas c(900, 900);
  blob(c.cr(), bubbleCircles(450, 450, kBubbleR), rgb(255, 252, 255), 18, rgb(170, 120, 190));
  ellipsePath(c.cr(), 450 - kBubbleR * 0.42, 450 - kBubbleR * 0.64, 55, 27);
  fillPlain(c.cr(), rgb(240, 230, 250));
  c.savePng(m, "assets/img/piano/dream.png");
}

void drawMask(tools::Manifest& m) {
  // white shows, black hides; a black frame all round as masks need
  Canvas c(800, 800);
  auto* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 800, 800);
  fillPlain(cr, rgb(0, 0, 0));
  blob(cr, bubbleCircles(400, 400, kMaskR), kWhite, 0);
  c.savePng(m, "assets/img/piano/dream-mask.png");
}

void fish(cairo_t* cr, double x, double y, double size, Rgb fill) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 100, size / 100);
  ellipsePath(cr, 0, 0, 42, 26);
  cairo_move_to(cr, 34, 0);
  cairo_line_to(cr, 62, -24);
  cairo_line_to(cr, 62, 24);
  cairo_close_path(cr);
  fillOutlined(cr, fill, 6);
  circlePath(cr, -20, -5, 6);
  fillPlain(cr, kOutline);
  cairo_restore(cr);
}

void drawDreamPicture(tools::Manifest& m) {
  Canvas c(640, 640);
  auto* cr = c.cr();
  const Rgb bands[] = {rgb(120, 90, 190), rgb(150, 110, 210), rgb(180, 140, 225),
                       rgb(210, 170, 235)};
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, 0, i * 160, 640, 161);
    fillPlain(cr, bands[i]);
  }
  circlePath(cr, 470, 160, 80);
  fillOutlined(cr, rgb(255, 240, 170), 8);
  circlePath(cr, 505, 135, 70);
  fillPlain(cr, bands[0]);
  for (int i = 0; i < 16; ++i) {
    starPath(cr, 40 + std::fmod(i * 137.0, 560.0), 40 + std::fmod(i * 83.0, 300.0), 12, 5);
    fillPlain(cr, rgb(255, 245, 200));
  }
  fish(cr, 180, 330, 150, rgb(255, 150, 80));
  fish(cr, 400, 430, 110, rgb(120, 200, 240));
  fish(cr, 230, 520, 90, rgb(250, 120, 160));
  noteGlyph(cr, 120, 170, 90, rgb(255, 220, 90), 6);
  noteGlyph(cr, 540, 330, 80, rgb(255, 220, 90), 6);
  c.savePng(m, "assets/img/piano/sangrado.png");
}

void drawTexture(tools::Manifest& m) {
  Canvas c(640, 640);
  auto* cr = c.cr();
  // a warm sunburst badge with paw prints around the rim
  starPath(cr, 320, 320, 310, 270, 24, 0.3);
  fillOutlined(cr, rgb(255, 180, 90), 12);
  circlePath(cr, 320, 320, 250);
  fillOutlined(cr, rgb(255, 225, 160), 8);
  for (int i = 0; i < 10; ++i) {
    double a = 2 * kPi * i / 10;
    double x = 320 + 205 * std::cos(a), y = 320 + 205 * std::sin(a);
    ellipsePath(cr, x, y + 6, 16, 13);
    fillPlain(cr, rgb(240, 160, 90));
    for (int t = -1; t <= 1; ++t) {
      circlePath(cr, x + t * 12, y - 12 - (t == 0 ? 4 : 0), 6);
      fillPlain(cr, rgb(240, 160, 90));
    }
  }
  c.savePng(m, "assets/img/piano/textura.png");
}

void drawCatPicture(tools::Manifest& m) {
  Canvas c(640, 640);
  // Inside the big dream bubble (its puffs 130 units from its centre), where it first shows.
  catHead(c.cr(), 320, 330, 270, {.fur = rgb(245, 160, 70), .eyes = rgb(90, 170, 60)});
  c.savePng(m, "assets/img/piano/gato.png");
}

}  // namespace

void drawSplash(tools::Manifest& m) {
  drawTitle(m);
  drawBubble(m);
  drawMask(m);
  drawDreamPicture(m);
  drawTexture(m);
  drawCatPicture(m);
}

}  // namespace shell_art
