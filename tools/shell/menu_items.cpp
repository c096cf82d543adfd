// The pictures of the menu items: the piano, Learn and GAMES on the main menu, and the
// Kitty Room, Magic Town and Galaxy in the games pop-up. Each is a rounded card that the
// menu frames with its red border; its label badge covers the top-left corner.
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/shell/canvas.h"
#include "tools/shell/pictures.h"

namespace shell_art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kW = 360, kH = 520;  // twice the item's 180 x 260 units

// A card: rounded, clipped, with a background; `scene` draws the content inside.
void card(tools::Manifest& m, const std::string& name, Rgb top, Rgb bottom,
          const std::function<void(cairo_t*)>& scene) {
  Canvas c(kW, kH);
  auto* cr = c.cr();
  cairo_save(cr);
  roundedRectPath(cr, 0, 0, kW, kH, 34);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, kW, kH);
  fillPlain(cr, top);
  cairo_rectangle(cr, 0, kH * 0.62, kW, kH * 0.38);
  fillPlain(cr, bottom);
  scene(cr);
  cairo_restore(cr);
  c.savePng(m, "assets/img/" + name + ".png");
}

void keyboard(cairo_t* cr, double x, double y, double w, double h, int keys, int lit = -1) {
  roundedRectPath(cr, x - 10, y - 16, w + 20, h + 26, 14);
  fillOutlined(cr, rgb(200, 60, 60), 8);
  double kw = w / keys;
  for (int i = 0; i < keys; ++i) {
    roundedRectPath(cr, x + i * kw, y, kw, h, 6);
    fillOutlined(cr, i == lit ? rgb(255, 225, 90) : kWhite, 5);
  }
  const bool black[] = {true, true, false, true, true, true, false};
  for (int i = 0; i + 1 < keys; ++i) {
    if (!black[i % 7]) continue;
    roundedRectPath(cr, x + (i + 0.68) * kw, y, kw * 0.64, h * 0.6, 5);
    fillOutlined(cr, rgb(50, 40, 45), 4);
  }
}

void pianoItem(cairo_t* cr) {
  catHead(cr, 180, 190, 190, {.fur = rgb(245, 160, 70)});
  keyboard(cr, 30, 340, 300, 140, 7);
  noteGlyph(cr, 70, 90, 70, rgb(240, 90, 110), 5);
  noteGlyph(cr, 300, 110, 60, rgb(90, 150, 230), 5);
}

void guidedItem(cairo_t* cr) {
  // an open song book with a staff and cat-face notes, and a lit key below
  cairo_move_to(cr, 180, 90);
  cairo_curve_to(cr, 130, 60, 60, 60, 30, 80);
  cairo_line_to(cr, 30, 290);
  cairo_curve_to(cr, 60, 270, 130, 270, 180, 300);
  cairo_curve_to(cr, 230, 270, 300, 270, 330, 290);
  cairo_line_to(cr, 330, 80);
  cairo_curve_to(cr, 300, 60, 230, 60, 180, 90);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(255, 250, 235), 8);
  cairo_move_to(cr, 180, 90);
  cairo_line_to(cr, 180, 300);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  for (int page = 0; page < 2; ++page) {
    for (int line = 0; line < 5; ++line) {
      double x0 = page ? 195 : 45, y = 140 + line * 22;
      cairo_move_to(cr, x0, y);
      cairo_line_to(cr, x0 + 120, y);
    }
  }
  cairo_stroke(cr);
  const double heads[4][2] = {{80, 207}, {135, 174}, {230, 163}, {290, 196}};
  for (const auto& h : heads)
    catHead(cr, h[0], h[1], 46, {.fur = rgb(120, 120, 130), .stripes = false});
  keyboard(cr, 30, 360, 300, 120, 7, 2);
  // a pointing arrow above the lit key
  cairo_move_to(cr, 135, 320);
  cairo_line_to(cr, 165, 320);
  cairo_line_to(cr, 150, 345);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(255, 120, 60), 5);
}

void playItem(cairo_t* cr) {
  // toys: a ball of wool, a ball, and a star
  circlePath(cr, 120, 330, 80);
  fillOutlined(cr, rgb(240, 100, 140), 8);
  setColor(cr, darker(rgb(240, 100, 140), 0.2));
  cairo_set_line_width(cr, 6);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 120 + 30 - i * 20, 330 - 40 + i * 10, 70, 0.6 + i * 0.3, 2.4 + i * 0.3);
    cairo_stroke(cr);
  }
  circlePath(cr, 265, 380, 62);
  fillOutlined(cr, rgb(90, 160, 230), 8);
  cairo_rectangle(cr, 203, 370, 124, 20);
  fillPlain(cr, rgb(255, 230, 90));
  starPath(cr, 200, 150, 95, 45, 5, 0.2);
  fillOutlined(cr, rgb(255, 205, 50), 8);
  for (int side : {-1, 1}) {
    circlePath(cr, 200 + side * 22, 150, 8);
    fillPlain(cr, kOutline);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 200, 165, 16, 0.3, kPi - 0.3);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void salonItem(cairo_t* cr) {
  // a cosy room: a window with the moon, a cushion and a cat on it
  roundedRectPath(cr, 200, 60, 130, 120, 16);
  fillOutlined(cr, rgb(120, 180, 240), 8);
  cairo_move_to(cr, 265, 60);
  cairo_line_to(cr, 265, 180);
  cairo_move_to(cr, 200, 120);
  cairo_line_to(cr, 330, 120);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  ellipsePath(cr, 180, 430, 150, 45);
  fillOutlined(cr, rgb(220, 90, 90), 8);
  ellipsePath(cr, 180, 370, 90, 60);
  fillOutlined(cr, rgb(150, 150, 160), 8);
  catHead(cr, 180, 280, 170, {.fur = rgb(150, 150, 160), .eyes = rgb(240, 190, 60)});
}

void magicItem(cairo_t* cr) {
  // a wizard tower with a pointed hat roof and a star
  roundedRectPath(cr, 120, 200, 120, 260, 14);
  fillOutlined(cr, rgb(210, 190, 160), 8);
  cairo_move_to(cr, 100, 210);
  cairo_line_to(cr, 180, 40);
  cairo_line_to(cr, 260, 210);
  cairo_close_path(cr);
  fillOutlined(cr, rgb(120, 80, 200), 8);
  starPath(cr, 180, 140, 24, 11);
  fillOutlined(cr, rgb(255, 215, 60), 4);
  roundedRectPath(cr, 155, 250, 50, 70, 25);
  fillOutlined(cr, rgb(255, 220, 110), 6);
  roundedRectPath(cr, 150, 380, 60, 80, 28);
  fillOutlined(cr, rgb(140, 90, 60), 6);
  blob(cr, {{50, 460, 50}, {20, 430, 40}}, rgb(90, 170, 80), 6);
  blob(cr, {{310, 460, 50}, {340, 430, 40}}, rgb(90, 170, 80), 6);
}

void galaxyItem(cairo_t* cr) {
  for (int i = 0; i < 14; ++i) {
    double x = 30 + std::fmod(i * 97.0, 300.0), y = 30 + std::fmod(i * 61.0, 460.0);
    starPath(cr, x, y, 10 + i % 3 * 3, 4 + i % 3);
    fillPlain(cr, rgb(255, 240, 170));
  }
  // a ringed planet
  ellipsePath(cr, 180, 220, 150, 40);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 20);
  cairo_stroke(cr);
  ellipsePath(cr, 180, 220, 150, 40);
  setColor(cr, rgb(255, 200, 90));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  circlePath(cr, 180, 220, 90);
  fillOutlined(cr, rgb(240, 120, 170), 8);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kW, 220);
  cairo_clip(cr);
  ellipsePath(cr, 180, 220, 150, 40);
  setColor(cr, rgb(255, 200, 90));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  cairo_restore(cr);
  circlePath(cr, 90, 400, 50);
  fillOutlined(cr, rgb(110, 200, 230), 7);
  circlePath(cr, 280, 420, 30);
  fillOutlined(cr, rgb(170, 230, 110), 6);
}

}  // namespace

void drawMenuItems(tools::Manifest& m) {
  card(m, "piano_item", rgb(140, 205, 245), rgb(120, 200, 100), pianoItem);
  card(m, "guided_item", rgb(255, 230, 170), rgb(250, 200, 120), guidedItem);
  card(m, "play_item", rgb(200, 235, 160), rgb(150, 210, 100), playItem);
  card(m, "salon_item", rgb(250, 210, 160), rgb(200, 140, 100), salonItem);
  card(m, "magic_item", rgb(150, 200, 250), rgb(110, 190, 90), magicItem);
  card(m, "galaxy_item", rgb(70, 50, 140), rgb(30, 30, 80), galaxyItem);
}

}  // namespace shell_art
