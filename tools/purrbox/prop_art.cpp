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

// The television's glow: a soft halo around the set (104..178, 384..477), brightest over
// its screen. The picture is shown 0.7 wide and 0.8 high centred on (-30, 430), so the
// halo lies at its right end; the rest of it is clear.
void tvGlow(tools::Manifest& m) {
  constexpr int kW = 780, kH = 240;
  tools::Canvas canvas(kW, kH);
  cairo_t* c = canvas.cr();
  cairo_translate(c, kW / 2.0, kH / 2.0);
  cairo_scale(c, 1 / 0.7, 1 / 0.8);
  cairo_translate(c, 30, -430);  // content units from here on
  cairo_save(c);
  cairo_translate(c, 141, 434);
  cairo_scale(c, 1, 0.85);
  cairo_pattern_t* glow = cairo_pattern_create_radial(-4, 4, 10, 0, 0, 96);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.85, 0.95, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 0.7, 0.85, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.8, 1, 0);
  cairo_arc(c, 0, 0, 96, 0, 2 * M_PI);
  cairo_set_source(c, glow);
  cairo_fill(c);
  cairo_pattern_destroy(glow);
  cairo_restore(c);
  // Clear over the set itself: the light lies around it, the set keeps its colours.
  cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(c);
  tools::roundedRect(106, 410, 72, 52, 12)(c);
  cairo_fill(c);
  cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  canvas.savePng(m, "assets/img/luz_tv.png");
}

// The television's lit screen: a sunny hill on which the scene's note hops to the tune.
void tvScreen(tools::Manifest& m) {
  Picture p(184, 136, 0.25, 137, 437);
  const PathFn screen = rect(114, 420, 160, 454, 7);
  p.clip(screen, [&] {
    p.flat(screen, Rgb::of(150, 220, 255));
    p.flat(oval(137, 462, 34, 16), Rgb::of(120, 200, 100));
    p.shape(disc(152, 427, 4.5), Rgb::of(255, 214, 80), 1.4);
    p.flat(oval(124, 428, 6, 3), tools::house::white);
  });
  p.outline(screen, 2.4);
  p.save(m, "assets/img/tv_pantalla.png");
}

// A music note, the sign that a cat sang (and the hopper on the television's screen).
void note(tools::Manifest& m) {
  Picture p(100, 120, 1, 50, 60);
  const Rgb pink = Rgb::of(255, 110, 150);
  p.shape(poly({{58, 22}, {64, 20}, {64, 82}, {58, 82}}, 2), pink, 3.5);
  p.shape(poly({{60, 18}, {84, 30}, {84, 46}, {62, 36}}, 5), pink, 3.5);
  cairo_t* c = p.cr();
  cairo_save(c);
  cairo_translate(c, 46, 84);
  cairo_rotate(c, -0.4);
  p.shaded(oval(0, 0, 17, 12), pink, 4, 3, 3.5);
  cairo_restore(c);
  p.flat(oval(40, 80, 5, 3), Rgb::of(255, 190, 210));
  p.save(m, "assets/img/nota.png");
}

// The cloud that drifts past the window when it is tapped.
void cloud(tools::Manifest& m) {
  Picture p(110, 70, 0.3, 584, 34);
  p.shape(oval(584, 37, 13, 6), tools::house::white, 2);
  p.shape(disc(580, 33, 6), tools::house::white, 2);
  p.shape(disc(588, 31, 7), tools::house::white, 2);
  p.flat(oval(584, 37, 12, 5), tools::house::white);
  p.save(m, "assets/img/purrbox_nube.png");
}

// The window's upper panes at night: a deep blue sky, a crescent moon and three stars.
void nightSky(tools::Manifest& m) {
  Picture p(190, 240, 0.35, 603, 42);
  const Rgb navy = Rgb::of(34, 44, 104);
  for (double x0 : {574.0, 606.0}) p.flat(rect(x0, 8, x0 + 26, 76), navy);
  const Rgb moon = Rgb::of(255, 240, 170);
  p.shape(disc(619, 28, 9), moon, 2);
  p.flat(disc(624, 24, 7.5), navy);  // the bite that makes it a crescent
  for (auto [x, y] : Points{{582, 20}, {592, 52}, {612, 62}}) {
    p.flat(disc(x, y, 1.8), Rgb::of(255, 250, 220));
    p.line({{x - 3.5, y}, {x + 3.5, y}}, 1, Rgb::of(255, 250, 220));
    p.line({{x, y - 3.5}, {x, y + 3.5}}, 1, Rgb::of(255, 250, 220));
  }
  p.save(m, "assets/img/purrbox_noche.png");
}

// The lamp off: its shade in a dull tone, and the room about it a little dimmer where
// its light lay, fading out softly all round.
void lampOff(tools::Manifest& m) {
  Picture p(540, 540, 0.65, 385, 118);
  cairo_t* c = p.cr();
  cairo_pattern_t* dim = cairo_pattern_create_radial(385, 118, 0, 385, 118, 170);
  cairo_pattern_add_color_stop_rgba(dim, 0, 0.24, 0.14, 0.12, 0.26);
  cairo_pattern_add_color_stop_rgba(dim, 0.5, 0.24, 0.14, 0.12, 0.16);
  cairo_pattern_add_color_stop_rgba(dim, 1, 0.24, 0.14, 0.12, 0);
  cairo_new_path(c);
  cairo_arc(c, 385, 118, 170, 0, 2 * M_PI);
  cairo_set_source(c, dim);
  cairo_fill(c);
  cairo_pattern_destroy(dim);
  p.shaded(poly({{371, 97}, {399, 97}, {408, 140}, {362, 140}}, 4), Rgb::of(196, 178, 150), 6, 0,
           2.6);
  p.line({{365, 132}, {405, 132}}, 2, Rgb::of(170, 140, 110));
  p.save(m, "assets/img/purrbox_lampara_apagada.png");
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
  // Short legs: the bottom edge of a wide screen lies at 480.
  p.shadow(650, 475, 50, 3);
  for (double x : {616.0, 676.0}) p.shaded(rect(x, 440, x + 8, 468, 3), wood.darker(0.2), 2, 0, 2);
  for (double x : {604.0, 688.0}) p.shaded(rect(x, 440, x + 10, 475, 3), wood, 3, 0, 2.4);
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
  tvScreen(manifest);
  note(manifest);
  cloud(manifest);
  nightSky(manifest);
  lampOff(manifest);
  phone(manifest);
  glasses(manifest);
  box(manifest);
  clockHands(manifest);
  woolBall(manifest);
  chair(manifest);
}

}  // namespace purrbox_art
