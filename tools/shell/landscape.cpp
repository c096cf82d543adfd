// The menu's scrolling landscape: rows of tiles that join without a seam, the clouds,
// the rainbow and the flowers.
//
// A row tile is periodic in x: every ridge is a sum of sines with a whole number of
// cycles across the tile, and every shape that crosses an edge is drawn again one tile
// width away, so the right edge continues the left edge exactly.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/shell/canvas.h"
#include "tools/shell/pictures.h"

namespace shell_art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kTile = 1100;  // every row tile is this wide (the menu places rows by it)

// One sine term of a ridge: amplitude in pixels, phase in radians. The phase shifts the wave
// sideways without breaking the join at the tile edge.
struct Wave {
  int cycles;  // whole cycles across the tile keep the ridge periodic
  double amplitude;
  double phase;
};

// Returns the ridge's y at x. Since y grows downwards, a positive sum lowers the ridge below base.
// With whole cycles, moving x by kTile adds full turns only (2 cycles add 4 pi), so both tile
// edges get the same height and slope.
double ridge(double x, double base, const std::vector<Wave>& waves) {
  double y = base;
  for (const auto& w : waves) y += w.amplitude * std::sin(2 * kPi * w.cycles * x / kTile + w.phase);
  return y;
}

// The area under a periodic ridge, outlined along the ridge only (never at the tile edges).
void ridgeBand(cairo_t* cr, int height, double base, const std::vector<Wave>& waves, Rgb fill,
               double outlineWidth, Rgb outline) {
  // Both passes overrun the tile by 10 pixels on each side, so the stroke's ends fall outside the
  // canvas and the line reaches the edges at full width.
  cairo_move_to(cr, -10, height + 10);
  for (int x = -10; x <= kTile + 10; x += 2) cairo_line_to(cr, x, ridge(x, base, waves));
  cairo_line_to(cr, kTile + 10, height + 10);
  cairo_close_path(cr);
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The ridge is traced again as an open line, because stroking the closed area would also outline
  // its sides and bottom. After cairo_new_path the first cairo_line_to acts as a move.
  for (int x = -10; x <= kTile + 10; x += 2) cairo_line_to(cr, x, ridge(x, base, waves));
  setColor(cr, outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_stroke(cr);
}

// Draws `shape` at x, and again one tile to the left and right so edge-crossers wrap.
void wrapped(double x, const std::function<void(double)>& shape) {
  // Copies that fall outside the canvas are simply clipped. The callback gets only x, so it must
  // draw the same shape each time; a size or height that varied between calls would show at the
  // seam.
  for (double dx : {-double(kTile), 0.0, double(kTile)}) shape(x + dx);
}

void drawCloudRow(tools::Manifest& m) {
  Canvas c(kTile, 300);
  auto* cr = c.cr();
  Rgb soft = rgb(150, 170, 200);
  for (int i = 0; i < 6; ++i) {
    // Whole steps of a sixth of the tile, nudged by a sine to look irregular but come out the same
    // on each run. Cloud 0 lands at x 0, y 180, r 60, so it straddles the left edge and its copy
    // at 1100 fills the right one.
    double x = i * kTile / 6.0 + 40 * std::sin(i * 2.1);
    double y = 150 + 30 * std::cos(i * 1.7);
    double r = 60 + 18 * std::sin(i * 3.3);
    wrapped(x, [&](double cx) {
      blob(cr,
           {{cx - r, y + 20, r * 0.7},
            {cx, y, r},
            {cx + r * 0.9, y + 15, r * 0.75},
            {cx + r * 0.2, y + 40, r * 0.8}},
           kWhite, 8, soft);
    });
  }
  c.savePng(m, "assets/img/nubes.png");
}

// A single cloud rather than a row tile, so it needs no wrapping: with its outline it spans x 64
// to 556 of the 600-pixel canvas.
void drawCloud(tools::Manifest& m) {
  Canvas c(600, 300);
  blob(c.cr(),
       {{150, 190, 80},
        {260, 130, 110},
        {390, 150, 95},
        {480, 200, 70},
        {320, 210, 90},
        {200, 220, 70}},
       kWhite, 12, rgb(140, 160, 195));
  // a lighter shine on the top
  ellipsePath(c.cr(), 240, 95, 45, 18);
  fillPlain(c.cr(), rgb(255, 255, 255, 0.9));
  c.savePng(m, "assets/img/nube.png");
}

void drawMountains(tools::Manifest& m) {
  const int h = 400;
  Canvas c(kTile, h);
  auto* cr = c.cr();
  std::vector<Wave> far = {{2, 70, 0.4}, {3, 35, 1.9}, {5, 12, 0.2}};
  ridgeBand(cr, h, 170, far, rgb(160, 140, 205), 10, rgb(110, 90, 150));
  // snow caps: between the ridge and a wavy snow line, only where the peaks rise above it
  auto snowLine = [](double x) { return 128 + 10 * std::sin(2 * kPi * 6 * x / kTile); };
  // The outline runs right along the higher of ridge and snow line (the smaller y), then back
  // along the snow line. With the ridge at 90 and the line at 130, 40 pixels of snow appear; with
  // the ridge at 200 both edges coincide and nothing is filled. The snow line has 6 whole cycles,
  // so it tiles as well.
  cairo_move_to(cr, -10, ridge(-10, 170, far));
  for (int x = -10; x <= kTile + 10; x += 2)
    cairo_line_to(cr, x, std::min(ridge(x, 170, far), snowLine(x)));
  for (int x = kTile + 10; x >= -10; x -= 2) cairo_line_to(cr, x, snowLine(x));
  cairo_close_path(cr);
  fillPlain(cr, rgb(250, 250, 255));
  // The snow has covered the lower half of the ridge outline, so the ridge is stroked again in the
  // same colour and width.
  for (int x = -10; x <= kTile + 10; x += 2) cairo_line_to(cr, x, ridge(x, 170, far));
  setColor(cr, rgb(110, 90, 150));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // a shading band lower down
  std::vector<Wave> shade = {{2, 40, 2.4}, {4, 14, 0.9}};
  // Taking the larger y keeps the band at least 40 pixels below the ridge: where the ridge is at
  // 280, the band starts no higher than 320. It is filled without a stroke, so it can stop exactly
  // at the tile edges.
  cairo_move_to(cr, 0, h);
  for (int x = 0; x <= kTile; x += 2)
    cairo_line_to(cr, x, std::max(ridge(x, 300, shade), ridge(x, 170, far) + 40));
  cairo_line_to(cr, kTile, h);
  cairo_close_path(cr);
  fillPlain(cr, rgb(140, 120, 190));
  c.savePng(m, "assets/img/montana2.png");
}

// The trunk goes first and three tiers follow from top to bottom, each wider and overlapping the
// one above. For height 200, measured up from baseY, the tiers span 200 to 104, 156 to 64 and 112
// to 24, with half widths 55, 77 and 99. The trunk reaches 10 below baseY.
void pine(cairo_t* cr, double x, double baseY, double height, Rgb green) {
  double w = height * 0.5;
  cairo_rectangle(cr, x - w * 0.1, baseY - height * 0.15, w * 0.2, height * 0.2);
  fillOutlined(cr, rgb(140, 90, 60), 6);
  for (int tier = 0; tier < 3; ++tier) {
    double top = baseY - height + tier * height * 0.22;
    double bottom = baseY - height * 0.12 - (2 - tier) * height * 0.2;
    double half = w * (0.55 + tier * 0.22);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + half * 0.3, top + 10, x + half, bottom - 10, x + half, bottom);
    cairo_curve_to(cr, x + half * 0.3, bottom + 12, x - half * 0.3, bottom + 12, x - half, bottom);
    cairo_curve_to(cr, x - half, bottom - 10, x - half * 0.3, top + 10, x, top);
    cairo_close_path(cr);
    fillOutlined(cr, tier % 2 ? darker(green, 0.1) : green, 7);
  }
}

void drawPines(tools::Manifest& m) {
  const int h = 260;
  Canvas c(kTile, h);
  auto* cr = c.cr();
  const int count = 11;
  for (int i = 0; i < count; ++i) {
    double x = i * double(kTile) / count + 25 * std::sin(i * 2.7);
    double height = 170 + 50 * std::sin(i * 1.3 + 0.5);
    Rgb green = i % 2 ? rgb(60, 150, 90) : rgb(50, 130, 85);
    // Neighbouring trees overlap, so their order matters at the seam too. Drawing all three copies
    // of a tree before the next one gives the same overlaps at both edges. The base at h - 20
    // leaves room for the trunk's foot.
    wrapped(x, [&](double px) { pine(cr, px, h - 20, height, green); });
  }
  c.savePng(m, "assets/img/pinos.png");
}

void drawMeadows(tools::Manifest& m) {
  const int h = 200;
  Canvas c(kTile, h);
  auto* cr = c.cr();
  // The far meadow goes first and the nearer one, with its lower base, covers its bottom part.
  // Both are sums of whole cycles, so they need no wrapped copies.
  ridgeBand(cr, h, 70, {{2, 25, 0.0}, {3, 14, 2.0}, {7, 4, 1.0}}, rgb(150, 210, 90), 8,
            rgb(90, 140, 60));
  ridgeBand(cr, h, 120, {{3, 16, 1.1}, {5, 8, 0.3}}, rgb(130, 195, 75), 6, rgb(95, 150, 60));
  c.savePng(m, "assets/img/prados.png");
}

void drawGround(tools::Manifest& m) {
  const int h = 140;
  Canvas c(kTile, h);
  auto* cr = c.cr();
  // The soil starts at y 30, just above the lower edge of the grass, which runs between 32 and 47,
  // so no gap shows between them.
  cairo_rectangle(cr, 0, 30, kTile, h - 30);
  fillPlain(cr, rgb(190, 130, 80));
  cairo_rectangle(cr, 0, 90, kTile, h - 90);
  fillPlain(cr, rgb(170, 112, 70));
  // pebbles
  for (int i = 0; i < 22; ++i) {
    double x = i * kTile / 22.0 + 12 * std::sin(i * 5.1);
    double y = 70 + 40 * std::fabs(std::sin(i * 2.3));
    wrapped(x, [&](double px) {
      ellipsePath(cr, px, y, 9 + 4 * std::sin(i * 1.9), 6);
      fillOutlined(cr, rgb(215, 165, 115), 3, rgb(140, 90, 55));
    });
  }
  // the grass edge: scallops, a whole number of them across the tile
  const int scallops = 44;
  // 1100 / 44 gives steps of 25, so a joint between scallops falls exactly on each tile edge, at y
  // 32 on both.
  const double step = double(kTile) / scallops;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 0, 32);
  for (int i = 0; i < scallops; ++i) {
    double x0 = i * step;
    cairo_curve_to(cr, x0 + step * 0.2, 52, x0 + step * 0.8, 52, x0 + step, 32);
  }
  cairo_line_to(cr, kTile, 0);
  cairo_close_path(cr);
  setColor(cr, rgb(110, 180, 60));
  cairo_fill(cr);
  // Only the scalloped edge is traced again for the stroke; outlining the closed grass shape would
  // draw lines down the tile sides and show a seam.
  cairo_move_to(cr, 0, 32);
  for (int i = 0; i < scallops; ++i) {
    double x0 = i * step;
    cairo_curve_to(cr, x0 + step * 0.2, 52, x0 + step * 0.8, 52, x0 + step, 32);
  }
  setColor(cr, rgb(70, 120, 40));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, 0, kTile, 8);
  fillPlain(cr, rgb(130, 200, 75));
  c.savePng(m, "assets/img/suelo3.png");
}

void drawRainbow(tools::Manifest& m) {
  Canvas c(1000, 520);
  auto* cr = c.cr();
  const Rgb bands[] = {rgb(235, 80, 80),  rgb(250, 160, 60), rgb(250, 220, 80),
                       rgb(120, 200, 90), rgb(90, 160, 230), rgb(160, 110, 210)};
  double r = 470;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const auto& band : bands) {
    cairo_new_path(cr);
    // From kPi to 2 * kPi the arc passes over the top, as y grows downwards.
    cairo_arc(cr, 500, 500, r, kPi, 2 * kPi);
    setColor(cr, band);
    cairo_set_line_width(cr, 40);
    cairo_stroke(cr);
    // Bands are 40 wide but step inwards by 38, so each overlaps the one before by 2 pixels and no
    // background shows between colours.
    r -= 38;
  }
  // The clouds are drawn last to sit over the feet of the arc. The second is the first mirrored
  // about x 500, with 70 becoming 930.
  blob(cr, {{70, 470, 55}, {130, 490, 45}, {20, 495, 30}}, kWhite, 8, rgb(140, 160, 195));
  blob(cr, {{930, 470, 55}, {870, 490, 45}, {980, 495, 30}}, kWhite, 8, rgb(140, 160, 195));
  c.savePng(m, "assets/img/rainbow.png");
}

void drawFlowers(tools::Manifest& m) {
  {
    Canvas c(60, 180);
    auto* cr = c.cr();
    cairo_move_to(cr, 30, 180);
    cairo_curve_to(cr, 26, 120, 34, 60, 30, 8);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    // Same curve as the first stroke: 7 wide over 14 leaves a dark border of 3.5 on each side.
    // Change both curves together.
    cairo_move_to(cr, 30, 180);
    cairo_curve_to(cr, 26, 120, 34, 60, 30, 8);
    setColor(cr, rgb(90, 170, 60));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
      // The left leaf joins the stem at y 110 and the right one at 80, so the pair is staggered.
      double y = side < 0 ? 110 : 80;
      cairo_move_to(cr, 30, y);
      cairo_curve_to(cr, 30 + side * 10, y - 25, 30 + side * 26, y - 22, 30 + side * 26, y - 30);
      cairo_curve_to(cr, 30 + side * 22, y - 8, 30 + side * 12, y, 30, y);
      cairo_close_path(cr);
      fillOutlined(cr, rgb(110, 190, 70), 4);
    }
    c.savePng(m, "assets/img/flor_rama.png");
  }
  // petalLength is a fraction of 80, half the canvas side.
  struct Kind {
    Rgb petal, heart;
    int petals;
    double petalLength;
  };
  const Kind kinds[] = {{kWhite, rgb(250, 200, 50), 8, 0.55},
                        {rgb(240, 90, 110), rgb(255, 230, 120), 5, 0.6},
                        {rgb(120, 150, 240), rgb(255, 240, 170), 6, 0.5}};
  int number = 1;
  for (const auto& k : kinds) {
    Canvas c(160, 160);
    auto* cr = c.cr();
    for (int i = 0; i < k.petals; ++i) {
      double a = 2 * kPi * i / k.petals - kPi / 2;
      cairo_save(cr);
      cairo_translate(cr, 80, 80);
      cairo_rotate(cr, a);
      // A petal lies along the rotated x axis, with -kPi / 2 turning the first one up. For
      // petalLength 0.55 the centre is 33 out and the radius 22, so it spans 11 to 55 from the
      // middle. The heart, of radius 22 and drawn later, hides the inner ends.
      ellipsePath(cr, 80 * k.petalLength * 0.75, 0, 80 * k.petalLength * 0.5,
                  80 * k.petalLength * 0.3);
      cairo_restore(cr);
      fillOutlined(cr, k.petal, 5);
    }
    circlePath(cr, 80, 80, 22);
    fillOutlined(cr, k.heart, 5);
    circlePath(cr, 74, 74, 6);
    fillPlain(cr, lighter(k.heart, 0.6));
    // File numbers follow the order of kinds, from flor_1 to flor_3, so reordering the array swaps
    // the pictures behind the names.
    c.savePng(m, "assets/img/flor_" + std::to_string(number++) + ".png");
  }
}

}  // namespace

// Each call draws on canvases of its own and saves them through the manifest, so no cairo state
// carries over from one picture to the next.
void drawLandscape(tools::Manifest& m) {
  drawCloudRow(m);
  drawCloud(m);
  drawMountains(m);
  drawPines(m);
  drawMeadows(m);
  drawGround(m);
  drawRainbow(m);
  drawFlowers(m);
}

}  // namespace shell_art
