// The mouse with its trap, and the owl.
#include <cmath>

#include "tools/sprites/art.h"
#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

// Draws one animation frame of the mouse, its trap or the owl with cairo. The frame number picks a
// pose in mousePose or owlPose, and drawMouse or drawOwl turns that pose into shapes; mouse frames
// above 80 go to drawTrap instead. Nothing is kept between frames, so a frame can be drawn alone
// and in any order. Within a frame the order matters: shapes are painted back to front, and later
// ones cover the joints of earlier ones.
constexpr double kTau = 2 * M_PI;
const Rgb kMouseFur = Rgb::of(178, 172, 182);
const Rgb kPink = Rgb::of(250, 165, 175);

void eyeDot(cairo_t* cr, Pt c, double r, bool closed) {
  if (closed) {
    cairo_new_path(cr);
    // Page y grows downward, so these angles trace the lower part of the circle and the shut eye
    // is a sagging curve. Raising the centre by 0.4 r keeps that curve near the open eye's middle.
    cairo_arc(cr, c.x, c.y - r * 0.4, r, 0.15 * M_PI, 0.85 * M_PI);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return;
  }
  dot(cr, c, r, Rgb::of(35, 25, 30));
  dot(cr, {c.x - r * 0.35, c.y - r * 0.4}, r * 0.38, kWhite);
}

// The defaults describe a mouse standing still, so each branch of mousePose sets only what differs
// from that.
struct MousePose {
  double x = 100, lift = 0;  // body centre x; height above the ground
  double stretch = 1;        // body length factor (running)
  double headUp = 0;         // nose raised (sniffing), pixels
  // legPhase is in radians and shows only when stride is above zero.
  double legPhase = 0, stride = 0;
  double tailSway = 0;
  bool eyesShut = false, dizzy = false, startled = false;
  double wobble = 0;  // head wobble, degrees
};

void drawMouse(cairo_t* cr, const MousePose& m, int frame) {
  const double ground = 172, by = ground - 26 - m.lift;
  const Pt body{m.x, by};
  // Shadow, tail, far feet.
  cairo_new_path(cr);
  // The shadow stays on the ground and narrows as the mouse rises: a lift of 34 gives a factor of
  // 0.575, and 48 gives 0.4, which is also the floor.
  ellipsePath(cr, {m.x, ground - 2}, 40 * std::max(0.4, 1 - m.lift / 80), 4);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  // The root follows the stretched body and is later covered by it. Sway moves the middle points
  // only; root and tip ignore it.
  outlinedStroke(cr,
                 {{body.x - 38 * m.stretch, by + 6},
                  {body.x - 62, by - 4 + m.tailSway},
                  {body.x - 78, by - 26 + m.tailSway * 1.5},
                  {body.x - 70, by - 42}},
                 5, kPink, 2.5);
  auto foot = [&](double baseX, double offset, Rgb c) {
    const double a = m.legPhase + offset;
    const double fx = baseX + m.stride * std::cos(a);
    // Feet rise with the body, and a stepping foot gains up to 6 pixels more during the half cycle
    // where the sine is positive. With no stride that extra is dropped, so the feet stay level.
    const double fy = ground - 5 - m.lift - (m.stride > 0 ? 6 * std::max(0.0, std::sin(a)) : 0);
    cairo_new_path(cr);
    ellipsePath(cr, {fx, fy}, 9, 5);
    fillOutlined(cr, c, 3);
  };
  // Far feet go down before the body and near feet after it. The offsets pair each far foot with
  // the near foot at the other end, half a cycle apart from the other pair, as in a trot.
  foot(body.x - 22, M_PI, kPink.darker(0.15));
  foot(body.x + 24, 0, kPink.darker(0.15));
  // Body: a pear, round at the back.
  cairo_new_path(cr);
  ellipsePath(cr, body, 42 * m.stretch, 27);
  fillKeep(cr, kMouseFur);
  cairo_save(cr);
  // Clipping keeps the pale belly inside the body, and it uses up the path. The same ellipse is
  // therefore built again below and stroked last, so the outline lies over the belly's edge;
  // change both ellipses together.
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipsePath(cr, {body.x + 4, by + 22}, 36, 14);
  setColor(cr, kMouseFur.lighter(0.4));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  ellipsePath(cr, body, 42 * m.stretch, 27);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  foot(body.x - 14, 0, kPink);
  foot(body.x + 32, M_PI, kPink);
  // Head, facing right, with its big round ears.
  cairo_save(cr);
  cairo_translate(cr, body.x + 40 * m.stretch, by - 16 - m.headUp * 0.4);
  // Negative angles turn the right-facing nose upward. A headUp of 10 raises the head 4 pixels and
  // tilts it 8 degrees.
  cairo_rotate(cr, (-m.headUp * 0.8 + m.wobble) * M_PI / 180);
  for (double side : {-1.0, 1.0}) {
    const Pt ear{-6 + side * 14, m.startled ? -30.0 : -24.0};
    cairo_new_path(cr);
    ellipsePath(cr, ear, 16, 17);
    fillOutlined(cr, kMouseFur, 4);
    dot(cr, ear, 10, kPink);
  }
  cairo_new_path(cr);
  curvePath(cr, {{-22, -10}, {0, -22}, {22, -12}, {40, 2}, {22, 14}, {-4, 18}, {-22, 8}}, true);
  fillOutlined(cr, kMouseFur, 4);
  dot(cr, {40, 1}, 6, Rgb::of(235, 110, 130));
  if (m.dizzy) {  // spiral eyes
    cairo_new_path(cr);
    for (int i = 0; i < 28; ++i) {
      // Adding the frame number turns the whole spiral by one radian per frame; its radius grows
      // to about 7.6 over some 2.4 turns.
      const double a = i * 0.55 + frame, r = i * 0.28;
      cairo_line_to(cr, 12 + r * std::cos(a), -3 + r * std::sin(a));
    }
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else {
    eyeDot(cr, {12, -4}, m.startled ? 7 : 5.5, m.eyesShut);
  }
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 2);
  for (double dy : {-4.0, 3.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 4);
    // The whisker tips tremble whenever headUp is positive, which includes the raised half of the
    // idle breathing as well as the sniffing.
    cairo_line_to(cr, 54, 4 + dy * 2 + (m.headUp > 0 ? std::sin(frame * 2.0) * 2 : 0));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (m.dizzy) {  // little stars circling the head
    for (int i = 0; i < 3; ++i) {
      // One turn takes ten frames, so the last dizzy frame leads back to the first. The head's
      // transform is already undone here, so the stars do not wobble with it.
      const double a = frame * kTau / 10 + i * kTau / 3;
      const Pt s{body.x + 44 + 26 * std::cos(a), by - 62 + 8 * std::sin(a)};
      cairo_new_path(cr);
      for (int k = 0; k < 10; ++k) {  // a five-pointed star
        const double b = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 3.5 : 8;
        cairo_line_to(cr, s.x + r * std::cos(b), s.y + r * std::sin(b));
      }
      cairo_close_path(cr);
      fillOutlined(cr, Rgb::of(255, 214, 60), 2.5);
    }
  }
}

MousePose mousePose(int frame) {
  MousePose m;
  if (frame <= 20) {  // idle: breathing, tail swaying, one blink
    // Counting from frame - 1 over 20 steps ends at 19/20 of the cycle, so the loop repeats
    // without showing the same pose twice.
    const double a = (frame - 1) * kTau / 20;
    m.tailSway = 6 * std::sin(a);
    m.headUp = 2 * std::sin(a);
    m.eyesShut = frame == 12;
  } else if (frame <= 40) {  // hops: a small one, then a startled one
    const int i = (frame - 1) % 10;
    // Each hop spends steps 0 and 1 on the ground, peaks at step 5 and lands at step 9. Frame 26
    // thus reaches a lift of 34, and frame 36 reaches 48.
    const double hop = std::sin(std::max(0.0, (i - 1) / 8.0) * M_PI);
    m.lift = (frame <= 30 ? 34 : 48) * (i == 0 ? 0 : hop);
    m.startled = frame > 30;
    // The startled hop also carries the mouse backward, from x 104 to 86.
    m.x = frame > 30 ? 104 - 2 * i : 100;
    m.tailSway = -10 * hop;
  } else if (frame <= 50) {
    m.legPhase = (frame - 41) * kTau / 10;
    m.x = 90;
    m.stride = 16;
    m.stretch = 1.12;
    // The absolute value gives two bounces per leg cycle, one for each pair of feet.
    m.lift = 4 * std::abs(std::sin(m.legPhase));
    m.tailSway = 4 * std::sin(m.legPhase);
  } else if (frame <= 60) {  // sniffing: the nose goes up and twitches
    const double a = (frame - 51) * kTau / 10;
    m.headUp = 10 + 6 * std::sin(2 * a);
  } else if (frame <= 70) {
    m.legPhase = (frame - 61) * kTau / 10;
    m.stride = 9;
    m.tailSway = 5 * std::sin(m.legPhase);
  } else {
    m.dizzy = true;
    m.wobble = 10 * std::sin((frame - 71) * kTau / 10);
  }
  return m;
}

void drawTrap(cairo_t* cr, int i) {  // i = 0..9: open, snapping, shut
  // Degrees from the bait side: 178 lies open to the left, 0 lies shut to the right. The bar hits
  // at 8, rebounds to 26 and then 12, and settles. The index is not checked, so i must stay within
  // 0 to 9.
  static const double angles[] = {178, 140, 70, 8, 26, 4, 12, 0, 0, 0};
  const Pt hinge{100, 150};
  cairo_new_path(cr);
  ellipsePath(cr, {100, 172}, 80, 5);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  // The wooden board with its bait plate.
  cairo_new_path(cr);
  cairo_rectangle(cr, 22, 150, 156, 20);
  fillOutlined(cr, Rgb::of(215, 160, 95), 4);
  cairo_new_path(cr);
  cairo_rectangle(cr, 26, 163, 148, 5);
  setColor(cr, Rgb::of(185, 125, 70));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, {140, 148}, 14, 5);
  fillOutlined(cr, Rgb::of(200, 200, 210), 3);
  // The snapping bar, seen from the side: it swings over the hinge.
  const double a = angles[i] * M_PI / 180;
  // The sine is subtracted because y grows downward; at 70 degrees the tip stands about 64 pixels
  // above the hinge.
  const Pt tip{hinge.x + 68 * std::cos(a), hinge.y - 68 * std::sin(a)};
  outlinedStroke(cr, {hinge, tip}, 6, Rgb::of(190, 195, 205), 3, false);
  cairo_new_path(cr);
  ellipsePath(cr, hinge, 8, 8);
  fillOutlined(cr, Rgb::of(150, 150, 160), 3);
  if (i == 3 || i == 4) {  // snap!
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 5; ++k) {
      // Five rays fan out above the bar's landing end, from 27 to about 149 degrees.
      const double b = M_PI * (0.15 + 0.17 * k);
      cairo_new_path(cr);
      cairo_move_to(cr, 160 + 18 * std::cos(b), 148 - 18 * std::sin(b));
      cairo_line_to(cr, 160 + 30 * std::cos(b), 148 - 30 * std::sin(b));
      cairo_stroke(cr);
    }
  }
}

// The owl: a round brown body, a pale face disc, huge eyes.
struct OwlPose {
  double wing = 0;  // 0 folded .. 1 raised
  double lift = 0;
  double turn = 0;  // head turn, -1 left .. 1 right
  double eyes = 1;  // 1 open .. 0 shut
  double breathe = 0;
};

void drawOwl(cairo_t* cr, const OwlPose& o) {
  const Rgb brown = Rgb::of(160, 105, 65), pale = Rgb::of(246, 220, 180);
  const double cx = 120, cy = 160 - o.lift;
  cairo_new_path(cr);
  ellipsePath(cr, {cx, 254}, 52, 4);
  setColor(cr, kOutline, 0.18);
  cairo_fill(cr);
  // Wings behind when raised.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * 40, cy - 10);
    // The origin sits at the shoulder, so the wing swings from there, and side mirrors the turn.
    // The angle runs from 0.2 radians folded to 1.25 raised.
    cairo_rotate(cr, -side * (0.2 + o.wing * 1.05));
    cairo_new_path(cr);
    ellipsePath(cr, {side * 6, 34}, 24, 44);
    fillOutlined(cr, brown.darker(0.15), 5);
    cairo_restore(cr);
  }
  // Body and belly.
  cairo_new_path(cr);
  ellipsePath(cr, {cx, cy + 10}, 62 + o.breathe, 78 + o.breathe);
  fillKeep(cr, brown);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipsePath(cr, {cx, cy + 52}, 40, 44);
  setColor(cr, pale);
  cairo_fill(cr);
  setColor(cr, brown.darker(0.1));
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int r = 0; r < 3; ++r) {
    for (int k = -1; k <= 1; ++k) {
      // The middle row shifts by 9, half the column spacing, so the feather marks interlock.
      const double x = cx + k * 18 + (r % 2) * 9 - 4, y = cy + 34 + r * 16;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 5, 0.2 * M_PI, 0.8 * M_PI);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // This must match the filled ellipse above, breathe included, or the outline would part from the
  // body.
  ellipsePath(cr, {cx, cy + 10}, 62 + o.breathe, 78 + o.breathe);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Folded wings at the sides.
  if (o.wing < 0.2) {
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      ellipsePath(cr, {cx + side * 50, cy + 24}, 18, 46, side * -8);
      fillOutlined(cr, brown.darker(0.15), 5);
    }
  }
  // Head: ear tufts and the face disc turn with the head.
  const double dx = o.turn * 20;
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    polygonPath(cr, {{cx + side * 28 + dx * 0.5, cy - 52},
                     {cx + side * 52 + dx * 0.5, cy - 92},
                     {cx + side * 54 + dx * 0.5, cy - 42}});
    fillOutlined(cr, brown.darker(0.1), 5);
  }
  // Both discs are painted before either eye. They overlap in the middle, so in a shared loop the
  // second disc would cut into the first eye when the head turns right.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 24 + dx, cy - 36}, 30, 28);
    fillOutlined(cr, pale, 4);
  }
  for (double side : {-1.0, 1.0}) {
    const Pt e{cx + side * 24 + dx * 1.2, cy - 36};
    // Below 0.3 the eye becomes a single curved line instead of a very flat ellipse. A half-shut
    // 0.5 still draws an eye 9 pixels in half-height.
    if (o.eyes < 0.3) {
      cairo_new_path(cr);
      cairo_arc(cr, e.x, e.y - 4, 14, 0.15 * M_PI, 0.85 * M_PI);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      continue;
    }
    cairo_new_path(cr);
    ellipsePath(cr, e, 18, 18 * o.eyes);
    fillOutlined(cr, Rgb::of(255, 196, 40), 4);
    dot(cr, {e.x + o.turn * 4, e.y}, 10 * o.eyes, Rgb::of(35, 25, 30));
    dot(cr, {e.x - 4 + o.turn * 4, e.y - 5 * o.eyes}, 4, kWhite);
  }
  cairo_new_path(cr);
  polygonPath(
      cr, {{cx - 8 + dx * 1.2, cy - 20}, {cx + 8 + dx * 1.2, cy - 20}, {cx + dx * 1.2, cy - 4}});
  fillOutlined(cr, Rgb::of(245, 150, 50), 3.5);
  // Feet.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipsePath(cr, {cx + side * 20, 246 - o.lift * 0.5}, 14, 7);
    fillOutlined(cr, Rgb::of(245, 150, 50), 4);
  }
}

OwlPose owlPose(int frame) {
  OwlPose o;
  if (frame <= 10) {  // a flap: wings up and down twice, a little hop
    // Five frames make one wing beat, while the lift makes a single arc over all ten, back to the
    // ground at frame 10.
    const double a = (frame - 1) * kTau / 5;
    o.wing = 0.5 - 0.5 * std::cos(a);
    o.lift = 10 * std::sin((frame - 1) * M_PI / 9);
  } else if (frame <= 30) {  // awake: breathing, one blink
    const double a = (frame - 11) * kTau / 20;
    o.breathe = 2 * std::sin(a);
    o.eyes = frame == 22 ? 0 : (frame == 21 || frame == 23 ? 0.5 : 1);
  } else if (frame <= 50) {  // asleep, breathing slowly
    o.eyes = 0;
    // The breath has the same 20-frame period as when awake but is deeper, 3 pixels against 2.
    o.breathe = 3 * std::sin((frame - 31) * kTau / 20);
  } else {  // the head turns to one side, to the other, and back
    o.turn = std::sin((frame - 51) * kTau / 10);
  }
  return o;
}

}  // namespace

void drawMouseFrame(cairo_t* cr, int frame) {
  if (frame > 80) {
    drawTrap(cr, frame - 81);
    return;
  }
  // The frame goes along with the pose because whiskers, spiral eyes and stars are timed from it
  // directly.
  drawMouse(cr, mousePose(frame), frame);
}

void drawOwlFrame(cairo_t* cr, int frame) {
  drawOwl(cr, owlPose(frame));
}

}  // namespace tools::sprites
