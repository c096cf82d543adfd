// The menu's settings button and gear (the exit button is the app's own control picture), the music
// switch's two faces, the rating star and the ten language flags.
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/shell/canvas.h"
#include "tools/shell/pictures.h"

namespace shell_art {

namespace {

constexpr double kPi = std::numbers::pi;

// A round candy button: outline, a darker lower band, a shine at the top left.
void roundButton(cairo_t* cr, double x, double y, double r, Rgb fill) {
  // The sizes here are fractions of r, so the button keeps its look at any radius. With r = 134
  // the outline is about 12 wide.
  circlePath(cr, x, y, r);
  fillOutlined(cr, fill, r * 0.09);
  cairo_save(cr);
  // The clip is smaller than the button by half the outline width (0.045 of r against 0.09), so
  // the darker band stops at the inner edge of the outline instead of painting over it.
  circlePath(cr, x, y, r - r * 0.045);
  cairo_clip(cr);
  // The band is the top of a wide ellipse centred near the button's lower edge. It starts 0.4 r
  // below the centre (0.95 - 0.55), and the clip cuts off what hangs below the button.
  ellipsePath(cr, x, y + r * 0.95, r * 1.1, r * 0.55);
  fillPlain(cr, darker(fill, 0.15));
  cairo_restore(cr);
  ellipsePath(cr, x - r * 0.35, y - r * 0.5, r * 0.32, r * 0.18);
  fillPlain(cr, rgb(255, 255, 255, 0.7));
}

void drawSettingsButton(tools::Manifest& m) {
  Canvas c(300, 300);
  roundButton(c.cr(), 150, 150, 134, rgb(90, 170, 230));
  c.savePng(m, "assets/img/button.png");
}

void drawGear(tools::Manifest& m) {
  Canvas c(300, 300);
  auto* cr = c.cr();
  const int teeth = 8;
  const double outer = 118, inner = 92;
  cairo_new_sub_path(cr);
  // Four points make one tooth: inner, outer, outer, inner. With 8 teeth there are 32 points,
  // 11.25 degrees apart, so points 1 and 2 form the first tip and points 3 and 4 the valley after
  // it.
  for (int i = 0; i < teeth * 4; ++i) {
    double a = 2 * kPi * i / (teeth * 4);
    double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    cairo_line_to(cr, 150 + r * std::cos(a), 150 + r * std::sin(a));
  }
  cairo_close_path(cr);
  circlePath(cr, 150, 150, 38);
  // The hub circle lies in the same path as the teeth, so the even-odd rule leaves it as a clear
  // hole, whichever way the two outlines run.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillOutlined(cr, rgb(245, 245, 250), 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  c.savePng(m, "assets/img/config.png");
}

// The music switch: a wide pill; the label ON or OFF is drawn over it by the app.
void drawSwitchFace(tools::Manifest& m, const std::string& path, Rgb fill) {
  Canvas c(360, 180);
  auto* cr = c.cr();
  roundedRectPath(cr, 10, 10, 340, 160, 80);
  fillOutlined(cr, fill, 12);
  cairo_save(cr);
  // Inset by 6, half of the 12 wide outline, with the radius reduced by the same amount (80 to
  // 74), so the darker band stays inside the outline and follows its curve.
  roundedRectPath(cr, 16, 16, 328, 148, 74);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 120, 360, 60);
  fillPlain(cr, darker(fill, 0.15));
  cairo_restore(cr);
  roundedRectPath(cr, 50, 28, 150, 26, 13);
  fillPlain(cr, rgb(255, 255, 255, 0.55));
  c.savePng(m, path);
}

void drawStar(tools::Manifest& m) {
  Canvas c(130, 130);
  auto* cr = c.cr();
  // With one tip pointing up, a five-pointed star reaches 60 above its centre but only about 48.5
  // below (60 x cos 36 degrees). The centre at y = 70 instead of 65 makes up for that.
  starPath(cr, 65, 70, 60, 28, 5, 0.22);
  fillOutlined(cr, rgb(255, 205, 50), 6);
  starPath(cr, 65, 70, 34, 16, 5, 0.22);
  fillPlain(cr, rgb(255, 230, 120));
  ellipsePath(cr, 50, 50, 10, 6);
  fillPlain(cr, rgb(255, 255, 255, 0.85));
  c.savePng(m, "assets/img/star2.png");
}

// ---- flags: 260 x 180, rounded, outlined -------------------------------------------

constexpr int kFlagW = 260, kFlagH = 180;
// Shared by the clip and the outline in drawFlags, so that the corners of both match.
constexpr double kFlagRadius = 22;

// Colours run from left to right, or from top to bottom. Each stripe is one pixel too long, so no
// seam shows where edges fall between pixels (260 / 3 = 86.67). The next stripe covers the extra
// pixel, and the clip in drawFlags removes the last one's.
void stripes(cairo_t* cr, std::initializer_list<Rgb> colours, bool vertical) {
  int n = int(colours.size());
  int i = 0;
  for (auto colour : colours) {
    if (vertical) {
      cairo_rectangle(cr, kFlagW * i / double(n), 0, kFlagW / double(n) + 1, kFlagH);
    } else {
      cairo_rectangle(cr, 0, kFlagH * i / double(n), kFlagW, kFlagH / double(n) + 1);
    }
    fillPlain(cr, colour);
    ++i;
  }
}

void unionJack(cairo_t* cr) {
  const Rgb blue = rgb(20, 60, 140), red = rgb(210, 30, 45);
  cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
  fillPlain(cr, blue);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  auto diagonals = [&](Rgb colour, double width) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kFlagW, kFlagH);
    cairo_move_to(cr, kFlagW, 0);
    cairo_line_to(cr, 0, kFlagH);
    setColor(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  // Painted from back to front: each red lies on a wider white, and the upright cross covers the
  // diagonals where they meet. Both pairs leave 12 of white on either side: (36 - 12) / 2 and (56
  // - 32) / 2.
  diagonals(kWhite, 36);
  diagonals(red, 12);
  auto cross = [&](Rgb colour, double width) {
    cairo_rectangle(cr, 0, (kFlagH - width) / 2, kFlagW, width);
    cairo_rectangle(cr, (kFlagW - width) / 2, 0, width, kFlagH);
    fillPlain(cr, colour);
  };
  cross(kWhite, 56);
  cross(red, 32);
}

void japan(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
  fillPlain(cr, kWhite);
  circlePath(cr, kFlagW / 2.0, kFlagH / 2.0, 54);
  fillPlain(cr, rgb(200, 20, 50));
}

void korea(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
  fillPlain(cr, kWhite);
  const double cx = kFlagW / 2.0, cy = kFlagH / 2.0, r = 44;
  const Rgb red = rgb(205, 46, 58), blue = rgb(0, 71, 160);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // y grows downwards, so this positive angle, about 33.7 degrees, turns the disc clockwise.
  cairo_rotate(cr, std::atan2(2.0, 3.0));
  // the taegeuk: red top half, blue bottom half, with the two small swirl circles
  cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
  cairo_close_path(cr);
  fillPlain(cr, red);
  cairo_arc(cr, 0, 0, r, 0, kPi);
  cairo_close_path(cr);
  fillPlain(cr, blue);
  // The small circles must follow the halves. Each spans from the rim to the centre, so the red
  // one pushes into the blue half and the blue one into the red, which makes the S-shaped border.
  circlePath(cr, -r / 2, 0, r / 2);
  fillPlain(cr, red);
  circlePath(cr, r / 2, 0, r / 2);
  fillPlain(cr, blue);
  cairo_restore(cr);
  // four trigrams, simplified to three bars each
  const double offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& o : offsets) {
    cairo_save(cr);
    cairo_translate(cr, cx + o[0] * 88, cy + o[1] * 58);
    // The bars run parallel to the diagonal that joins the other two corners: top left and bottom
    // right turn by -0.59 radians, the other two by 0.59.
    cairo_rotate(cr, o[0] * o[1] > 0 ? -0.59 : 0.59);
    for (int bar = -1; bar <= 1; ++bar) {
      cairo_rectangle(cr, -18, bar * 11 - 3.5, 36, 7);
    }
    fillPlain(cr, rgb(20, 20, 20));
    cairo_restore(cr);
  }
}

void china(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
  fillPlain(cr, rgb(222, 41, 16));
  const Rgb yellow = rgb(255, 222, 0);
  starPath(cr, 52, 50, 30, 12);
  fillPlain(cr, yellow);
  const double small[4][2] = {{100, 20}, {120, 42}, {120, 70}, {100, 92}};
  for (const auto& s : small) {
    starPath(cr, s[0], s[1], 10, 4);
    fillPlain(cr, yellow);
  }
}

void portugal(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kFlagW * 0.4, kFlagH);
  fillPlain(cr, rgb(0, 102, 0));
  cairo_rectangle(cr, kFlagW * 0.4, 0, kFlagW * 0.6, kFlagH);
  fillPlain(cr, rgb(220, 20, 30));
  // Centred on the seam between green and red at x = 104, so it has to be drawn after both fields.
  circlePath(cr, kFlagW * 0.4, kFlagH / 2.0, 42);
  fillOutlined(cr, rgb(255, 220, 0), 4);
  roundedRectPath(cr, kFlagW * 0.4 - 20, kFlagH / 2.0 - 24, 40, 48, 12);
  fillOutlined(cr, kWhite, 5, rgb(220, 20, 30));
}

void arabic(cairo_t* cr) {
  // green with a white flowing script line and a sword beneath it
  cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
  fillPlain(cr, rgb(0, 110, 60));
  setColor(cr, kWhite);
  cairo_set_line_width(cr, 9);
  cairo_move_to(cr, 60, 80);
  for (int i = 0; i < 7; ++i) {
    double x = 60 + i * 20;
    // Each arch starts where the last one ended, from x = 60 to x = 200. The control points at y =
    // 50 only pull the curve, so it peaks at about y = 57.5.
    cairo_curve_to(cr, x + 5, 50, x + 12, 50, x + 20, 80);
  }
  cairo_stroke(cr);
  cairo_move_to(cr, 60, 118);
  cairo_line_to(cr, 200, 118);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_move_to(cr, 70, 108);
  cairo_line_to(cr, 70, 128);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

// The code becomes part of the file name. The draw function works with the flag's top left corner
// at (0, 0) and may paint past the edges, since drawFlags clips it.
struct Flag {
  const char* code;
  std::function<void(cairo_t*)> draw;
};

void drawFlags(tools::Manifest& m) {
  const Flag flags[] = {
      {"ar", arabic},
      {"en", unionJack},
      {"es",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, kFlagW, kFlagH);
         fillPlain(cr, rgb(198, 11, 30));
         // The yellow band takes the middle half, y = 45 to 135, over the red ground.
         cairo_rectangle(cr, 0, kFlagH / 4.0, kFlagW, kFlagH / 2.0);
         fillPlain(cr, rgb(255, 196, 0));
       }},
      {"fr",
       [](cairo_t* cr) {
         stripes(cr, {rgb(0, 85, 164), kWhite, rgb(239, 65, 53)}, true);
       }},
      {"it",
       [](cairo_t* cr) {
         stripes(cr, {rgb(0, 146, 70), kWhite, rgb(206, 43, 55)}, true);
       }},
      {"ja", japan},
      {"ko", korea},
      {"pt", portugal},
      {"ru",
       [](cairo_t* cr) {
         stripes(cr, {kWhite, rgb(0, 57, 166), rgb(213, 43, 30)}, false);
       }},
      {"zh", china},
  };
  for (const auto& flag : flags) {
    Canvas c(kFlagW + 16, kFlagH + 16);
    auto* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 8, 8);
    roundedRectPath(cr, 0, 0, kFlagW, kFlagH, kFlagRadius);
    cairo_clip(cr);
    flag.draw(cr);
    // Ends the clip and the shift before the outline is drawn; otherwise the outer half of its
    // stroke would be cut off. It also drops line widths and caps set by the flag's function.
    cairo_restore(cr);
    // Now in canvas coordinates, hence 8, 8. The stroke reaches 4 outwards, which leaves 4 of the
    // 8 pixel margin clear.
    roundedRectPath(cr, 8, 8, kFlagW, kFlagH, kFlagRadius);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    c.savePng(m, std::string("assets/img/flags/") + flag.code + "_btn.png");
  }
}

}  // namespace

// Each picture gets a Canvas of its own, so no drawing state passes from one call to the next.
void drawButtons(tools::Manifest& m) {
  drawSettingsButton(m);
  drawGear(m);
  drawSwitchFace(m, "assets/img/button3.png", rgb(110, 200, 70));
  drawSwitchFace(m, "assets/img/button4.png", rgb(200, 90, 90));
  drawStar(m);
  drawFlags(m);
}

}  // namespace shell_art
