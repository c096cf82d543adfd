/*
 * Draws one frame of a cat by combining a look (coat pattern and colours, chosen by variant) with
 * a pose (positions and angles, chosen by frame). The pose is first turned into a body outline
 * with shoulder, hip and rump, from which the legs and tail hang. The parts are then painted from
 * back to front, each covering what lies behind it, so the order of the calls decides what hides
 * what. Colours and line settings are left on the shared cairo context, and each part sets what it
 * needs.
 */
#include "tools/sprites/cat_art.h"

#include <cmath>

#include "tools/sprites/cat_pose.h"

namespace tools::sprites {
namespace {

enum class Coat { tabby, solid, socks, calico, points, tuxedo };

// The role of a colour depends on the coat: `pale` is the belly and muzzle of a tabby, but the
// dark patches of the calico and the white paws of the socks cat. Check each use of a field before
// changing its value.
struct CatLook {
  Coat coat;
  Rgb fur, marks, pale, eyes;
  Rgb innerEar = Rgb::of(250, 160, 170);
  Rgb nose = Rgb::of(240, 120, 130);
};

// 1 ginger tabby, 2 silver grey, 3 black with white socks, 4 white with blue eyes,
// 5 calico, 6 cream with dark points, 7 tuxedo, 8 brown tabby with green eyes.
CatLook catLook(int variant) {
  switch (variant) {
    case 1:
      return {Coat::tabby, Rgb::of(243, 150, 58), Rgb::of(196, 96, 32), Rgb::of(253, 222, 170),
              Rgb::of(150, 205, 60)};
    case 2:
      return {Coat::tabby, Rgb::of(170, 178, 190), Rgb::of(120, 128, 144), Rgb::of(225, 230, 236),
              Rgb::of(245, 175, 40)};
    case 3:
      return {Coat::socks, Rgb::of(62, 58, 74), Rgb::of(40, 36, 50), Rgb::of(255, 255, 255),
              Rgb::of(250, 210, 50)};
    case 4:
      return {Coat::solid, Rgb::of(252, 250, 246), Rgb::of(222, 216, 210), Rgb::of(255, 255, 255),
              Rgb::of(80, 160, 245)};
    case 5:
      return {Coat::calico, Rgb::of(255, 252, 245), Rgb::of(244, 146, 50), Rgb::of(66, 58, 62),
              Rgb::of(110, 190, 80)};
    case 6:
      return {Coat::points, Rgb::of(246, 230, 200), Rgb::of(112, 80, 64), Rgb::of(252, 244, 226),
              Rgb::of(70, 135, 235)};
    case 7:
      return {Coat::tuxedo, Rgb::of(52, 50, 62), Rgb::of(36, 34, 44), Rgb::of(255, 255, 255),
              Rgb::of(140, 210, 70)};
    // Variant 8 lands here, and so does a number outside 1 to 8.
    default:
      return {Coat::tabby, Rgb::of(150, 108, 72), Rgb::of(88, 58, 38), Rgb::of(214, 184, 144),
              Rgb::of(80, 195, 90)};
  }
}

constexpr double kLine = 4.5;  // outline width: about 3% of a standing cat's height

Rgb farTone(Rgb c) {
  return c.darker(0.18);
}

// Colour of the lower legs and paws.
Rgb pawColor(const CatLook& look) {
  switch (look.coat) {
    case Coat::socks:
    case Coat::tuxedo:
      return look.pale;
    case Coat::points:
      return look.marks;
    default:
      return look.fur;
  }
}

Rgb tailTip(const CatLook& look) {
  switch (look.coat) {
    case Coat::points:
      return look.marks;
    case Coat::calico:
      return look.pale;
    case Coat::tabby:
      return look.marks;
    default:
      return look.fur;
  }
}

// The knee between a joint and a foot for two segments of `len`, bent towards `bend`.
Pt knee(Pt joint, Pt foot, double len, double bend) {
  const double dx = foot.x - joint.x, dy = foot.y - joint.y;
  // At least 1, so a foot placed on its joint does not divide by zero below.
  const double d = std::max(1.0, std::hypot(dx, dy));
  // A foot out of reach is treated as almost reachable: the leg stretches to it and keeps a slight
  // bend, about 3.9 pixels for `len` 30.
  const double reach = std::min(d, 2 * len - 0.5);
  const double h = std::sqrt(std::max(0.0, len * len - reach * reach / 4));
  const Pt mid{joint.x + dx * 0.5, joint.y + dy * 0.5};
  return {mid.x - dy / d * h * bend, mid.y + dx / d * h * bend};
}

struct Body {
  std::vector<Pt> outline;  // closed
  Pt shoulder, hip, rump;
};

// Samples an ellipse at 16 points, bends it for the arch and turns it by the body angle. The
// joints go through the same rotation, so legs and tail stay attached when the body tilts; they
// ignore the arch.
Body bodyShape(const CatPose& p) {
  Body b;
  auto place = [&](Pt local) {
    return rotated({p.body.x + local.x, p.body.y + local.y}, p.body, p.bodyAngle);
  };
  for (int i = 0; i < 16; ++i) {
    const double t = i * 2 * M_PI / 16;
    double x = p.bodyRx * std::cos(t), y = p.bodyRy * std::sin(t);
    // Negative y is the back. The arch lifts it most in the middle: with `bodyRy` 30 and `arch` 1
    // the top goes from -30 to -70. The test on y also keeps the base of the power positive, as a
    // negative one would give NaN.
    if (y < 0) y -= p.arch * 40 * std::pow(-std::sin(t), 1.5) * (1 - 0.4 * std::abs(std::cos(t)));
    // The belly draws in as the back rises, from 30 to 21 at full arch.
    if (y > 0) y *= 1 - 0.3 * p.arch;
    b.outline.push_back(place({x, y}));
  }
  // The cat faces left, so the shoulder has the negative x and the hip and rump the positive one.
  b.shoulder = place({-p.bodyRx * 0.55, p.bodyRy * 0.2});
  b.hip = place({p.bodyRx * 0.55, p.bodyRy * 0.15});
  b.rump = place({p.bodyRx * 0.88, -p.bodyRy * 0.25});
  return b;
}

void paw(cairo_t* cr, Pt at, Rgb colour) {
  cairo_new_path(cr);
  ellipsePath(cr, {at.x, at.y + 1}, 10, 6.5);
  fillOutlined(cr, colour, kLine);
}

// `joint` and `foot` are fixed by the caller and only the knee is computed. For a tucked leg,
// `show` below 0.5, the paw alone is drawn.
void leg(cairo_t* cr, Pt joint, Pt foot, double len, double bend, double width, Rgb fur,
         Rgb pawTone, double show) {
  if (show < 0.5) {
    paw(cr, foot, pawTone);
    return;
  }
  const Pt k = knee(joint, foot, len, bend);
  outlinedStroke(cr, {joint, k, foot}, width, fur, kLine, false);
  // An exact comparison works here, because a paw without its own colour is a copy of the fur that
  // went through the same far-side darkening.
  if (!(pawTone.r == fur.r && pawTone.g == fur.g && pawTone.b == fur.b)) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // The sock starts 35% of the way down the lower segment. It has the width of the coloured
    // stroke, so the outline on both sides stays visible.
    const Pt from = lerp(k, foot, 0.35);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, foot.x, foot.y);
    setColor(cr, pawTone);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  paw(cr, foot, pawTone);
}

// Returns five points, the base and the end of each segment. The wave is added at both of the last
// two segments and so builds up: angle -60, curl -12 and wave 10 give -60, -72, -74 and -76
// degrees.
std::vector<Pt> tailPoints(const CatPose& p, Pt base) {
  std::vector<Pt> pts{base};
  double angle = p.tailAngle;
  for (int i = 0; i < 4; ++i) {
    if (i >= 2) angle += p.tailWave;
    const double a = angle * M_PI / 180;
    const Pt last = pts.back();
    pts.push_back({last.x + p.tailSegment * std::cos(a), last.y + p.tailSegment * std::sin(a)});
    angle += p.tailCurl;
  }
  return pts;
}

void tail(cairo_t* cr, const CatPose& p, const CatLook& look, Pt base) {
  const auto pts = tailPoints(p, base);
  outlinedStroke(cr, pts, p.tailWidth, look.fur, kLine);
  // The tip in its own colour, or tabby rings.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (look.coat == Coat::tabby) {
    // A ring crosses the middle of each segment but the first, at right angles to it and as long
    // as the tail is wide. Dividing by `d` relies on a segment length above zero.
    for (int i = 1; i < 4; ++i) {
      const Pt a = pts[i], b = pts[i + 1];
      const Pt c = lerp(a, b, 0.5);
      const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
      const double w = p.tailWidth * 0.5;
      cairo_new_path(cr);
      cairo_move_to(cr, c.x - dy / d * w, c.y + dx / d * w);
      cairo_line_to(cr, c.x + dy / d * w, c.y - dx / d * w);
      setColor(cr, look.marks);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
  }
  // The tip comes after the rings, so it covers the last one; on a tabby both have the same
  // colour.
  if (look.coat != Coat::solid && look.coat != Coat::socks) {
    cairo_new_path(cr);
    curvePath(cr, {lerp(pts[3], pts[4], 0.35), pts[4]});
    setColor(cr, tailTip(look));
    cairo_set_line_width(cr, p.tailWidth);
    cairo_stroke(cr);
  }
}

// Coat markings on the body, clipped to it (the body path is the current path).
void bodyMarks(cairo_t* cr, const CatPose& p, const CatLook& look) {
  cairo_save(cr);
  // Clipping consumes the current path, so the caller has to build the outline again before
  // stroking it. The clip is set before the move to body coordinates, in which -x points to the
  // head and -y to the back, so the markings turn with the body.
  cairo_clip(cr);
  cairo_translate(cr, p.body.x, p.body.y);
  cairo_rotate(cr, p.bodyAngle * M_PI / 180);
  const double rx = p.bodyRx, ry = p.bodyRy;
  // The shading band: a darker tone along the back, a paler belly.
  cairo_new_path(cr);
  ellipsePath(cr, {0, ry * 0.95}, rx * 0.85, ry * 0.55);
  // The calico's `pale` is its dark patch colour and the socks cat's is the white of its paws, so
  // both take a belly tone from the fur instead.
  const Rgb belly = look.coat == Coat::calico  ? look.fur.darker(0.04)
                    : look.coat == Coat::socks ? look.fur.lighter(0.14)
                                               : look.pale;
  setColor(cr, belly, 0.9);
  cairo_fill(cr);
  switch (look.coat) {
    case Coat::tabby:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 4; ++i) {
        // Four stripes spread evenly about the centre, at -0.45, -0.15, 0.15 and 0.45 of `rx`.
        // They start above the back of an unarched body and the clip trims them.
        const double x = -rx * 0.45 + i * rx * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, x, -ry * 1.6);
        cairo_curve_to(cr, x + 8, -ry * 0.6, x - 2, -ry * 0.2, x + 4, ry * 0.25);
        setColor(cr, look.marks);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
      }
      break;
    case Coat::calico:
      cairo_new_path(cr);
      ellipsePath(cr, {-rx * 0.35, -ry * 0.6}, rx * 0.42, ry * 0.6, -15);
      setColor(cr, look.marks);
      cairo_fill(cr);
      cairo_new_path(cr);
      ellipsePath(cr, {rx * 0.5, -ry * 0.45}, rx * 0.4, ry * 0.55, 20);
      setColor(cr, look.pale);
      cairo_fill(cr);
      break;
    case Coat::points:
      cairo_new_path(cr);
      ellipsePath(cr, {rx * 0.1, -ry * 0.9}, rx * 0.9, ry * 0.45);
      setColor(cr, look.marks, 0.25);
      cairo_fill(cr);
      break;
    case Coat::tuxedo:  // the white shirt front; the socks cat is black all over
      cairo_new_path(cr);
      ellipsePath(cr, {-rx * 0.8, ry * 0.2}, rx * 0.38, ry * 0.75);
      setColor(cr, look.pale);
      cairo_fill(cr);
      break;
    case Coat::socks:
    case Coat::solid:
      break;
  }
  cairo_restore(cr);
}

// `back` moves the tip outwards and down, from (26, -44) upright to (36, -28) flattened on the
// right side. The base lies inside the head shape, which is painted later and hides it.
void ear(cairo_t* cr, const CatLook& look, double side, double back) {
  // side -1 left ear, +1 right ear; in head-local coordinates
  const double tipX = side * (26 + 10 * back), tipY = -44 + 16 * back;
  const Pt a{side * 8, -24}, b{side * 32, -10}, tip{tipX, tipY};
  cairo_new_path(cr);
  polygonPath(cr, {a, tip, b});
  const Rgb outer = look.coat == Coat::points                 ? look.marks
                    : (look.coat == Coat::calico && side < 0) ? look.marks
                                                              : look.fur;
  fillOutlined(cr, outer, kLine);
  cairo_new_path(cr);
  // The inner ear is the same triangle drawn in: its base spans the middle half of the outer base
  // and its tip is a quarter of the way down.
  polygonPath(cr, {lerp(a, b, 0.25), lerp(tip, lerp(a, b, 0.5), 0.25), lerp(a, b, 0.75)});
  setColor(cr, look.innerEar);
  cairo_fill(cr);
}

void eye(cairo_t* cr, Pt c, const CatLook& look, double closed, double lookX) {
  if (closed > 0.75) {  // a happy closed eye
    cairo_new_path(cr);
    // Angles run clockwise on screen because y points down, so this is the lower part of the
    // circle, a curve that sags.
    cairo_arc(cr, c.x, c.y - 3, 8, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return;
  }
  // The open eye flattens as it closes: half height 11 when open, 6.6 at `closed` 0.5. From above
  // 0.75 the arc takes over.
  const double ry = 11 * (1 - closed * 0.8);
  cairo_new_path(cr);
  ellipsePath(cr, c, 9, ry);
  fillOutlined(cr, look.eyes, 3);
  cairo_new_path(cr);
  ellipsePath(cr, {c.x + lookX, c.y + ry * 0.1}, 4, ry * 0.7);
  setColor(cr, Rgb::of(30, 20, 25));
  cairo_fill(cr);
  dot(cr, {c.x - 3 + lookX, c.y - ry * 0.45}, 3.2, kWhite);
  dot(cr, {c.x + 3 + lookX, c.y + ry * 0.35}, 1.5, kWhite, 0.8);
  if (closed > 0.05) {  // the upper lid
    cairo_new_path(cr);
    ellipsePath(cr, {c.x, c.y - ry - 10 + 20 * closed}, 11, 10);
    setColor(cr, look.fur);
    cairo_save(cr);
    ellipsePath(cr, c, 10.5, ry + 1.5);
    cairo_clip(cr);
    ellipsePath(cr, {c.x, c.y - ry - 10 + 20 * closed}, 11, 10);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void head(cairo_t* cr, const CatPose& p, const CatLook& look) {
  // The rest of the head is drawn around its centre at (0, 0), so moving or tilting the head
  // carries ears, face and whiskers along.
  cairo_save(cr);
  cairo_translate(cr, p.head.x, p.head.y);
  cairo_rotate(cr, p.headTilt * M_PI / 180);
  ear(cr, look, -1, p.earsBack);
  ear(cr, look, 1, p.earsBack);
  // A round head, wider at the cheeks.
  const std::vector<Pt> shape{{0, -30}, {22, -26}, {34, -8},  {38, 12},  {24, 26},
                              {0, 30},  {-24, 26}, {-38, 12}, {-34, -8}, {-22, -26}};
  cairo_new_path(cr);
  curvePath(cr, shape, true);
  fillKeep(cr, look.fur);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The clip keeps the head shape as the current path; dropping it here stops the markings below
  // from filling or stroking the whole head.
  cairo_new_path(cr);
  switch (look.coat) {
    case Coat::tabby:  // the "M" on the forehead
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (double x : {-9.0, 0.0, 9.0}) {
        cairo_move_to(cr, x, -30);
        cairo_line_to(cr, x * 0.8, -17);
      }
      setColor(cr, look.marks);
      cairo_set_line_width(cr, 4.5);
      cairo_stroke(cr);
      break;
    case Coat::points:
      ellipsePath(cr, {-3, 12}, 24, 20);
      setColor(cr, look.marks, 0.85);
      cairo_fill(cr);
      break;
    case Coat::calico:
      ellipsePath(cr, {-22, -16}, 18, 20);
      setColor(cr, look.marks);
      cairo_fill(cr);
      ellipsePath(cr, {24, -18}, 16, 16);
      setColor(cr, look.pale);
      cairo_fill(cr);
      break;
    case Coat::tuxedo:
      polygonPath(cr, {{-3, -12}, {-18, 30}, {12, 30}});
      setColor(cr, look.pale);
      cairo_fill(cr);
      break;
    default:
      break;
  }
  cairo_restore(cr);
  // Restoring the state lifts the clip but leaves the path alone, so it is cleared and built
  // again. Stroking after the markings keeps the outline on top of them.
  cairo_new_path(cr);
  curvePath(cr, shape, true);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);

  // Muzzle, nose, mouth, whiskers; the face looks a little to the left.
  const double fx = -5;
  const Rgb muzzle = look.coat == Coat::points ? look.marks.lighter(0.15) : look.pale;
  cairo_new_path(cr);
  ellipsePath(cr, {fx - 6, 15}, 9, 7.5);
  ellipsePath(cr, {fx + 6, 15}, 9, 7.5);
  setColor(cr, muzzle);
  cairo_fill(cr);
  eye(cr, {fx - 14, -2}, look, p.eyesClosed, -1.5);
  eye(cr, {fx + 13, -2}, look, p.eyesClosed, -1.5);
  cairo_new_path(cr);
  polygonPath(cr, {{fx - 5, 8}, {fx + 5, 8}, {fx, 13}});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, look.nose);
  cairo_fill_preserve(cr);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A visible tongue opens the mouth even when `mouthOpen` is 0; the tongue is painted over it
  // afterwards.
  if (p.mouthOpen > 0.1 || p.tongue) {
    cairo_new_path(cr);
    ellipsePath(cr, {fx, 20}, 4.5, 3 + 4 * p.mouthOpen);
    fillOutlined(cr, Rgb::of(190, 70, 80), 2.5);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, fx - 7, 17);
    cairo_curve_to(cr, fx - 5, 21, fx - 1, 20, fx, 14);
    cairo_curve_to(cr, fx + 1, 20, fx + 5, 21, fx + 7, 17);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  if (p.tongue) {
    cairo_new_path(cr);
    ellipsePath(cr, {fx - 6, 25}, 6, 4.5, -25);
    fillOutlined(cr, Rgb::of(245, 120, 140), 2.5);
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  for (double side : {-1.0, 1.0}) {
    // The offset grows along each whisker, so a pair fans out: the upper runs from y 13 to 8.8,
    // the lower from 16 to 18.4.
    for (double dy : {-2.0, 4.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, fx + side * 16, 14 + dy * 0.5);
      cairo_line_to(cr, fx + side * 34, 12 + dy * 1.6);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// A soft shadow on the ground under the cat, smaller and fainter as it leaps, and gone at
// the top of a leap: the "falling" frames also show a cat hanging in the sky, where a
// dash of shadow below it would float in the air.
void shadow(cairo_t* cr, const CatPose& p) {
  // Height of the body centre above y 206, where a sleeping cat lies. Standing at 180 gives a lift
  // of 26 and a fade of about 0.76; at 96 the lift is 110 and the shadow is gone.
  const double lift = std::max(0.0, kCatGround - 40 - p.body.y);
  const double fade = 1 - lift / 110;
  if (fade <= 0) return;
  const double s = std::max(0.35, 1 - lift / 140);
  cairo_new_path(cr);
  ellipsePath(cr, {p.body.x - 6, kCatGround - 3}, 58 * s, 5 * s);
  setColor(cr, kOutline, 0.18 * fade);
  cairo_fill(cr);
}

}  // namespace

// The far legs come first, then the tail if it lies behind, the body, the near hind leg, the tail
// if it lies in front, and the head. The near front leg is painted over the head unless its paw is
// at the mouth.
void drawCatFrame(cairo_t* cr, int variant, int frame) {
  const CatLook look = catLook(variant);
  const CatPose p = catPose(frame);
  const Body body = bodyShape(p);
  const Rgb pawTone = pawColor(look);
  shadow(cr, p);

  // Far side first, a shade darker.
  leg(cr, body.shoulder, p.frontFar, 30, 1, 14, farTone(look.fur), farTone(pawTone), p.legShow);
  // In the change from standing to sitting the blended haunch reaches exactly 0.5 at frame 89, so
  // the hind leg switches from straight to folded there. The far hind leg is then left out, except
  // while scratching.
  const bool folded = p.haunch >= 0.5;  // sitting or lying on the hind legs
  if (!folded || p.scratchLeg) {
    leg(cr, body.hip, p.backFar, 32, -1, 16, farTone(look.fur), farTone(pawTone), p.legShow);
  }
  if (!p.tailInFront) tail(cr, p, look, body.rump);

  cairo_new_path(cr);
  curvePath(cr, body.outline, true);
  fillKeep(cr, look.fur);
  bodyMarks(cr, p, look);
  // The outline path is built a second time because bodyMarks consumed it, and stroked now so that
  // no marking covers the line.
  cairo_new_path(cr);
  curvePath(cr, body.outline, true);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, kLine);
  cairo_stroke(cr);

  if (folded) {  // the folded hind leg of a sitting or lying cat
    const Pt thigh =
        rotated({p.body.x + p.bodyRx * 0.45, p.body.y + p.bodyRy * 0.35}, p.body, p.bodyAngle);
    // The thigh follows the body but its centre sinks no lower than 22 times the haunch above the
    // ground. At haunch 1 that is y 224; the plain sit stays just above it at about 222.7.
    const Pt centre{thigh.x + 8, std::min(thigh.y + 4, kCatGround - 22 * p.haunch)};
    const double size = std::max(0.75, p.haunch);
    // Painted before the thigh, which overlaps it. While scratching, this paw is up at the ear and
    // is drawn after the head.
    if (!p.scratchLeg) paw(cr, p.backNear, pawTone);
    cairo_new_path(cr);
    ellipsePath(cr, centre, 30 * size, 24 * size, -20);
    fillOutlined(cr, look.fur, kLine);
  } else {
    leg(cr, body.hip, p.backNear, 32, -1, 16, look.fur, pawTone, p.legShow);
  }
  if (p.tailInFront) tail(cr, p, look, body.rump);
  // A paw held to the mouth: the leg passes behind the head, the paw shows before it.
  if (p.pawAtMouth) leg(cr, body.shoulder, p.frontNear, 30, 1, 14, look.fur, pawTone, p.legShow);
  head(cr, p, look);
  if (p.scratchLeg) {  // the hind paw at the ear
    const Pt thigh =
        rotated({p.body.x + p.bodyRx * 0.45, p.body.y + p.bodyRy * 0.35}, p.body, p.bodyAngle);
    // Segments of 52 reach 104 pixels, enough for a paw that the scratching frames hold about 83
    // to 101 away. `show` is fixed at 1 so the leg is drawn whatever the pose says.
    leg(cr, {thigh.x + 8, thigh.y - 6}, p.backNear, 52, 1, 15, look.fur, pawTone, 1);
  }
  if (p.pawAtMouth) {
    cairo_new_path(cr);
    ellipsePath(cr, p.frontNear, 11, 9, -30);
    fillOutlined(cr, pawTone, kLine);
  } else {
    leg(cr, body.shoulder, p.frontNear, 30, 1, 14, look.fur, pawTone, p.legShow);
  }
}

}  // namespace tools::sprites
