// The piano stage's creatures: the bird, the butterfly, the two mushrooms and the sheep.
#include <cmath>

#include "tools/sprites/art.h"
#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

constexpr double kTau = 2 * M_PI;

// A round-capped stroke along the lower part of a circle: a closed eye, a smile.
void lowerArc(cairo_t* cr, Pt centre, double r, double from, double to, double width) {
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, r, from * M_PI, to * M_PI);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void eye(cairo_t* cr, Pt c, double r, bool closed = false) {
  if (closed) {
    lowerArc(cr, {c.x, c.y - r * 0.3}, r, 0.15, 0.85, std::max(3.0, r * 0.4));
    return;
  }
  cairo_new_path(cr);
  ellipsePath(cr, c, r, r * 1.15);
  fillOutlined(cr, Rgb::of(35, 25, 30), std::max(2.0, r * 0.2));
  dot(cr, {c.x - r * 0.35, c.y - r * 0.45}, r * 0.38, kWhite);
}

void smile(cairo_t* cr, Pt c, double r) {
  lowerArc(cr, {c.x, c.y - r * 0.5}, r, 0.2, 0.8, std::max(3.0, r * 0.3));
}

// ---- bird: a round blue bird flying to the left, wings beating over eight frames.
void wing(cairo_t* cr, Pt shoulder, double angle, Rgb fill) {
  cairo_save(cr);
  cairo_translate(cr, shoulder.x, shoulder.y);
  cairo_rotate(cr, angle * M_PI / 180);
  cairo_new_path(cr);
  curvePath(cr, {{-10, 0}, {20, -30}, {70, -42}, {84, -30}, {44, 4}, {8, 8}}, true);
  fillOutlined(cr, fill, 5);
  cairo_restore(cr);
}

}  // namespace

void drawBirdFrame(cairo_t* cr, int frame) {
  const Rgb blue = Rgb::of(70, 150, 235), belly = Rgb::of(255, 236, 170);
  const double a = (frame - 1) * kTau / 8;
  const double beat = std::cos(a);  // 1 up, -1 down
  const Pt c{200, 182 + 6 * std::sin(a)};
  // Far wing, tail, body, head, near wing.
  wing(cr, {c.x + 6, c.y - 14}, -70 * beat - 30 - 180 + 180, blue.darker(0.2));
  cairo_new_path(cr);
  polygonPath(
      cr, {{c.x + 44, c.y - 4}, {c.x + 96, c.y - 26}, {c.x + 100, c.y + 8}, {c.x + 46, c.y + 14}});
  fillOutlined(cr, blue.darker(0.1), 5);
  cairo_new_path(cr);
  ellipsePath(cr, c, 56, 40, -6);
  fillKeep(cr, blue);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipsePath(cr, {c.x - 10, c.y + 28}, 46, 24);
  setColor(cr, belly);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  ellipsePath(cr, c, 56, 40, -6);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  const Pt h{c.x - 54, c.y - 26};
  cairo_new_path(cr);
  polygonPath(cr, {{h.x - 28, h.y - 6}, {h.x - 52, h.y + 4}, {h.x - 26, h.y + 12}});
  fillOutlined(cr, Rgb::of(250, 170, 40), 4);
  cairo_new_path(cr);
  ellipsePath(cr, h, 32, 30);
  fillOutlined(cr, blue, 5);
  dot(cr, {h.x + 6, h.y + 14}, 8, Rgb::of(250, 140, 150), 0.6);
  eye(cr, {h.x - 8, h.y - 4}, 8);
  wing(cr, {c.x - 4, c.y - 16}, -70 * beat - 20 + 180 - 180, blue.lighter(0.15));
}

void drawButterflyFrame(cairo_t* cr, int frame) {
  const Rgb orange = Rgb::of(255, 140, 30), dark = Rgb::of(90, 50, 40);
  // Seen from above: the wings open and close, frame 1 fully open.
  const double open = 0.18 + 0.82 * (0.5 + 0.5 * std::cos((frame - 1) * kTau / 16));
  const Pt c{83, 114};
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, side * open, 1);
    cairo_new_path(cr);
    curvePath(cr, {{2, -6}, {26, -48}, {56, -54}, {60, -30}, {40, -2}}, true);
    cairo_restore(cr);
    fillOutlined(cr, orange, 4);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, side * open, 1);
    cairo_new_path(cr);
    curvePath(cr, {{2, 2}, {36, 4}, {46, 30}, {24, 46}, {6, 30}}, true);
    cairo_restore(cr);
    fillOutlined(cr, orange.darker(0.08), 4);
    for (Pt spot : {Pt{48, -38}, Pt{30, 24}}) {
      dot(cr, {c.x + side * open * spot.x, c.y + spot.y}, 6 * std::max(0.4, open), kWhite);
    }
  }
  cairo_new_path(cr);
  ellipsePath(cr, {c.x, c.y}, 7, 34);
  fillOutlined(cr, dark, 4);
  cairo_new_path(cr);
  ellipsePath(cr, {c.x, c.y - 38}, 10, 10);
  fillOutlined(cr, dark, 4);
  for (double side : {-1.0, 1.0}) {
    outlinedStroke(
        cr, {{c.x + side * 3, c.y - 46}, {c.x + side * 10, c.y - 62}, {c.x + side * 18, c.y - 70}},
        2, dark, 1);
    dot(cr, {c.x + side * 18, c.y - 70}, 4, dark);
  }
}

namespace {

// A mushroom standing on `ground`: cap and stem sizes, a face on the stem.
struct Shroom {
  double cx, ground;
  double capW, capH, stemW, stemH;
  double lift = 0;  // gap between the stem and the ground
  double tilt = 0;  // cap tilt, degrees
  double look = 0;  // pupils, -1 left .. 1 right
  bool eyesShut = false;
  Rgb cap;
};

void drawShroom(cairo_t* cr, const Shroom& s) {
  const double stemTop = s.ground - s.lift - s.stemH;
  cairo_new_path(cr);
  curvePath(cr,
            {{s.cx - s.stemW * 0.42, stemTop + 6},
             {s.cx - s.stemW * 0.5, s.ground - s.lift - s.stemH * 0.4},
             {s.cx - s.stemW * 0.45, s.ground - s.lift},
             {s.cx + s.stemW * 0.45, s.ground - s.lift},
             {s.cx + s.stemW * 0.5, s.ground - s.lift - s.stemH * 0.4},
             {s.cx + s.stemW * 0.42, stemTop + 6}},
            true);
  fillOutlined(cr, Rgb::of(252, 240, 215), 6);
  const double fy = stemTop + s.stemH * 0.45;
  eye(cr, {s.cx - s.stemW * 0.2 + s.look * 4, fy}, s.stemW * 0.1, s.eyesShut);
  eye(cr, {s.cx + s.stemW * 0.2 + s.look * 4, fy}, s.stemW * 0.1, s.eyesShut);
  smile(cr, {s.cx + s.look * 3, fy + s.stemW * 0.22}, s.stemW * 0.12);
  dot(cr, {s.cx - s.stemW * 0.32, fy + s.stemW * 0.14}, s.stemW * 0.07, Rgb::of(250, 150, 150),
      0.7);
  dot(cr, {s.cx + s.stemW * 0.32, fy + s.stemW * 0.14}, s.stemW * 0.07, Rgb::of(250, 150, 150),
      0.7);
  cairo_save(cr);
  cairo_translate(cr, s.cx, stemTop + 10);
  cairo_rotate(cr, s.tilt * M_PI / 180);
  const double w = s.capW / 2, h = s.capH;
  const std::vector<Pt> cap{{-w, 0}, {-w * 0.92, -h * 0.55}, {-w * 0.5, -h * 0.93},
                            {0, -h}, {w * 0.5, -h * 0.93},   {w * 0.92, -h * 0.55},
                            {w, 0},  {0, h * 0.12}};
  fillMarkedOutlined(
      cr, [&] { curvePath(cr, cap, true); }, s.cap, 6,
      [&] {
        ellipsePath(cr, {w * 0.35, -h * 0.05}, w * 0.9, h * 0.3);
        setColor(cr, s.cap.darker(0.12));
        cairo_fill(cr);
        for (Pt spot : {Pt{-0.5, -0.55}, Pt{0.05, -0.8}, Pt{0.55, -0.5}, Pt{-0.15, -0.3}}) {
          cairo_new_path(cr);
          ellipsePath(cr, {spot.x * w, spot.y * h}, w * 0.14, h * 0.12);
          setColor(cr, kWhite, 0.95);
          cairo_fill(cr);
        }
      });
  cairo_restore(cr);
}

Rgb mushroomColour(int index) {
  static const Rgb colours[] = {Rgb::of(80, 150, 240), Rgb::of(250, 130, 190),
                                Rgb::of(160, 100, 220), Rgb::of(235, 60, 55),
                                Rgb::of(250, 205, 50)};
  return colours[index];
}

}  // namespace

namespace {

// The little cloud the bouncing mushroom rides: the stage shows its frame's foot 40 units
// above the wall, so it floats on purpose. `squash` flattens it under a landing.
void rideCloud(cairo_t* cr, double cx, double top, double squash) {
  const double ry = 26 * (1 - squash);
  const struct {
    double x, y, r;
  } puffs[] = {{cx, top + ry, 44 + 8 * squash}, {cx - 44, top + ry * 1.3, 30},
               {cx + 44, top + ry * 1.3, 30}};
  // One outline round the whole cloud: stroked wide, then filled over its inner half.
  cairo_new_path(cr);
  for (const auto& c : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, c.r, 0, kTau);
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  setColor(cr, kWhite);
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, top + ry * 1.9}, 56, 8);
  setColor(cr, Rgb::of(200, 225, 245));
  cairo_fill(cr);
}

}  // namespace

void drawMushroomFrame(cairo_t* cr, int frame) {
  // Four key poses per colour: rest, squash, stretch, up in the air. Narrow (at most 166 px
  // across, outline included) so that where the stage starts it, 1000 units left of the
  // sleeping cat, it lies wholly beyond the left edge of a 2.2:1 screen.
  const int pose = (frame - 1) % 4;
  const double ground = 352;
  Shroom s{157, ground, 150, 84, 74, 76, 0, 0, 0, false, mushroomColour((frame - 1) / 4)};
  if (pose == 1) {
    s.capW = 160, s.capH = 68, s.stemW = 84, s.stemH = 58, s.eyesShut = true;
  } else if (pose == 2) {
    s.capW = 130, s.capH = 94, s.stemW = 64, s.stemH = 104, s.lift = 8;
  } else if (pose == 3) {
    s.lift = 44;
  }
  rideCloud(cr, 157, ground - 8, pose == 1 ? 0.3 : 0);
  drawShroom(cr, s);
}

void drawRedMushroomFrame(cairo_t* cr, int frame) {
  // Seated (frame 1), looking about (2-21), getting up (22-32), walking (33-40); faces left.
  Shroom s{304, 424, 200, 110, 100, 86, 0, 0, 0, false, mushroomColour(3)};
  double legs = 0, phase = 0;
  if (frame == 1) {
    s.eyesShut = true;
  } else if (frame <= 21) {
    const int i = frame - 2;  // 2 and 21 match, 7 to 9 hold
    const int k = i >= 5 && i <= 7 ? 5 : (i == 19 ? 0 : i);
    s.look = std::sin(k * kTau / 19);
    s.tilt = -6 * s.look;
  } else if (frame <= 32) {
    const int i = frame <= 24 ? 0 : frame - 22;  // 22 is the seated frame, 23 and 24 match
    legs = std::min(1.0, i / 10.0);
    s.eyesShut = frame == 22;
  } else {
    legs = 1;
    phase = (frame - 33) * kTau / 8;
  }
  const double legLen = 36 * legs;
  s.lift = legLen + (legs > 0 ? 3 * std::abs(std::sin(phase)) : 0);
  s.tilt += 3 * std::sin(phase);
  cairo_new_path(cr);
  ellipsePath(cr, {304, 424}, 80, 5);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  if (legs > 0.05) {
    for (double side : {-1.0, 1.0}) {
      const double swing = side * 16 * std::sin(phase);
      const Pt hip{304 + side * 22, 424 - s.lift - 4};
      const Pt foot{304 + side * 22 + swing, 420};
      outlinedStroke(cr, {hip, foot}, 12, Rgb::of(252, 240, 215), 5, false);
      cairo_new_path(cr);
      ellipsePath(cr, {foot.x - 6, foot.y}, 14, 7);
      fillOutlined(cr, Rgb::of(170, 100, 60), 5);
    }
  }
  drawShroom(cr, s);
}

namespace {

// ---- sheep: a white woolly cloud with a dark face, facing left.
struct SheepPose {
  double lift = 0, headDown = 0, chew = 0, legPhase = 0, stride = 0, crouch = 0;
};

void wool(cairo_t* cr, Pt c, double rx, double ry, Rgb fill) {
  std::vector<Pt> puffs;
  for (int i = 0; i < 12; ++i) {
    const double a = i * kTau / 12;
    puffs.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  cairo_new_path(cr);
  for (Pt p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.x, p.y, ry * 0.42, 0, kTau);
  }
  ellipsePath(cr, c, rx, ry);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

void drawSheep(cairo_t* cr, const SheepPose& p) {
  const Rgb face = Rgb::of(92, 78, 90), woolWhite = Rgb::of(252, 250, 244);
  const double ground = 250, by = 168 - p.lift + p.crouch;
  cairo_new_path(cr);
  ellipsePath(cr, {150, ground - 3}, 80 * std::max(0.5, 1 - p.lift / 120), 6);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  auto legAt = [&](double x, double offset, Rgb c) {
    const double a = p.legPhase + offset;
    const double fx = x + p.stride * std::cos(a);
    const double fy = ground - 6 - p.lift - (p.stride > 0 ? 8 * std::max(0.0, std::sin(a)) : 0);
    outlinedStroke(cr, {{x, by + 20}, {fx, fy}}, 12, c, 4, false);
  };
  legAt(112, M_PI, face.lighter(0.15));
  legAt(192, 0, face.lighter(0.15));
  wool(cr, {155, by}, 68, 40, woolWhite.darker(0.03));
  legAt(100, 0, face);
  legAt(180, M_PI, face);
  // The head: down at the grass or up; the jaw chews.
  const double hx = 78 - 8 * p.headDown, hy = by - 22 + 62 * p.headDown;
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, -p.headDown * 0.6);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipsePath(cr, {side * 24 + 6, -14}, 16, 8, side * 25);
    fillOutlined(cr, face, 4);
  }
  cairo_new_path(cr);
  ellipsePath(cr, {0, 4 + p.chew}, 26, 32);
  fillOutlined(cr, face, 5);
  wool(cr, {4, -22}, 16, 10, woolWhite);
  for (double ex : {-9.0, 11.0}) {  // white eyes, so they show on the dark face
    cairo_new_path(cr);
    ellipsePath(cr, {ex, 0}, 9, 10);
    fillOutlined(cr, kWhite, 2.5);
    eye(cr, {ex - 1, 1}, 5);
  }
  dot(cr, {-4, 24 + p.chew}, 3, Rgb::of(240, 150, 160));
  dot(cr, {6, 24 + p.chew}, 3, Rgb::of(240, 150, 160));
  cairo_restore(cr);
  if (p.headDown > 0.8) {  // the grass it eats
    for (int k = 0; k < 4; ++k) {
      outlinedStroke(cr, {{54.0 + k * 10, ground - 2}, {50.0 + k * 12, ground - 20 - (k % 2) * 8}},
                     4, Rgb::of(110, 200, 80), 2, false);
    }
  }
}

SheepPose sheepPose(int frame) {
  SheepPose p;
  if (frame <= 20) {  // grazing, chewing
    p.headDown = 1;
    p.chew = 3 * std::sin((frame - 1) * kTau / 5);
  } else if (frame <= 30) {  // head up out of grazing
    p.headDown = 1 - (frame - 20) / 10.0;
  } else if (frame <= 35) {  // jump: crouch, rise, top, fall
    static const double lifts[] = {0, 30, 56, 66, 34};
    p.lift = lifts[frame - 31];
    p.crouch = frame == 31 ? 10 : 0;
    p.stride = frame == 33 || frame == 34 ? 4 : 0;
  } else if (frame <= 45) {  // head down into grazing
    p.headDown = (frame - 35) / 10.0;
  } else {
    p.legPhase = (frame - 46) * kTau / 15;
    p.stride = 14;
    p.lift = 2 * std::abs(std::sin(p.legPhase));
  }
  return p;
}

}  // namespace

void drawSheepFrame(cairo_t* cr, int frame) {
  // Drawn at the size of the stage's cats (the sprite is shown at 0.76, they at 0.5), its
  // feet 203 px down the frame, on the wall's top as the stage places it; its highest
  // jump stays below the staff.
  cairo_save(cr);
  cairo_translate(cr, 150, 203);
  cairo_scale(cr, 0.55, 0.55);
  cairo_translate(cr, -150, -250);
  drawSheep(cr, sheepPose(frame));
  cairo_restore(cr);
}

}  // namespace tools::sprites
