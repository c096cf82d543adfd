// The room's four layers, drawn in content units around the places the scene gives its
// props and cats (scenes/purrbox/room_layout.h):
//   4  the walls, the window, the floor and rug, what hangs on the walls, the furniture
//   3  the shelves, the lamp and the plants
//   2  what stands in front of cat 1 (the front of its basket) and the television
//   1  the foreground that frames the room: the pelmet and the curtains
// Each layer is 1760 x 1000 px, centred on B (400, 280) at scale 0.7, so it covers the
// visible area of every screen from 4:3 to 2.2:1.
#include <cmath>

#include "tools/common/generator.h"
#include "tools/purrbox/draw.h"

namespace purrbox_art {
namespace {

constexpr int kWidth = 1760, kHeight = 1000;
constexpr double kScale = 0.7, kBx = 400, kBy = 280;
constexpr double kLeft = kBx - kWidth * kScale / 2, kRight = kBx + kWidth * kScale / 2;
constexpr double kTop = kBy - kHeight * kScale / 2, kBottom = kBy + kHeight * kScale / 2;
constexpr double kFloor = 336;  // where the wall meets the floor

const Rgb kWall = Rgb::of(250, 196, 140), kStripe = Rgb::of(253, 210, 160);
const Rgb kWood = Rgb::of(200, 130, 78), kLightWood = Rgb::of(228, 172, 110);
const Rgb kDarkWood = Rgb::of(150, 92, 55);
const Rgb kFloorWood = Rgb::of(212, 148, 94);
const Rgb kCream = Rgb::of(252, 244, 228);
const Rgb kTerracotta = Rgb::of(218, 112, 72);
const Rgb kLeaf = Rgb::of(104, 178, 84);
const Rgb kTeal = Rgb::of(80, 168, 166);
const Rgb kSky = Rgb::of(150, 214, 250);
const Rgb kBrass = Rgb::of(214, 168, 82);
const Rgb kCurtain = Rgb::of(196, 72, 82);

Picture layer() {
  return Picture(kWidth, kHeight, kScale, kBx, kBy);
}

// --- layer 4: walls and floor ---

void wall(Picture& p) {
  p.flat(rect(kLeft, kTop, kRight, kFloor), kWall);
  // Soft stripes with a row of little paw prints between them.
  for (double x = kLeft; x < kRight; x += 60) p.flat(rect(x, kTop, x + 26, kFloor), kStripe);
  for (double x = kLeft + 43; x < kRight; x += 60) {
    for (double y = kTop + 30; y < kFloor - 20; y += 70) {
      const double yy = y + (int((x - kLeft) / 60) % 2) * 35;
      const Rgb paw = kWall.darker(0.06);
      p.flat(oval(x, yy + 3, 4.2, 3.4), paw);
      for (int t = -1; t <= 1; ++t)
        p.flat(disc(x + t * 3.8, yy - 3 - (t == 0 ? 1.2 : 0), 1.7), paw);
    }
  }
  // The skirting board.
  p.shaded(rect(kLeft - 10, kFloor - 14, kRight + 10, kFloor + 2), kLightWood, 0, 4, 2);
}

void floor(Picture& p) {
  p.flat(rect(kLeft, kFloor, kRight, kBottom), kFloorWood);
  int row = 0;
  for (double y = kFloor + 26; y < kBottom; y += 30, ++row) {
    p.line({{kLeft, y}, {kRight, y}}, 2, kFloorWood.darker(0.18));
    for (double x = kLeft + (row % 2) * 70; x < kRight; x += 140)
      p.line({{x, y}, {x, y + 30}}, 2, kFloorWood.darker(0.18));
  }
  p.line({{kLeft, kFloor + 2}, {kRight, kFloor + 2}}, 2, kFloorWood.darker(0.18));
}

void rug(Picture& p) {
  p.shape(oval(372, 430, 236, 58), Rgb::of(250, 206, 120), 3);
  p.shape(oval(372, 430, 218, 48), Rgb::of(232, 100, 112), 2);
  p.line({{180, 430}, {564, 430}}, 2.5, Rgb::of(250, 206, 120));
  for (double x = 200; x <= 545; x += 38) p.flat(disc(x, 430, 5), Rgb::of(250, 206, 120));
}

void window(Picture& p) {
  const PathFn glass = rect(574, -6, 632, 167, 4);
  p.shape(rect(566, -14, 640, 175, 8), kCream, 3);
  p.clip(glass, [&] {
    p.flat(glass, kSky);
    // The sun peeping in, a cloud passing by, the garden below.
    p.shape(disc(628, 8, 20), Rgb::of(255, 214, 80), 2);
    p.shape(oval(590, 50, 14, 8), tools::house::white, 2);
    p.shape(oval(602, 46, 12, 9), tools::house::white, 2);
    p.flat(rect(574, 120, 632, 167), Rgb::of(130, 200, 110));
    p.shape(oval(586, 122, 16, 9), kLeaf, 2);
    p.shape(oval(624, 126, 16, 10), kLeaf, 2);
  });
  p.shaded(rect(600, -6, 606, 167, 2), kCream, 0, 0, 2);
  p.shaded(rect(574, 76, 632, 82, 2), kCream, 0, 0, 2);
  p.outline(glass, 2);
  p.shaded(rect(558, 171, 648, 183, 4), kCream, 0, 3, 2.6);
  // A little pot on the sill for the spinning flower.
  p.line({{610, 131}, {610, 152}}, 4, Rgb::of(90, 160, 70));
  p.shape(oval(602, 146, 7, 3.5), kLeaf, 2);
  p.shape(oval(618, 143, 7, 3.5), kLeaf, 2);
  p.shaded(poly({{597, 150}, {623, 150}, {620, 172}, {600, 172}}, 3), kTerracotta, 4, 0, 2.4);
  p.shaded(rect(595, 147, 625, 154, 3), kTerracotta.lighter(0.1), 0, 2, 2.4);
}

void clockCase(Picture& p) {
  p.shadow(183, 120, 26, 4, 0.18);
  p.shaded(poly({{152, -6}, {180, -30}, {208, -6}}, 4), kDarkWood, 0, 4);
  p.shaded(rect(156, -12, 204, 118, 8), kWood, 5, 0);
  p.shape(rect(163, 66, 197, 112, 6), Rgb::of(110, 64, 40), 2);
  p.shape(disc(180, 42, 20), kCream, 2.6);
  for (int h = 0; h < 12; ++h) {
    const double a = h * M_PI / 6;
    const double r0 = h % 3 == 0 ? 13.5 : 15.5;
    p.line({{180 + r0 * std::sin(a), 42 - r0 * std::cos(a)},
            {180 + 17 * std::sin(a), 42 - 17 * std::cos(a)}},
           h % 3 == 0 ? 2.4 : 1.6);
  }
  p.shaded(rect(162, 112, 198, 122, 4), kDarkWood, 0, 3, 2.2);
}

void wallPicture(Picture& p) {
  p.shadow(278, 120, 50, 4, 0.15);
  p.shaded(rect(221, 47, 331, 117, 5), Rgb::of(236, 184, 70), 3, 3);
  p.shape(rect(229, 55, 323, 109, 2), Rgb::of(128, 196, 234), 2);
  p.flat(rect(230, 98, 322, 108), Rgb::of(246, 216, 150));  // sand
  p.line({{244, 100}, {240, 86}, {246, 74}}, 3.5, Rgb::of(90, 170, 90));
  p.line({{312, 100}, {316, 88}, {310, 78}}, 3.5, Rgb::of(90, 170, 90));
  // An orange fish with a big eye: something every cat would love to catch.
  p.shaded(poly({{294, 82}, {310, 70}, {310, 94}}, 3), Rgb::of(255, 140, 60), 0, 3, 2.2);
  p.shaded(oval(275, 82, 22, 13), Rgb::of(255, 150, 64), 0, 4, 2.4);
  p.line({{284, 72}, {286, 82}, {284, 92}}, 2, Rgb::of(220, 100, 40));
  p.shape(disc(266, 79, 4.5), tools::house::white, 1.6);
  p.flat(disc(265, 79, 2.4), tools::house::outline);
  p.shape(disc(256, 66, 2.5), tools::house::white, 1.4);
  p.shape(disc(252, 60, 1.8), tools::house::white, 1.2);
}

void scratchPad(Picture& p) {
  p.shadow(485, 166, 46, 3, 0.18);
  p.shaded(rect(438, 130, 532, 165, 6), kWood, 0, 4);
  p.shape(rect(443, 134, 527, 160, 4), Rgb::of(230, 200, 146), 2);
  p.clip(rect(443, 134, 527, 160, 4), [&] {
    for (double x = 436; x < 530; x += 6)
      p.line({{x, 160}, {x + 10, 134}}, 1.4, Rgb::of(196, 160, 100));
    // Claw marks: somebody has been busy here.
    for (int k = 0; k < 3; ++k)
      p.line({{468 + k * 7, 138}, {474 + k * 7, 156}}, 2.2, Rgb::of(160, 110, 60));
  });
}

void switchPlate(Picture& p) {
  p.shaded(rect(652, 150, 676, 180, 5), kCream, 0, 3, 2.4);
  p.shaded(rect(660, 156, 668, 172, 3), Rgb::of(255, 120, 90), 0, 3, 2);
}

void shelves(Picture& p) {
  // The owl's and the vase's shelf.
  for (double x : {420.0, 556.0})
    p.shaded(poly({{x - 4, 100}, {x + 4, 100}, {x, 118}}, 2), kDarkWood, 2, 0, 2);
  p.shaded(rect(402, 91, 574, 101, 3), kWood, 0, 3);
  // Cat 8's shelf, high on the left.
  for (double x : {28.0, 144.0})
    p.shaded(poly({{x - 4, 142}, {x + 4, 142}, {x, 160}}, 2), kDarkWood, 2, 0, 2);
  p.shaded(rect(10, 133, 162, 143, 3), kWood, 0, 3);
}

// Hung 40 units right of where its hot spot's numbers first put it, so that a 4:3 screen
// shows it whole (scenes/purrbox/room_layout.h).
void hangingPot(Picture& p) {
  constexpr double dx = 40;
  for (double x : {-30.0, -10.0, 10.0})
    p.line({{dx - 10, kTop}, {dx + x, 63}}, 1.6, Rgb::of(150, 110, 70));
  p.line({{dx - 10, kTop}, {dx - 10, 20}}, 1.8, Rgb::of(150, 110, 70));
  for (int i = 0; i < 5; ++i) {
    const double x = dx - 30 + i * 10, len = 22 + (i % 2) * 16;
    p.line({{x, 70}, {x - 3, 70 + len}}, 2.2, Rgb::of(80, 150, 70));
    p.shape(oval(x - 3, 72 + len, 5, 7), kLeaf, 1.8);
  }
  p.shaded(poly({{dx - 34, 64}, {dx + 14, 64}, {dx + 8, 104}, {dx - 28, 104}}, 5), kTerracotta, 5,
           0);
  p.shaded(rect(dx - 37, 58, dx + 17, 67, 3), kTerracotta.lighter(0.1), 0, 2, 2.4);
  p.shape(oval(dx - 22, 56, 8, 5), kLeaf, 2);
  p.shape(oval(dx + 2, 55, 8, 5), kLeaf, 2);
}

// On the floor before the sideboard's end, where a 4:3 screen still shows it whole.
void tallPlant(Picture& p) {
  constexpr double cx = 694;
  p.shadow(cx, 326, 22, 4);
  const Rgb leaf = Rgb::of(84, 160, 84);
  const Points tips{{cx - 20, 212}, {cx - 8, 198}, {cx + 6, 202}, {cx + 20, 216}, {cx, 224}};
  for (auto [x, y] : tips)
    p.shaded(poly({{x, y}, {cx + (x - cx) * 0.35 + 6, 288}, {cx + (x - cx) * 0.35 - 6, 288}}, 3),
             leaf, 3, 0, 2.4);
  p.shaded(poly({{cx - 17, 284}, {cx + 17, 284}, {cx + 12, 324}, {cx - 12, 324}}, 5),
           Rgb::of(90, 140, 210), 5, 0);
  p.shaded(rect(cx - 20, 278, cx + 20, 288, 3), Rgb::of(110, 160, 225), 0, 2, 2.4);
}

void cabinet(Picture& p);
void sofa(Picture& p);
void chest(Picture& p);

// Nothing of the room stands between the two back layers, so the big furniture is part
// of the opaque back layer: a frame then copies it rather than blending it.
// The things of each layer, apart from its bare wall and floor: the layers draw them, and
// so does the map of things the tests read, so the two cannot drift apart.
void backThings(Picture& p) {
  rug(p);
  window(p);
  clockCase(p);
  wallPicture(p);
  scratchPad(p);
  switchPlate(p);
  cabinet(p);
  sofa(p);
  chest(p);
}

void drawBack(tools::Manifest& m) {
  Picture p = layer();
  wall(p);
  floor(p);
  backThings(p);
  p.save(m, "assets/img/purrbox_4.png");
}

// --- layer 3: the shelves, the lamp and the plants ---

void cabinet(Picture& p) {
  const Rgb mint = Rgb::of(150, 204, 178);
  p.shadow(-12, 338, 110, 6);
  p.shaded(rect(-112, 252, 88, 334, 6), mint, 6, 0);
  p.shape(rect(-102, 262, -10, 324, 4), mint.lighter(0.15), 2);
  p.shape(rect(-2, 262, 78, 324, 4), mint.lighter(0.15), 2);
  p.shape(disc(-20, 293, 3.5), kBrass, 1.8);
  p.shape(disc(8, 293, 3.5), kBrass, 1.8);
  p.shaded(rect(-118, 243, 94, 255, 4), kLightWood, 0, 3);
}

void sofa(Picture& p) {
  p.shadow(222, 338, 150, 7);
  p.shaded(rect(96, 184, 344, 264, 16), kTeal, 0, 6);
  p.shape(rect(100, 200, 340, 206, 3), kTeal.darker(0.08), 0);
  for (double x : {98.0, 332.0}) p.shaded(rect(x, 320, x + 12, 338, 3), kDarkWood, 2, 0, 2);
  p.shaded(rect(82, 282, 358, 324, 10), kTeal.darker(0.1), 0, 5);
  p.shaded(rect(106, 252, 224, 292, 12), kTeal.lighter(0.12), 0, 5);
  p.shaded(rect(216, 252, 334, 292, 12), kTeal.lighter(0.12), 0, 5);
  p.shaded(rect(76, 226, 116, 318, 14), kTeal, 5, 0);
  p.shaded(rect(324, 226, 364, 318, 14), kTeal, 5, 0);
}

void lamp(Picture& p) {
  p.shadow(385, 338, 26, 4);
  p.line({{385, 138}, {385, 332}}, 6.5);
  p.line({{385, 138}, {385, 332}}, 3, kBrass);
  p.shaded(oval(385, 333, 20, 6), kBrass, 0, 2, 2.4);
  p.shaded(poly({{371, 97}, {399, 97}, {408, 140}, {362, 140}}, 4), Rgb::of(255, 226, 150), 6, 0,
           2.6);
  p.line({{365, 132}, {405, 132}}, 2, Rgb::of(240, 180, 90));
}

void chest(Picture& p) {
  p.shadow(552, 339, 152, 6);
  for (double x : {414.0, 678.0}) p.shaded(rect(x, 330, x + 12, 340, 3), kDarkWood, 2, 0, 2);
  p.shaded(rect(404, 298, 700, 334, 6), kWood, 0, 5);
  for (int d = 0; d < 3; ++d) {
    const double x0 = 414 + d * 94;
    p.shape(rect(x0, 304, x0 + 88, 328, 4), kWood.lighter(0.1), 2);
    p.shaded(oval(x0 + 44, 316, 7, 4), kBrass, 0, 2, 1.8);
  }
  p.shaded(poly({{414, 272}, {690, 272}, {702, 300}, {402, 300}}, 4), kLightWood, 0, 4);
  p.shadow(465, 273, 32, 4);  // under the telephone and the box
  p.shadow(532, 281, 42, 4);
  // The back of cat 1's basket, with its red cushion.
  p.shaded(oval(622, 289, 68, 16), Rgb::of(214, 164, 96), 0, 3);
  p.shape(oval(622, 292, 58, 11), Rgb::of(226, 92, 88), 2.2);
}

void furnitureThings(Picture& p) {
  shelves(p);
  hangingPot(p);
  tallPlant(p);
  lamp(p);
}

void drawFurniture(tools::Manifest& m) {
  Picture p = layer();
  furnitureThings(p);
  p.save(m, "assets/img/purrbox_3.png");
}

// --- layer 2: in front of cat 1 ---

void basketFront(Picture& p) {
  const Rgb wicker = Rgb::of(222, 170, 100);
  const PathFn front = poly({{552, 288}, {692, 288}, {682, 322}, {562, 322}}, 10);
  p.shaded(front, wicker, 0, 5);
  p.clip(front, [&] {  // the weave
    for (double y = 297; y < 322; y += 8) p.line({{550, y}, {695, y}}, 1.6, wicker.darker(0.2));
    for (double x = 560; x < 692; x += 12)
      p.line({{x, 290}, {x + 2, 322}}, 1.4, wicker.darker(0.15));
  });
  p.outline(front);
  p.shaded(rect(548, 282, 696, 294, 6), wicker.lighter(0.08), 0, 3);
}

// Left of the melody bar's arrow, and on its legs above the bottom edge of every screen.
// Its screen lights up (the scene's picture) when it is on.
void television(Picture& p) {
  p.shadow(141, 478, 42, 4);
  for (double x : {112.0, 162.0}) p.shaded(rect(x, 466, x + 8, 477, 3), kDarkWood, 2, 0, 2);
  p.shaded(rect(104, 460, 178, 469, 3), kWood, 0, 3, 2.4);
  p.line({{134, 412}, {120, 386}}, 2.4);
  p.line({{146, 412}, {162, 384}}, 2.4);
  p.shape(disc(120, 386, 3.5), Rgb::of(230, 80, 80), 1.8);
  p.shape(disc(162, 384, 3.5), Rgb::of(230, 80, 80), 1.8);
  p.shaded(rect(106, 410, 178, 462, 12), Rgb::of(236, 120, 70), 5, 0);
  p.shape(rect(114, 420, 160, 454, 7), Rgb::of(66, 80, 108), 2.4);
  p.flat(poly({{120, 426}, {132, 426}, {120, 440}}, 2), Rgb::of(120, 140, 170));  // a glint
  p.shape(disc(169, 428, 3.2), kCream, 1.6);
  p.shape(disc(169, 440, 3.2), kCream, 1.6);
}

void frontThings(Picture& p) {
  basketFront(p);
  television(p);
}

void drawFront(tools::Manifest& m) {
  Picture p = layer();
  frontThings(p);
  p.save(m, "assets/img/purrbox_2.png");
}

// --- layer 1: the frame ---

void curtain(Picture& p, double inner, double outer) {
  const double dir = outer > inner ? 1 : -1;
  const PathFn cloth = poly({{inner, kTop},
                             {outer, kTop},
                             {outer, kBottom},
                             {inner + dir * 40, kBottom},
                             {inner + dir * 6, 300},
                             {inner + dir * 22, 250}},
                            30);
  p.shaded(cloth, kCurtain, -dir * 8, 0);
  for (double k = 1; k <= 3; ++k) {
    const double x = inner + (outer - inner) * k / 4;
    p.line({{x, kTop}, {x + dir * 12, 250}, {x + dir * 6, kBottom}}, 2, kCurtain.darker(0.2));
  }
  p.shaded(rect(std::min(inner, outer) - 4, 246, std::max(inner, outer) + 4, 258, 6),
           Rgb::of(250, 200, 90), 0, 3);
}

void pelmet(Picture& p) {
  Points edge{{kLeft, kTop}, {kRight, kTop}, {kRight, -4}};
  for (double x = kRight; x > kLeft; x -= 44) {
    edge.push_back({x - 22, 6});
    edge.push_back({x - 44, -4});
  }
  p.shaded(poly(edge, 6), kCurtain, 0, 5);
  p.line({{kLeft, -12}, {kRight, -12}}, 3, Rgb::of(250, 200, 90));
}

void frameThings(Picture& p) {
  curtain(p, -96, kLeft);
  curtain(p, 862, kRight);
  pelmet(p);
}

void drawFrame(tools::Manifest& m) {
  Picture p = layer();
  frameThings(p);
  p.save(m, "assets/img/purrbox_1.png");
}

// Everything the four layers draw but the bare walls and floor, on a clear picture of the
// layers' size: the tests read it to know which part of the room is a thing to touch.
void drawThings(tools::Manifest& m) {
  Picture p = layer();
  backThings(p);
  furnitureThings(p);
  frontThings(p);
  frameThings(p);
  p.save(m, "test-data/purrbox_things.png");
}

}  // namespace

void drawRoomLayers(tools::Manifest& manifest) {
  drawBack(manifest);
  drawFurniture(manifest);
  drawFront(manifest);
  drawFrame(manifest);
  drawThings(manifest);
}

}  // namespace purrbox_art
