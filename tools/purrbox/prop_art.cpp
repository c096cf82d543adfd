// The Kitty Room's prop pictures. Each is drawn in content units at the place and scale
// the scene shows it by, so it lines up with the room: the vase and its mouse, the lamp's
// light, the ball, the television's glow, the telephone, the milk glass (full and empty),
// the box and its lid, the clock's hands and pendulum, the wool ball and the chair.
#include <cmath>

#include "tools/common/generator.h"
#include "tools/purrbox/draw.h"

namespace purrbox_art {
namespace {

const Rgb kMouseGrey = Rgb::of(184, 178, 190), kPink = Rgb::of(250, 165, 175);
const Rgb kBrass = Rgb::of(214, 168, 82);
const Rgb kCardboard = Rgb::of(214, 162, 102);
const Rgb kDark = tools::house::outline;

// The vase: a round blue pot with a wide mouth; the mouse hides behind it.
constexpr double kVx = 530, kVy = 52, kVs = 0.3;

void vase(tools::Manifest& m) {
  Picture p(260, 300, kVs, kVx, kVy);
  const Rgb blue = Rgb::of(96, 146, 226);
  p.shape(rect(514, 88, 546, 97, 3), blue.darker(0.15));
  const PathFn body = oval(530, 66, 36, 27);
  p.shaded(body, blue, 6, 0);
  p.clip(body, [&] {
    p.flat(rect(490, 58, 570, 70), tools::house::white);
    for (double x = 498; x < 566; x += 13) p.shape(disc(x, 64, 3.2), Rgb::of(255, 190, 80), 1.4);
  });
  p.outline(body, kOutline);
  p.shaded(rect(514, 26, 546, 44, 4), blue, 4, 0);
  p.shaded(oval(530, 25, 21, 6), blue.lighter(0.2), 0, 2);
  p.flat(oval(530, 25, 15, 3.5), Rgb::of(40, 50, 90));
  p.save(m, "assets/img/jarron.png");

  // The mouse, drawn so that it is all behind the vase until it rises 16 units.
  Picture mouse(260, 300, kVs, kVx, kVy);
  for (double side : {-1.0, 1.0}) {
    mouse.shape(disc(530 + side * 11, 31, 7.5), kMouseGrey, 2.4);
    mouse.flat(disc(530 + side * 11, 31.5, 4.5), kPink);
  }
  mouse.shaded(oval(530, 44, 13, 12), kMouseGrey, 3, 0, 2.4);
  // It looks to one side; mirrored, it looks to the other.
  for (double x : {525.0, 535.0}) {
    mouse.flat(disc(x - 1, 40, 2.6), Rgb::of(35, 25, 30));
    mouse.flat(disc(x - 1.8, 39, 0.9), tools::house::white);
  }
  mouse.shape(disc(527, 49, 2.4), kPink, 1.4);
  mouse.save(m, "assets/img/raton_en_jarron.png");
}

// The lamp's light: a warm cone rising from the shade onto the wall.
void lampLight(tools::Manifest& m) {
  Picture p(320, 300, 0.65, 385, 96, 0.5, 1.0);
  cairo_t* c = p.cr();
  cairo_pattern_t* cone = cairo_pattern_create_linear(0, 96, 0, -99);
  cairo_pattern_add_color_stop_rgba(cone, 0, 1, 0.93, 0.6, 0.7);
  cairo_pattern_add_color_stop_rgba(cone, 1, 1, 0.93, 0.6, 0);
  cairo_new_path(c);
  poly({{371, 97}, {399, 97}, {470, -99}, {300, -99}}, 0)(c);
  cairo_set_source(c, cone);
  cairo_fill(c);
  cairo_pattern_destroy(cone);
  cairo_pattern_t* glow = cairo_pattern_create_radial(385, 96, 0, 385, 96, 90);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.72, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 0.95, 0.7, 0.4);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
  cairo_new_path(c);
  cairo_arc(c, 385, 96, 90, 0, 2 * M_PI);
  cairo_set_source(c, glow);
  cairo_fill(c);
  cairo_pattern_destroy(glow);
  p.save(m, "assets/img/purrbox_luz_lampara.png");
}

// A beach ball: its coloured segments show it rolling.
void ball(tools::Manifest& m) {
  Picture p(250, 250, 0.2, 418, 390);
  const PathFn ballShape = disc(418, 390, 23);
  p.shape(ballShape, Rgb::of(240, 80, 80), 0);
  p.clip(ballShape, [&] {
    const Rgb colours[] = {Rgb::of(240, 80, 80), Rgb::of(255, 214, 80),  Rgb::of(90, 150, 235),
                           tools::house::white,  Rgb::of(120, 200, 110), Rgb::of(255, 150, 70)};
    for (int k = 0; k < 6; ++k) {
      const double a0 = k * M_PI / 3, a1 = a0 + M_PI / 3;
      p.flat(poly({{418, 390},
                   {418 + 40 * std::cos(a0), 390 + 40 * std::sin(a0)},
                   {418 + 40 * std::cos(a1), 390 + 40 * std::sin(a1)}}),
             colours[k]);
    }
  });
  p.shape(disc(418, 390, 6), tools::house::white, 1.8);
  p.outline(ballShape, 2.6);
  p.save(m, "assets/img/pelota.png");
}

// The television's glow: bright over its screen (155, 440), spilling to the left over the
// floor. Kept small: it changes every frame while the television is on, so everything
// under it is drawn again each frame.
void tvGlow(tools::Manifest& m) {
  constexpr int kW = 640, kH = 240;
  tools::Canvas canvas(kW, kH);
  cairo_t* c = canvas.cr();
  // Units to picture pixels: the glow is shown 0.7 wide and 0.8 high, centred on (-30, 430).
  cairo_translate(c, kW / 2.0, kH / 2.0);
  cairo_scale(c, 1 / 0.7, 1 / 0.8);
  // An oval of light that fades out inside the picture's edges, brightest at the screen.
  const double rx = kW * 0.35 - 2, ry = kH * 0.4 - 2;
  cairo_save(c);
  cairo_scale(c, 1, ry / rx);
  cairo_pattern_t* glow = cairo_pattern_create_radial(185, 10 * rx / ry, 8, 0, 0, rx);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.85, 0.95, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.25, 0.7, 0.85, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.8, 1, 0);
  cairo_arc(c, 0, 0, rx, 0, 2 * M_PI);
  cairo_set_source(c, glow);
  cairo_fill(c);
  cairo_pattern_destroy(glow);
  cairo_restore(c);
  cairo_translate(c, 30, -430);
  cairo_new_path(c);
  tools::roundedRect(134, 423, 42, 34, 7)(c);
  cairo_set_source_rgba(c, 0.9, 0.97, 1, 0.9);
  cairo_fill(c);
  canvas.savePng(m, "assets/img/luz_tv.png");
}

// A red dial telephone.
void phone(tools::Manifest& m) {
  Picture p(130, 105, 0.52, 465, 246);
  const Rgb red = Rgb::of(232, 76, 76);
  p.shaded(poly({{438, 246}, {492, 246}, {497, 272}, {433, 272}}, 6), red, 0, 4);
  p.shape(disc(465, 259, 10.5), tools::house::white, 2.2);
  for (int k = 0; k < 8; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5;
    p.flat(disc(465 + 6.6 * std::cos(a), 259 + 6.6 * std::sin(a), 1.5), Rgb::of(120, 100, 100));
  }
  p.shape(disc(465, 259, 2.6), red, 1.4);
  p.shaded(poly({{440, 236}, {490, 236}, {486, 244}, {444, 244}}, 3), red, 0, 2, 2.2);
  p.shaded(rect(432, 224, 498, 234, 5), red, 0, 3);
  p.shaded(oval(435, 233, 8, 6), red, 0, 2, 2.2);
  p.shaded(oval(495, 233, 8, 6), red, 0, 2, 2.2);
  p.save(m, "assets/img/phone.png");
}

// A glass of milk, and the same glass drunk.
void glasses(tools::Manifest& m) {
  const PathFn glass = poly({{571, 318}, {601, 318}, {598, 364}, {574, 364}}, 3);
  for (bool full : {true, false}) {
    Picture p(100, 150, 0.35, 586, 340);
    p.shadow(586, 364, 16, 2.5);
    p.flat(glass, Rgb::of(215, 236, 250), 0.75);
    p.clip(glass, [&] {
      if (full) {
        p.flat(rect(560, 324, 610, 370), tools::house::white);
        p.flat(oval(586, 324, 15, 2.4), Rgb::of(236, 240, 246));
      } else {
        p.flat(rect(560, 358, 610, 370), tools::house::white);
        p.line({{578, 330}, {579, 346}}, 2, tools::house::white);
      }
      p.line({{577, 322}, {579, 360}}, 2.4, tools::house::white, 0.8);  // a glint
    });
    p.outline(glass, 2.4);
    p.save(m, full ? "assets/img/glass.png" : "assets/img/glass_empty.png");
  }
}

// A cardboard box and its lid; behind the lid, hidden by the box's front until the lid
// lifts, two eyes peek out at night.
void box(tools::Manifest& m) {
  Picture front(130, 120, 0.7, 532, 240);
  front.shaded(rect(494, 218, 570, 281, 4), kCardboard, 5, 0);
  front.flat(rect(526, 218, 538, 281), Rgb::of(236, 200, 140));
  front.line({{505, 236}, {512, 230}, {519, 236}}, 2.2, kCardboard.darker(0.3));
  // A paw print: this box belongs to the cats.
  const Rgb paw = kCardboard.darker(0.35);
  front.flat(oval(553, 258, 7, 5.5), paw);
  for (int t = -1; t <= 1; ++t) front.flat(disc(553 + t * 6, 249 - (t == 0 ? 2 : 0), 2.6), paw);
  front.outline(rect(494, 218, 570, 281, 4), kOutline);
  front.save(m, "assets/img/caja.png");

  Picture lid(130, 120, 0.7, 532, 240);
  lid.shape(rect(498, 216, 566, 238, 3), Rgb::of(60, 40, 40), 2);
  for (double x : {521.0, 543.0}) {
    lid.flat(oval(x, 227, 5, 4), Rgb::of(255, 226, 80));
    lid.flat(oval(x, 227, 1.6, 3.4), kDark);
  }
  lid.shaded(rect(490, 203, 574, 221, 4), kCardboard.lighter(0.1), 0, 4);
  lid.flat(rect(526, 204, 538, 220), Rgb::of(236, 200, 140));
  lid.outline(rect(490, 203, 574, 221, 4), kOutline);
  lid.save(m, "assets/img/caja_tapa.png");
}

// The clock's hands turn about their picture's centre; the pendulum hangs from its top.
void clockHands(tools::Manifest& m) {
  Picture minute(56, 56, 0.7, 180, 42);
  minute.shape(poly({{178.6, 44}, {181.4, 44}, {180.6, 26}, {179.4, 26}}, 1), kDark, 1.2);
  minute.save(m, "assets/img/minutero.png");
  Picture hour(56, 56, 0.7, 180, 42);
  hour.shape(poly({{178, 44}, {182, 44}, {181, 31}, {179, 31}}, 1.5), kDark, 1.2);
  hour.shape(disc(180, 42, 2.6), kBrass, 1.4);
  hour.save(m, "assets/img/hora.png");
  Picture pendulum(34, 74, 0.7, 180, 66, 0.5, 0.0);
  pendulum.line({{180, 67}, {180, 96}}, 3.6);
  pendulum.line({{180, 67}, {180, 96}}, 1.6, kBrass);
  pendulum.shaded(disc(180, 102, 8), kBrass, 2, 2, 2.2);
  pendulum.save(m, "assets/img/purrbox_manecilla.png");
}

// A ball of wool, drawn pale so the room's tint colours it.
void woolBall(tools::Manifest& m) {
  Picture p(200, 200, 0.29, 520, 102);
  const PathFn yarn = disc(520, 102, 26.5);
  p.shaded(yarn, Rgb::of(240, 240, 246), 5, 5, 2.6, 0.12);
  p.clip(yarn, [&] {
    const Rgb strand = Rgb::of(196, 196, 212);
    for (int k = -3; k <= 3; ++k)
      p.line({{494, 102 + k * 7 - 10}, {520, 102 + k * 7 + 6}, {548, 102 + k * 7 - 8}}, 2, strand);
    for (int k = -2; k <= 2; ++k)
      p.line({{520 + k * 9, 74}, {512 + k * 9, 102}, {522 + k * 9, 130}}, 1.8, strand);
  });
  p.line({{540, 120}, {552, 128}, {560, 124}}, 2.2, Rgb::of(200, 200, 214));
  p.save(m, "assets/img/bola_lana.png");
}

// A wooden chair seen from the front; its back has gaps so a cat behind still shows.
void chair(tools::Manifest& m) {
  Picture p(150, 190, 0.7, 650, 430);
  const Rgb wood = Rgb::of(196, 120, 70);
  p.shadow(650, 494, 50, 4);
  for (double x : {616.0, 676.0}) p.shaded(rect(x, 440, x + 8, 484, 3), wood.darker(0.2), 2, 0, 2);
  for (double x : {604.0, 688.0}) p.shaded(rect(x, 440, x + 10, 494, 3), wood, 3, 0, 2.4);
  for (double x : {627.0, 644.0, 661.0}) p.shaded(rect(x, 380, x + 7, 430, 2), wood, 2, 0, 2);
  for (double x : {608.0, 684.0}) p.shaded(rect(x, 368, x + 10, 432, 4), wood, 3, 0, 2.4);
  p.shaded(rect(604, 368, 694, 382, 6), wood.lighter(0.08), 0, 3);
  p.shaded(poly({{606, 428}, {692, 428}, {700, 446}, {598, 446}}, 4), wood.lighter(0.12), 0, 4);
  p.save(m, "assets/img/silla.png");
}

}  // namespace

void drawProps(tools::Manifest& manifest) {
  vase(manifest);
  lampLight(manifest);
  ball(manifest);
  tvGlow(manifest);
  phone(manifest);
  glasses(manifest);
  box(manifest);
  clockHands(manifest);
  woolBall(manifest);
  chair(manifest);
}

}  // namespace purrbox_art
