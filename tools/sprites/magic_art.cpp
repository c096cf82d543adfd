// Magic Town's sprites: the tower flames, the little helicopter, the plunger, the smoke
// wisp, the lightning spark, the wings and the kind purple wizard.
//
// Each sheet has a fixed picture size, so every drawing keeps to the box its pieces are
// packed in (noted per sprite); the packer stops the build when one grows past it.
#include "tools/sprites/magic_art.h"

#include <algorithm>
#include <cmath>

#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

constexpr double kTau = 2 * M_PI;

// A small deterministic noise in [-1, 1] for frame `frame`, slot `i`: the same picture on
// every build.
double wobble(int frame, int i) {
  const unsigned h = (frame * 73856093u) ^ (i * 19349663u) ^ 0x9e3779b9u;
  const unsigned x = (h ^ (h >> 13)) * 1274126177u;
  return ((x >> 8) & 0xffff) / 32767.5 - 1;
}

void starPath(cairo_t* cr, Pt c, double outer, double inner, double turnDegrees = 0) {
  cairo_new_sub_path(cr);
  for (int k = 0; k < 10; ++k) {
    const double a = (-90 + turnDegrees + k * 36) * M_PI / 180, r = k % 2 ? inner : outer;
    cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void roundStroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A round eye with its white highlight, or a closed one (a soft arc).
void kindEye(cairo_t* cr, Pt c, double r, bool closed) {
  if (closed) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y - r * 0.3, r, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, kOutline);
    roundStroke(cr, std::max(2.5, r * 0.45));
    return;
  }
  cairo_new_path(cr);
  ellipsePath(cr, c, r, r * 1.15);
  setColor(cr, Rgb::of(45, 30, 35));
  cairo_fill(cr);
  dot(cr, {c.x - r * 0.35, c.y - r * 0.45}, r * 0.4, kWhite);
}

void smileArc(cairo_t* cr, Pt c, double r, double width) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y - r * 0.5, r, 0.2 * M_PI, 0.8 * M_PI);
  setColor(cr, kOutline);
  roundStroke(cr, width);
}

// Circles joined into one soft shape with one outline around all of them (smoke, beard).
void puffs(cairo_t* cr, const std::vector<std::pair<Pt, double>>& circles, Rgb fill, Rgb line,
           double outline) {
  cairo_new_path(cr);
  for (const auto& [c, r] : circles) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, kTau);
  }
  setColor(cr, line);
  cairo_set_line_width(cr, 2 * outline);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

}  // namespace

// ---- flames: 56 x 100 frames, each within 49 x 98 so that six fit a row of the sheet.
void drawFlameFrame(cairo_t* cr, int frame) {
  struct Tone {
    Rgb outer, inner;
  };
  static const Tone tones[] = {{Rgb::of(70, 200, 90), Rgb::of(200, 250, 150)},
                               {Rgb::of(165, 90, 230), Rgb::of(235, 190, 255)},
                               {Rgb::of(255, 175, 40), Rgb::of(255, 240, 150)}};
  const Tone& tone = tones[(frame - 1) / 4];
  const int step = (frame - 1) % 4;
  static const double tipLift[] = {0, 7, 3, 9}, sway[] = {0, 4, -4, 2}, width[] = {19, 17, 18, 17};
  const double cx = 28, base = 95, w = width[step], tipY = 12 + tipLift[step], s = sway[step];
  auto flame = [&](double scale, double drop) {
    const double k = scale, top = base - (base - tipY) * k + drop;
    cairo_new_path(cr);
    curvePath(cr,
              {{cx - w * k * 0.62, base - 3},
               {cx - w * k, base - 22 * k},
               {cx - w * k * 0.7 + s * 0.3, base - 48 * k},
               {cx + s, top},
               {cx + w * k * 0.7 + s * 0.3, base - 48 * k},
               {cx + w * k, base - 22 * k},
               {cx + w * k * 0.62, base - 3}},
              true);
  };
  flame(1, 0);
  fillOutlined(cr, tone.outer, 3);
  flame(0.62, 4);
  setColor(cr, tone.inner);
  cairo_fill(cr);
  flame(0.3, 6);
  setColor(cr, kWhite, 0.9);
  cairo_fill(cr);
  // An ember that rises off the tip and fades.
  const double ember = step / 3.0;
  dot(cr, {cx - s - 6 + 12 * ember, 14 - 8 * ember}, 3.2 - ember, tone.inner, 1 - 0.6 * ember);
}

// ---- helicopter: 213 x 116 frames, within 186 x 114 (three in a row). Seen from the
// front so that it reads the same whichever way it flies; the cat holds the bar below.
void drawHelicopterFrame(cairo_t* cr, int frame) {
  const double cx = 106.5;
  const Rgb body = Rgb::of(255, 196, 60), bar = Rgb::of(120, 190, 235);
  // The rotor: four blades at a quarter turn apart, seen edge on, with a blur of speed.
  const double turn = (frame - 1) * M_PI / 6;
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 16}, 90, 7);
  setColor(cr, kWhite, 0.55);
  cairo_fill(cr);
  for (double a : {turn, turn + M_PI / 2}) {
    const double reach = 86 * std::cos(a);
    outlinedStroke(cr, {{cx - reach, 16}, {cx + reach, 16}}, 7, Rgb::of(235, 90, 80), 2.5, false);
  }
  // Mast and hub.
  outlinedStroke(cr, {{cx, 16}, {cx, 34}}, 7, Rgb::of(160, 160, 175), 2.5, false);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 16}, 9, 7);
  fillOutlined(cr, Rgb::of(235, 90, 80), 3);
  // The round cabin with its window and a friendly face on the bubble.
  fillMarkedOutlined(
      cr,
      [&] {
        ellipsePath(cr, {cx, 58}, 38, 28);
      },
      body, 3.5,
      [&] {
        ellipsePath(cr, {cx + 14, 74}, 40, 14);
        setColor(cr, body.darker(0.1));
        cairo_fill(cr);
      });
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 54}, 24, 16);
  fillOutlined(cr, Rgb::of(160, 220, 250), 3);
  cairo_new_path(cr);
  ellipsePath(cr, {cx - 9, 48}, 8, 4, -20);
  setColor(cr, kWhite, 0.85);
  cairo_fill(cr);
  // Skids left and right, and the bar the cat hangs from on two little ropes.
  for (double side : {-1.0, 1.0}) {
    outlinedStroke(cr, {{cx + side * 24, 80}, {cx + side * 34, 90}}, 4, Rgb::of(160, 160, 175), 2,
                   false);
    outlinedStroke(cr, {{cx + side * 22, 91}, {cx + side * 48, 91}}, 5, Rgb::of(160, 160, 175), 2,
                   false);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 10, 84);
    cairo_line_to(cr, cx + side * 14, 104);
    setColor(cr, kOutline);
    roundStroke(cr, 2.5);
  }
  outlinedStroke(cr, {{cx - 20, 105}, {cx + 20, 105}}, 6, bar, 2.5, false);
}

// ---- plunger: 87 x 239 frames, within 79 x 233 (three in a row, the picture is 233
// high). A red rubber cup with a happy face on a wooden handle: standing, pressed flat,
// popping up.
void drawPlungerFrame(cairo_t* cr, int frame) {
  struct Pose {
    double cupW, cupH, bottom, handleTop;
  };
  static const Pose poses[] = {{64, 56, 230, 14}, {72, 38, 230, 34}, {54, 68, 224, 6}};
  const Pose& p = poses[frame - 1];
  const double cx = 43.5, cupTop = p.bottom - p.cupH;
  const Rgb red = Rgb::of(230, 60, 65), wood = Rgb::of(210, 150, 90);
  outlinedStroke(cr, {{cx, p.handleTop + 8}, {cx, cupTop + 6}}, 11, wood, 3, false);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, p.handleTop + 5}, 9, 6);
  fillOutlined(cr, wood.darker(0.12), 3);
  const double w = p.cupW / 2;
  fillMarkedOutlined(
      cr,
      [&] {
        curvePath(cr,
                  {{cx - 9, cupTop},
                   {cx - w * 0.75, cupTop + p.cupH * 0.45},
                   {cx - w, p.bottom - 3},
                   {cx, p.bottom},
                   {cx + w, p.bottom - 3},
                   {cx + w * 0.75, cupTop + p.cupH * 0.45},
                   {cx + 9, cupTop}},
                  true);
      },
      red, 3.5,
      [&] {
        cairo_rectangle(cr, cx - w, p.bottom - 9, 2 * w, 12);
        setColor(cr, red.darker(0.18));
        cairo_fill(cr);
      });
  const double fy = cupTop + p.cupH * 0.5;
  const bool squeezed = frame == 2;
  kindEye(cr, {cx - 10, fy}, 4, squeezed);
  kindEye(cr, {cx + 10, fy}, 4, squeezed);
  smileArc(cr, {cx, fy + 8}, 6, 2.5);
}

// ---- smoke: 90 x 300 frames, within 88 wide (five in a row) and tall by their swell.
// Frame 13 is the fullest; frames 13 - k and 13 + k swell alike, and the frames that do
// not share a picture lean the other way.
void drawSmokeFrame(cairo_t* cr, int frame) {
  const double swell = std::min(frame, 26 - frame) / 13.0;
  const double lean = frame > 13 ? -1 : 1;
  const double height = 90 + 190 * swell, bottom = 296;
  const double r0 = 15 + 6 * swell, r1 = 22 + 16 * swell;
  const int n = 4 + static_cast<int>(std::lround(5 * swell));
  std::vector<std::pair<Pt, double>> circles;
  for (int i = 0; i < n; ++i) {
    const double t = n > 1 ? i / double(n - 1) : 0;
    const double r = r0 + (r1 - r0) * t;
    const double y = (bottom - r0) + ((bottom - height + r1) - (bottom - r0)) * t;
    const double sway = 9 * (1 - t) + 3 * t;  // the wisp curls most where it is thin
    const double x = 45 + lean * sway * std::sin(i * 1.9 + swell * 3);
    circles.push_back({{x, y}, r});
  }
  puffs(cr, circles, Rgb::of(240, 240, 246), Rgb::of(176, 176, 194), 1.5);
  // A paler band down one side gives the puff its roundness.
  for (const auto& [c, r] : circles)
    dot(cr, {c.x - r * 0.3, c.y - r * 0.25}, r * 0.45, kWhite, 0.8);
}

// ---- spark: 453 x 227 frames, within 400 x 180 (two by two). Lightning that crackles
// in a warm glow: above a storm tower it is a little crackle, stretched over the screen
// it is the sweep's flash.
void drawSparkFrame(cairo_t* cr, int frame) {
  const Pt c{226.5, 113.5};
  const double glow = 0.75 + 0.2 * (frame % 2);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, 194, 86);
  cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.97, 0.75, glow);
  cairo_pattern_add_color_stop_rgba(halo, 0.55, 1, 0.86, 0.4, glow * 0.5);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.8, 0.3, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  cairo_restore(cr);
  // Three bolts zigzag across, a new path every frame: the middle one bold.
  for (int bolt = 0; bolt < 3; ++bolt) {
    const double y0 = c.y + (bolt - 1) * 34;
    std::vector<Pt> points;
    for (int k = 0; k <= 6; ++k) {
      const double x = c.x - 150 + k * 50 + 10 * wobble(frame, bolt * 16 + k);
      const double swing = (k % 2 ? 1 : -1) * (bolt % 2 ? -1 : 1);
      const double reach = k == 0 || k == 6 ? 4 : 18 + 8 * wobble(frame, 40 + bolt * 16 + k);
      points.push_back({x, y0 + swing * reach});
    }
    const double width = bolt == 1 ? 14 : 8;
    outlinedStroke(cr, points, width, Rgb::of(255, 222, 60), 3, false);
    cairo_new_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (Pt p : points) cairo_line_to(cr, p.x, p.y);
    setColor(cr, Rgb::of(255, 252, 220));
    roundStroke(cr, width * 0.4);
  }
  // Little twinkles where the bolts end.
  for (int k = 0; k < 4; ++k) {
    const Pt at{c.x + (k < 2 ? -165.0 : 165.0),
                c.y + (k % 2 ? 28.0 : -28.0) + 8 * wobble(frame, 90 + k)};
    cairo_new_path(cr);
    starPath(cr, at, 11 + 3 * wobble(frame, 80 + k), 5, frame * 18.0);
    fillOutlined(cr, Rgb::of(255, 240, 140), 2.5);
  }
}

// ---- wings: 158 x 335 frames; the left wing of a pair, its root on the right near the
// potion it carries. The flap (frames 2, 3, 4, 5, 9, 10) beats down and sweeps back up.
void drawWingFrame(cairo_t* cr, int frame) {
  static const double angles[] = {10, 44, 28, 8, -14, -26, -26, -14, -32, 12, 44, 30, 30};
  const double angle = angles[frame - 1];
  const double spread = 0.85 + 0.15 * (angle + 32) / 76;  // feathers fan out at the top
  const Pt root{134, 176};
  const Rgb white = Rgb::of(253, 251, 246), shade = Rgb::of(222, 230, 244);
  cairo_save(cr);
  cairo_translate(cr, root.x, root.y);
  cairo_rotate(cr, angle * M_PI / 180);  // the wing points left: turning it clockwise lifts it
  cairo_scale(cr, 1, spread);
  // The wing points left: leading edge along the top, four round feathers below it.
  const std::vector<Pt> outline{{6, -8},    {-22, -30}, {-60, -40}, {-96, -36}, {-110, -22},
                                {-100, -8}, {-96, 8},   {-78, 6},   {-72, 22},  {-52, 20},
                                {-46, 34},  {-26, 28},  {-18, 38},  {2, 20}};
  fillMarkedOutlined(
      cr, [&] { curvePath(cr, outline, true); }, white, 4,
      [&] {
        ellipsePath(cr, {-50, 30}, 70, 18);
        setColor(cr, shade);
        cairo_fill(cr);
      });
  // Feather lines.
  setColor(cr, kOutline, 0.55);
  for (const auto& [a, b] : {std::pair<Pt, Pt>{{-84, -14}, {-96, 4}},
                             {{-62, -10}, {-72, 18}},
                             {{-40, -4}, {-46, 30}},
                             {{-20, 0}, {-20, 34}}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    roundStroke(cr, 2.5);
  }
  cairo_restore(cr);
}

// ---- wizard: 209 x 272 frames, within 193 x 270 (five in a row). A small round old
// wizard with a big kind face, a fluffy beard, a floppy starry hat and a wand whose star
// twinkles; he breathes, sways and blinks once per pass.
namespace {

const Rgb kRobe = Rgb::of(140, 85, 205), kRobeDark = Rgb::of(112, 64, 176);
const Rgb kSkin = Rgb::of(255, 214, 180), kBeard = Rgb::of(252, 252, 255);
const Rgb kGold = Rgb::of(255, 214, 70);

void wizardRobe(cairo_t* cr, double cx, double bob) {
  // Shoes under the hem.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 26, 258}, 18, 9);
    fillOutlined(cr, Rgb::of(120, 75, 50), 3.5);
  }
  const double top = 150 + bob;
  fillMarkedOutlined(
      cr,
      [&] {
        curvePath(cr,
                  {{cx - 30, top},
                   {cx - 52, top + 50},
                   {cx - 68, 252},
                   {cx, 258},
                   {cx + 68, 252},
                   {cx + 52, top + 50},
                   {cx + 30, top}},
                  true);
      },
      kRobe, 4,
      [&] {
        cairo_rectangle(cr, cx + 26, top, 60, 120);  // the shading band down one side
        setColor(cr, kRobeDark);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 80, 240, 160, 10);  // a golden hem
        setColor(cr, kGold);
        cairo_fill(cr);
        for (const Pt s : {Pt{cx - 30, 214}, Pt{cx + 22, 196}, Pt{cx + 4, 230}}) {
          cairo_new_path(cr);
          starPath(cr, {s.x, s.y + bob * 0.5}, 8, 3.5);
          setColor(cr, kGold);
          cairo_fill(cr);
        }
      });
}

void wizardHat(cairo_t* cr, double cx, double headY, double sway) {
  const double brim = headY - 30;
  const Pt tip{cx - 30 + sway, brim - 74};
  cairo_new_path(cr);
  curvePath(cr,
            {{cx - 40, brim},
             {cx - 26, brim - 40},
             {cx - 8, brim - 72},
             tip,
             {cx + 6, brim - 84},
             {cx + 22, brim - 44},
             {cx + 40, brim}},
            true);
  fillOutlined(cr, kRobe, 4);
  cairo_new_path(cr);
  starPath(cr, {cx + 4, brim - 34}, 11, 5, sway);
  fillOutlined(cr, kGold, 2.5);
  dot(cr, {cx - 16, brim - 56}, 4, kGold);
  cairo_new_path(cr);
  ellipsePath(cr, tip, 7, 7);
  fillOutlined(cr, kGold, 3);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, brim + 2}, 62, 13);
  fillOutlined(cr, kRobeDark, 4);
}

void wizardFace(cairo_t* cr, double cx, double headY, bool blink, double beardSway) {
  // Ears and head.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 40, headY + 4}, 9, 12);
    fillOutlined(cr, kSkin, 3.5);
  }
  cairo_new_path(cr);
  ellipsePath(cr, {cx, headY}, 42, 40);
  fillOutlined(cr, kSkin, 4);
  // The beard, a cloud that sways a little under the chin.
  std::vector<std::pair<Pt, double>> beard;
  for (int i = 0; i < 7; ++i) {
    const double a = M_PI * (0.05 + 0.9 * i / 6.0);
    beard.push_back(
        {{cx + 34 * std::cos(a) + beardSway * std::sin(a), headY + 18 + 30 * std::sin(a)},
         18 - std::abs(i - 3) * 1.5});
  }
  beard.push_back({{cx + beardSway, headY + 58}, 16});
  puffs(cr, beard, kBeard, kOutline, 2);
  // Cheeks, eyes under fluffy brows, a round nose over a moustache and a smile.
  for (double side : {-1.0, 1.0}) {
    dot(cr, {cx + side * 26, headY + 8}, 8, Rgb::of(250, 150, 150), 0.7);
    kindEye(cr, {cx + side * 15, headY - 6}, 7.5, blink);
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 16, headY - 22}, 12, 5, side * -10);
    fillOutlined(cr, kBeard, 2.5);
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 12, headY + 18}, 14, 7, side * 12);
    fillOutlined(cr, kBeard, 2.5);
  }
  smileArc(cr, {cx, headY + 29}, 7, 3);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, headY + 9}, 9, 8);
  fillOutlined(cr, Rgb::of(245, 160, 140), 3);
}

void wizardWand(cairo_t* cr, Pt hand, double phase) {
  const Pt top{hand.x - 22, hand.y - 50};
  outlinedStroke(cr, {hand, top}, 6, Rgb::of(150, 95, 60), 3, false);
  const double twinkle = 1 + 0.25 * std::sin(2 * phase);
  cairo_new_path(cr);
  starPath(cr, top, 16 * twinkle, 7 * twinkle, 10 * std::sin(phase));
  fillOutlined(cr, kGold, 3);
  dot(cr, {top.x - 3, top.y - 3}, 3, kWhite, 0.9);
  for (int k = 0; k < 3; ++k) {  // sparkles drifting off the star
    const double a = phase + k * kTau / 3;
    dot(cr, {top.x + 24 * std::cos(a), top.y + 16 * std::sin(a)}, 2.5 + std::sin(a),
        Rgb::of(255, 245, 180));
  }
}

}  // namespace

void drawWizardFrame(cairo_t* cr, int frame) {
  const double phase = (frame - 1) * kTau / 25;
  const double cx = 112, bob = 2.5 * std::sin(phase);
  const double headY = 124 + bob;
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 262}, 62, 6);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  wizardRobe(cr, cx, bob);
  // The arm that holds the wand, the face, the hat, the hand in front.
  const Pt hand{cx - 50, 190 + bob * 1.4};
  outlinedStroke(cr, {{cx - 26, 160 + bob}, {cx - 44, 180 + bob}, hand}, 18, kRobe, 4);
  wizardWand(cr, hand, phase);
  cairo_new_path(cr);
  ellipsePath(cr, hand, 10, 9);
  fillOutlined(cr, kSkin, 3);
  wizardFace(cr, cx, headY, frame == 18 || frame == 19, 3 * std::sin(phase + 1));
  wizardHat(cr, cx, headY, 6 * std::sin(phase - 0.8));
}

}  // namespace tools::sprites
