// The face features: sets of eyes (closed, open without and with pupils), loose pupils,
// speech mouth shapes and mouths, for the guided-learning note eyes and faces.
#include <cmath>
#include <string>

#include "assets/sprites/sheet_layout.h"
#include "tools/sprites/art.h"
#include "tools/sprites/canvas.h"

namespace tools::sprites {
namespace {

const Rgb kPupil = Rgb::of(35, 25, 30);
const Rgb kLip = Rgb::of(205, 70, 80);
const Rgb kMouthInside = Rgb::of(120, 35, 45);

// The guided lesson's four moods, one per eye set, in the order wrong keys step through
// them: 4 calm and glad (the lesson's rest), 2 surprised, 3 worried, 1 dizzy. Each has its
// own brows, iris colour and eye shape, so a child tells them apart at a glance, and the
// first frame of a set (its "closed" frame, shown as the set comes in) is the same face
// blinking half shut, never a plain closed pair that all the sets share.
struct Mood {
  double rx, ry, gap;
  Rgb iris;
  double browTilt;    // radians, inner end up (+) or down (-); 0 means no brows
  double browLift;    // how far above the eye
  bool dizzy = false; // spirals for pupils
};

const Mood& moodOf(int style) {
  static const Mood moods[] = {
      {32, 34, 46, Rgb::of(150, 90, 200), -0.25, 14, true},  // 1 dizzy
      {36, 42, 44, Rgb::of(250, 170, 40), 0.0001, 16},         // 2 surprised: brows high
      {34, 38, 46, Rgb::of(70, 150, 240), 0.45, 12},           // 3 worried
      {38, 30, 48, Rgb::of(90, 190, 80), 0, 0},                // 4 calm and glad
      {40, 36, 50, Rgb::of(120, 120, 120), 0, 0},              // 5 spare
  };
  return moods[style];
}

void roundLine(cairo_t* cr, Pt a, Pt b, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void spiral(cairo_t* cr, Pt c, double r) {
  cairo_new_path(cr);
  for (double t = 0; t <= 4 * M_PI; t += 0.2) {
    const double k = r * t / (4 * M_PI);
    cairo_line_to(cr, c.x + k * std::cos(t), c.y + k * std::sin(t));
  }
  setColor(cr, kPupil);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// One pair of eyes centred in a 193 x 135 frame. `state`: 0 the set's blink (half shut),
// 1 open without pupils, 2 open with pupils.
void eyes(cairo_t* cr, int style, int state, bool lashes) {
  // The female eyes (with lashes) keep a plain face of the set's size.
  static const Mood kPlain{0, 0, 0, Rgb::of(90, 60, 40), 0, 0};
  Mood m = lashes ? kPlain : moodOf(style);
  if (lashes) m.rx = moodOf(style).rx, m.ry = moodOf(style).ry, m.gap = moodOf(style).gap;
  const bool glad = !lashes && style == 3, plain = lashes || style == 4;
  for (double side : {-1.0, 1.0}) {
    const Pt c{96.5 + side * m.gap, 72};
    cairo_new_path(cr);
    ellipsePath(cr, c, m.rx, m.ry);
    fillOutlined(cr, kWhite, 6);
    if (state == 2) {
      if (m.dizzy) {
        spiral(cr, c, m.rx * 0.75);
      } else {
        dot(cr, {c.x + 3, c.y + 5}, m.rx * 0.55, m.iris);
        dot(cr, {c.x + 3, c.y + 5}, m.rx * 0.3, kPupil);
        dot(cr, {c.x - 4, c.y - 3}, m.rx * 0.14, kWhite);
      }
    }
    if (glad && state != 0) {  // happy lower lids: the cheeks push the eyes up
      cairo_save(cr);
      cairo_new_path(cr);
      ellipsePath(cr, c, m.rx + 4, m.ry + 4);
      cairo_clip(cr);
      cairo_new_path(cr);
      ellipsePath(cr, {c.x, c.y + m.ry * 1.25}, m.rx * 1.3, m.ry * 0.65);
      fillOutlined(cr, Rgb::of(255, 214, 139), 5);
      cairo_restore(cr);
    }
    if (state == 0) {  // the blink: the upper lid half down, the face still its own
      cairo_save(cr);
      cairo_new_path(cr);
      ellipsePath(cr, c, m.rx + 3, m.ry + 3);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_rectangle(cr, c.x - m.rx - 6, c.y - m.ry - 6, 2 * m.rx + 12, m.ry + 6);
      fillOutlined(cr, Rgb::of(255, 214, 139), 6);
      cairo_restore(cr);
      if (!m.dizzy && !plain) dot(cr, {c.x + 3, c.y + m.ry * 0.35}, m.rx * 0.4, m.iris);
    }
    if (m.browTilt != 0) {
      const double y = c.y - m.ry - m.browLift, half = m.rx * 0.8;
      const double rise = std::tan(m.browTilt) * half;
      // inner end toward the nose: for the left eye the right end
      roundLine(cr, {c.x - side * half, y + rise}, {c.x + side * half, y - rise}, 8);
    }
    if (lashes) {
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int k = -1; k <= 1; ++k) {
        const double a = -M_PI / 2 + k * 0.5 + side * 0.3;
        cairo_new_path(cr);
        cairo_move_to(cr, c.x + m.rx * std::cos(a), c.y + m.ry * std::sin(a));
        cairo_line_to(cr, c.x + (m.rx + 12) * std::cos(a), c.y + (m.ry + 12) * std::sin(a));
        cairo_stroke(cr);
      }
    }
  }
}

// An open mouth of the given size centred at c; teeth/tongue by kind.
void openMouth(cairo_t* cr, Pt c, double w, double h, bool teeth, bool tongue, Rgb lip) {
  cairo_new_path(cr);
  ellipsePath(cr, c, w, h);
  fillKeep(cr, kMouthInside);
  cairo_save(cr);
  cairo_clip(cr);
  if (teeth) {
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - w, c.y - h, 2 * w, h * 0.45);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }
  if (tongue) dot(cr, {c.x, c.y + h * 0.8}, w * 0.55, Rgb::of(245, 120, 140));
  cairo_restore(cr);
  cairo_new_path(cr);
  ellipsePath(cr, c, w, h);
  setColor(cr, lip);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void curve(cairo_t* cr, std::initializer_list<Pt> pts, double width, Rgb c) {
  cairo_new_path(cr);
  curvePath(cr, std::vector<Pt>(pts));
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Speech shapes in a frame of w x h: ah, e, f, w/o, l, t, m, rest.
void speech(cairo_t* cr, const std::string& shape, double w, double h, Rgb lip) {
  const Pt c{w / 2, h / 2};
  if (shape == "ah_j_k")
    openMouth(cr, c, 40, 34, true, true, lip);
  else if (shape == "e_c_g")
    openMouth(cr, c, 52, 18, true, false, lip);
  else if (shape == "f_v") {
    openMouth(cr, c, 40, 14, true, false, lip);
    curve(cr, {{c.x - 34, c.y + 4}, {c.x, c.y + 10}, {c.x + 34, c.y + 4}}, 8, lip);
  } else if (shape == "w_r_o_u_q")
    openMouth(cr, c, 20, 24, false, false, lip);
  else if (shape == "l_n_d")
    openMouth(cr, c, 40, 22, true, true, lip);
  else if (shape == "t_s")
    openMouth(cr, c, 46, 12, true, false, lip);
  else if (shape == "m_b_p")
    curve(cr, {{c.x - 40, c.y}, {c.x, c.y + 4}, {c.x + 40, c.y}}, 9, lip);
  else
    curve(cr, {{c.x - 36, c.y - 2}, {c.x, c.y + 8}, {c.x + 36, c.y - 2}}, 8, lip);
}

// The nine mouths, each in a frame of 136 x 84.
void mouth(cairo_t* cr, const std::string& kind) {
  const Pt c{68, 42};
  const Rgb line = kOutline;
  if (kind == "big_smile") {
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - 50, c.y - 16);
    cairo_curve_to(cr, c.x - 30, c.y + 46, c.x + 30, c.y + 46, c.x + 50, c.y - 16);
    cairo_close_path(cr);
    fillOutlined(cr, kMouthInside, 6);
    dot(cr, {c.x, c.y + 16}, 14, Rgb::of(245, 120, 140));
  } else if (kind == "corners_down") {
    curve(cr, {{c.x - 40, c.y + 18}, {c.x, c.y - 8}, {c.x + 40, c.y + 18}}, 8, line);
  } else if (kind == "fangs") {
    curve(cr, {{c.x - 44, c.y - 10}, {c.x, c.y + 6}, {c.x + 44, c.y - 10}}, 8, line);
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      polygonPath(
          cr,
          {{c.x + side * 24, c.y - 1}, {c.x + side * 12, c.y + 3}, {c.x + side * 19, c.y + 22}});
      fillOutlined(cr, kWhite, 4);
    }
  } else if (kind == "goofy_teeth") {
    curve(cr, {{c.x - 44, c.y - 12}, {c.x, c.y + 2}, {c.x + 44, c.y - 12}}, 8, line);
    cairo_new_path(cr);
    cairo_rectangle(cr, c.x - 14, c.y - 2, 28, 24);
    fillOutlined(cr, kWhite, 4);
  } else if (kind == "open_side") {
    openMouth(cr, {c.x + 14, c.y}, 26, 20, false, true, line);
  } else if (kind == "smile") {
    curve(cr, {{c.x - 44, c.y - 12}, {c.x, c.y + 18}, {c.x + 44, c.y - 12}}, 8, line);
  } else if (kind == "toothy_grin") {
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - 50, c.y - 14);
    cairo_curve_to(cr, c.x - 30, c.y + 36, c.x + 30, c.y + 36, c.x + 50, c.y - 14);
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, 6);
    curve(cr, {{c.x - 46, c.y}, {c.x, c.y + 8}, {c.x + 46, c.y}}, 4, line);
  } else if (kind == "up") {
    openMouth(cr, c, 22, 16, false, false, line);
  } else {  // wobbly
    curve(cr,
          {{c.x - 48, c.y},
           {c.x - 24, c.y - 10},
           {c.x, c.y + 6},
           {c.x + 24, c.y - 10},
           {c.x + 48, c.y}},
          8, line);
  }
}

}  // namespace

void drawFaceFrame(cairo_t* cr, int frame) {
  const auto& layout = tobbelkin::sprites::sheetLayout("mouth_sprite");
  const auto& f = layout.frames[frame - 1];
  const std::string& name = f.name;
  const auto leaf = name.substr(name.find('/') + 1);
  if (frame <= 14) {  // eyes/eyes_<set>_<state>
    const int set = name[10] - '1';
    const int state = leaf.find("closed") != std::string::npos        ? 0
                      : leaf.find("with_pupils") != std::string::npos ? 2
                                                                      : 1;
    eyes(cr, set, state, false);
  } else if (frame == 15) {
    dot(cr, {9, 10}, 8.5, kPupil);
    dot(cr, {6.5, 7}, 3, kWhite);
  } else if (frame <= 21) {  // female eyes, with lashes
    const int set = frame <= 18 ? 3 : 0;
    if (!f.trimmed) {  // open without pupil, in its own small frame
      cairo_scale(cr, f.size.width / 193.0, f.size.height / 135.0);
      eyes(cr, set, 1, true);
    } else {
      eyes(cr, set, leaf.find("closed") != std::string::npos ? 0 : 2, true);
    }
  } else if (frame <= 29) {
    speech(cr, leaf, f.size.width, f.size.height, kLip);
  } else if (frame <= 32) {
    const Pt c{f.size.width / 2.0, f.size.height / 2.0};
    if (leaf == "big_smile")
      openMouth(cr, c, 52, 28, true, true, kLip);
    else if (leaf == "closed_smile")
      curve(cr, {{c.x - 46, c.y - 8}, {c.x, c.y + 12}, {c.x + 46, c.y - 8}}, 10, kLip);
    else {
      cairo_new_path(cr);
      ellipsePath(cr, c, 20, 16);
      fillOutlined(cr, kLip, 5);
    }
  } else if (frame <= 40) {
    speech(cr, leaf, f.size.width, f.size.height, kOutline);
  } else {
    mouth(cr, leaf);
  }
}

}  // namespace tools::sprites
