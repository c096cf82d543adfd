/*
 * Holds the frame sequences of the app's sprite sheets and makes sprites from them. Each sheet has
 * a namespace with a function that returns its sequence table and, in most cases, one that asks
 * the sprite library for a sprite by sheet name and table. The tables are built on first use from
 * rows made by range and list, then shared unchanged by each sprite of that sheet. Frame numbers
 * count from 1 within a sheet, so a change to a sheet's frame order has to be followed here. The
 * catalogue at the end pairs sheet names with their tables.
 */
#include "assets/sprites/animations.h"

#include <algorithm>
#include <cassert>

namespace tobbelkin::sprites {
namespace {

using engine::LoopDirection;
using engine::Sequence;
using engine::SequenceTable;

// A run of neighbouring frames, both ends included: 40 to 48 gives a start of 40 and a count of 9.
// The frame list stays empty. `time` is in milliseconds, and a loop count of 0 is what the endless
// rows use.
Sequence range(std::string name, int first, int last, int time, int loopCount) {
  Sequence s;
  s.name = std::move(name);
  s.start = first;
  s.count = last - first + 1;
  s.time = time;
  s.loopCount = loopCount;
  return s;
}

// Frames in any order, with repeats allowed; a repeated frame is held for more steps. Use this
// where the frames skip, run backwards or linger, which a start and a count cannot express.
Sequence list(std::string name, std::vector<int> frames, int time, int loopCount,
              LoopDirection direction = LoopDirection::forward) {
  Sequence s;
  s.name = std::move(name);
  s.frames = std::move(frames);
  s.time = time;
  s.loopCount = loopCount;
  s.loopDirection = direction;
  return s;
}

// `first`, then `then` repeated `times` times.
std::vector<int> hold(int first, int then, int times) {
  std::vector<int> frames{first};
  frames.insert(frames.end(), times, then);
  return frames;
}

// Both ends are included, and it counts down when `first` is the larger: 121 to 112 gives ten
// frames in falling order. Equal ends give a single frame.
std::vector<int> span(int first, int last) {
  std::vector<int> frames;
  for (int f = first; first <= last ? f <= last : f >= last; f += first <= last ? 1 : -1) {
    frames.push_back(f);
  }
  return frames;
}

// The rows become const here, so sprites can share one table without one of them changing it for
// the others.
TablePtr table(SequenceTable rows) {
  return std::make_shared<const SequenceTable>(std::move(rows));
}

SequenceTable catRows() {
  // The 20 frames of "clean" and the 37 repeats make 57 steps, most of them on the final pose.
  std::vector<int> cleanHold = span(17, 36);
  cleanHold.insert(cleanHold.end(), 37, 36);  // the last frame held for 37 more steps
  // Many rows reuse the same frames. "beg-transition", "beg-infinite" and "beg-transition2" cut
  // the 16 frames of "beg" into 1 to 4, 5 to 10 and 11 to 16; "paso1" and "paso2" are the two
  // halves of the walk. Mind the transitions: "sit-transition2" is the backward one of its pair,
  // but for sleep it is "sleep-transition" that runs backward, from 121 down to 112.
  return {
      range("beg", 1, 16, 2050, 1),
      range("clean", 17, 36, 3850, 1),
      range("jump", 37, 48, 1250, 1),
      range("jump2", 40, 48, 1050, 1),
      range("back", 49, 68, 1280, 1),
      range("run", 69, 76, 800, 0),
      range("scratch", 77, 86, 850, 1),
      range("sit-transition", 87, 91, 850, 1),
      list("sit-transition2", {91, 90, 89, 88, 87}, 1050, 1),
      range("sit", 92, 111, 2250, 0),
      range("sleep-transition2", 112, 121, 1110, 1),
      list("sleep-transition", span(121, 112), 1110, 1),
      range("sleep", 122, 137, 2050, 0),
      range("walk", 138, 145, 1200, 0),
      list("clean-infinite", cleanHold, 9850, 0),
      range("back-infinite", 49, 68, 1280, 0),
      range("scratch-infinite", 77, 86, 850, 0),
      list("beg-infinite", {5, 6, 7, 8, 9, 10}, 1250, 0),
      list("beg-transition", {1, 2, 3, 4}, 860, 1),
      list("beg-transition2", {11, 12, 13, 14, 15, 16}, 860, 1),
      range("falling", 43, 44, 520, 0),
      range("paso", 138, 145, 2400, 1),
      range("paso1", 138, 141, 1100, 1),
      range("paso2", 142, 145, 1100, 1),
  };
}

SequenceTable mouthRows() {
  // hold(1, 3, 7) gives frame 1 once and frame 3 seven times, eight steps in all, so the second
  // frame named fills most of the cycle. With 28 repeats the first frame takes just one step in
  // 29.
  SequenceTable rows{
      list("ojos-hombre1", hold(1, 3, 7), 5600, 0),
      list("ojos-hombre2", hold(4, 6, 7), 5600, 0),
      list("ojos-hombre3", hold(7, 9, 28), 5600, 0),
      list("ojos-hombre4", hold(10, 12, 28), 5640, 0),
      list("pupila-hombre", {15, 15}, 1000, 1),
      list("ojos-mujer1", hold(16, 17, 16), 6800, 0),
      list("ojos-mujer2", hold(19, 20, 16), 6800, 0),
  };
  // The rest each hold one part for a second.
  const std::pair<const char*, int> parts[] = {
      {"pupila-mujer", 22},        {"ah-j-k-mujer", 23},        {"e-c-g-mujer", 24},
      {"f-v-mujer", 25},           {"l-n-d-mujer", 27},         {"m-b-p-mujer", 29},
      {"t-s-mujer", 28},           {"w-r-o-u-q-mujer", 26},     {"gran-sonrisa-mujer", 30},
      {"cerra-sonrisa-mujer", 31}, {"fruncida-mujer", 32},      {"ah-j-k-hombre", 33},
      {"e-c-g-hombre", 34},        {"f-v-hombre", 35},          {"l-n-d-hombre", 36},
      {"m-b-p-hombre", 37},        {"t-s-hombre", 38},          {"w-r-o-u-q-hombre", 39},
      {"gran-sonrisa-hombre", 41}, {"hacia-abajo-hombre", 42},  {"colmmillos-hombre", 43},
      {"paleta-hombre", 44},       {"semi-abierto-hombre", 45}, {"sonrisa-hombre", 46},
      {"dientes-hombre", 47},      {"arriba-hombre", 48},       {"confuso-hombre", 49},
  };
  // The frame is listed twice, as in "pupila-hombre", so the row has two steps that look the same
  // and ends after one pass.
  for (const auto& [name, frame] : parts) rows.push_back(list(name, {frame, frame}, 1000, 1));
  return rows;
}

SequenceTable mushroomRows() {
  SequenceTable rows;
  // The order must match the sheet, where each colour has four frames in a row: blue 1 to 4, pink
  // 5 to 8, and so on to yellow with 17 to 20.
  const char* colours[] = {"blue", "pink", "purple", "red", "yellow"};
  for (int i = 0; i < 5; ++i) {  // four poses and back to the first: one bounce
    // For pink, f is 5 and the row is 5, 6, 7, 8, 6, 5. The way back leaves out the third pose.
    const int f = 4 * i + 1;
    rows.push_back(list(colours[i], {f, f + 1, f + 2, f + 3, f + 1, f}, 540, 1));
  }
  return rows;
}

// Resting on frame 1, then one flick of the wings.
std::vector<int> butterflyIdle() {
  // 49 steps at rest plus frames 2 and 16 make 51. Frame 16 is also the last frame of "vuelo".
  std::vector<int> frames(49, 1);
  frames.push_back(2);
  frames.push_back(16);
  return frames;
}

}  // namespace

namespace cats_sprite_anim {
// One table serves all the cat variants, so their sheets must share the same frame order. The
// static is built on the first call and lives until the program ends, which keeps the returned
// reference valid; the other tables below work the same way.
const TablePtr& sequences() {
  static const TablePtr rows = table(catRows());
  return rows;
}
}  // namespace cats_sprite_anim

// The sheet's name is built from the variant, so 3 gives "cat3_sprite". A number out of range
// stops a debug build; with asserts off, 0 becomes 1 and anything too high becomes the last
// variant.
SpritePtr crearGato(SpriteLibrary& lib, int variant) {
  assert(variant >= 1 && variant <= kCatVariants && "cat variants are 1 to 8");
  const int v = std::clamp(variant, 1, kCatVariants);  // a release build still shows a cat
  return lib.make("cat" + std::to_string(v) + "_sprite", cats_sprite_anim::sequences());
}

namespace giant_cat_anim {
// The giant sheets have their own numbering from 1, without the frames they do not need: 138 to
// 141 become 1 to 4, 142 to 145 become 5 to 8, and 5 to 10 become 9 to 14. A timing changed in
// catRows has to be changed here as well.
const TablePtr& sequences() {
  // The timings of the cats' own "paso1", "paso2" and "beg-infinite".
  static const TablePtr rows = table({range("paso1", 1, 4, 1100, 1), range("paso2", 5, 8, 1100, 1),
                                      range("beg-infinite", 9, 14, 1250, 0)});
  return rows;
}
// Variants are checked and clamped as in crearGato, so one number gives the same cat in both
// sizes.
SpritePtr crearGatoGigante(SpriteLibrary& lib, int variant) {
  assert(variant >= 1 && variant <= kCatVariants && "cat variants are 1 to 8");
  const int v = std::clamp(variant, 1, kCatVariants);
  return lib.make("cat" + std::to_string(v) + "_giant_sprite", sequences());
}
}  // namespace giant_cat_anim

namespace click_sprite_anim {
// "loop" starts at the frame after the last one of "normal" and repeats, while "normal" plays
// once.
const TablePtr& sequences() {
  static const TablePtr rows =
      table({range("normal", 1, 14, 940, 1), range("loop", 15, 24, 1240, 0)});
  return rows;
}
SpritePtr crearClick(SpriteLibrary& lib) {
  return lib.make("click_sprite", sequences());
}
}  // namespace click_sprite_anim

namespace jet_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table({range("normal", 1, 6, 460, 0)});
  return rows;
}
SpritePtr crearJet(SpriteLibrary& lib, double x, double y) {
  SpritePtr jet = lib.make("jet_sprite", sequences());
  jet->x = x;
  jet->y = y;
  // The sprite starts a quarter turn from the sheet's picture, so a caller that sets the rotation
  // has to count from -90 and not from 0.
  jet->rotation = -90;
  return jet;
}
}  // namespace jet_sprite_anim

namespace mouse_sprite_anim {
const TablePtr& mouseSequences() {
  static const TablePtr rows = table({
      range("idle", 1, 20, 1960, 0),
      range("jump", 21, 30, 960, 1),
      range("jump2", 31, 40, 960, 1),
      range("run", 41, 50, 500, 0),
      range("sniff", 51, 60, 1660, 1),
      range("walk", 61, 70, 960, 0),
      range("dizzy", 71, 80, 960, 0),
  });
  return rows;
}
// Cut from the same sheet as the mouse, whose rows end at frame 80. As the tables are separate, a
// trap sprite has no mouse sequences and a mouse has no trap sequence.
const TablePtr& trapSequences() {
  static const TablePtr rows = table({range("normal", 81, 90, 640, 1)});
  return rows;
}
SpritePtr crearRaton(SpriteLibrary& lib) {
  return lib.make("mouse_sprite", mouseSequences());
}
SpritePtr crearTrampa(SpriteLibrary& lib) {
  return lib.make("mouse_sprite", trapSequences());
}
}  // namespace mouse_sprite_anim

namespace owl_sprite_anim {
const TablePtr& sequences() {
  // "flap" and "flap-2" show the same ten frames at the same speed and differ only in the loop
  // count, 1 against 3.
  static const TablePtr rows = table({
      range("rotate", 51, 60, 1000, 1),
      range("idle", 11, 30, 4000, 0),
      range("flap", 1, 10, 900, 1),
      range("flap-2", 1, 10, 900, 3),
      range("sleep", 31, 50, 4100, 0),
  });
  return rows;
}
SpritePtr crearBuho(SpriteLibrary& lib) {
  return lib.make("owl_sprite", sequences());
}
}  // namespace owl_sprite_anim

namespace bird_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table({list("normal", span(1, 8), 960, 0)});
  return rows;
}
SpritePtr crearPajaro(SpriteLibrary& lib) {
  return lib.make("bird_sprite", sequences());
}
}  // namespace bird_sprite_anim

namespace butterfly_orange_anim {
const TablePtr& sequences() {
  // "idle" is the one row here that bounces: it runs through its steps and then back, so the wing
  // flick at the end of the list is also played in reverse.
  static const TablePtr rows = table({
      range("vuelo", 1, 16, 450, 0),
      list("idle", butterflyIdle(), 4350, 0, LoopDirection::bounce),
  });
  return rows;
}
SpritePtr crearMariposa(SpriteLibrary& lib) {
  return lib.make("butterfly_orange", sequences());
}
}  // namespace butterfly_orange_anim

namespace mouth_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table(mouthRows());
  return rows;
}
SpritePtr crearGesto(SpriteLibrary& lib) {
  return lib.make("mouth_sprite", sequences());
}
}  // namespace mouth_sprite_anim

namespace mushroom_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table(mushroomRows());
  return rows;
}
SpritePtr crearSeta(SpriteLibrary& lib) {
  return lib.make("mushroom", sequences());
}
}  // namespace mushroom_anim

namespace mushroom_red_anim {
const TablePtr& sequences() {
  // "sat" is a single frame, a still pose that nevertheless has a time and an end like the other
  // rows that play once.
  static const TablePtr rows = table({
      range("sat", 1, 1, 600, 1),
      range("explore", 2, 21, 2200, 1),
      range("standing", 22, 32, 1100, 1),
      range("walk", 33, 40, 1200, 0),
  });
  return rows;
}
// It shares its name with the function in mushroom_anim, and only the namespace tells them apart.
// The sheets and the sequence names differ, so the two sprites cannot stand in for each other.
SpritePtr crearSeta(SpriteLibrary& lib) {
  return lib.make("mushroom_red_sprite", sequences());
}
}  // namespace mushroom_red_anim

namespace sheep_sprite_anim {
const TablePtr& sequences() {
  // "jump" holds frame 34 for two steps, and goes from 35 straight back to 32 and 31. "walk" has a
  // count of 1500 instead of the 0 used for the other walks, so it does come to an end.
  static const TablePtr rows = table({
      range("eating", 1, 20, 1800, 3),
      range("eating_transition", 21, 30, 1000, 1),
      list("jump", {31, 32, 33, 34, 34, 35, 32, 31}, 1200, 1),
      range("eating_transition2", 36, 45, 1000, 1),
      range("walk", 46, 60, 1800, 1500),
  });
  return rows;
}
SpritePtr crearSheep(SpriteLibrary& lib) {
  return lib.make("sheep_sprite", sequences());
}
}  // namespace sheep_sprite_anim

namespace flame_sprite_anim {
const TablePtr& sequences() {
  // The three colours have the same length and time, so changing from one to another alters only
  // the colour.
  static const TablePtr rows = table({
      range("green", 1, 4, 360, 0),
      range("purple", 5, 8, 360, 0),
      range("yellow", 9, 12, 360, 0),
  });
  return rows;
}
SpritePtr crearFuego(SpriteLibrary& lib) {
  return lib.make("flame_sprite", sequences());
}
}  // namespace flame_sprite_anim

namespace helicopter_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table({range("normal", 1, 3, 360, 0)});
  return rows;
}
SpritePtr crearHelicoptero(SpriteLibrary& lib) {
  return lib.make("helicopter_sprite", sequences());
}
}  // namespace helicopter_sprite_anim

namespace plunge_sprite_anim {
const TablePtr& sequences() {
  // Both rows come to 100 ms a step. "out" goes back through the frames of "in" and ends on frame
  // 3, which "in" does not show.
  static const TablePtr rows = table({range("in", 1, 2, 200, 1), list("out", {2, 1, 3}, 300, 1)});
  return rows;
}
SpritePtr crearChupon(SpriteLibrary& lib) {
  return lib.make("plunge_sprite", sequences());
}
}  // namespace plunge_sprite_anim

namespace smoke_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table({range("normal", 1, 26, 2840, 0)});
  return rows;
}
SpritePtr crearHumo(SpriteLibrary& lib) {
  return lib.make("smoke_sprite", sequences());
}
}  // namespace smoke_sprite_anim

namespace spark_sprite_anim {
const TablePtr& sequences() {
  // A lambda called on the spot lets the static be filled by a loop and still be built just once.
  // Besides the endless "normal" there are "normal-1" to "normal-10", where the number in the name
  // is the loop count.
  static const TablePtr rows = [] {
    SequenceTable all{range("normal", 1, 4, 440, 0)};
    for (int n = 1; n <= 10; ++n) all.push_back(range("normal-" + std::to_string(n), 1, 4, 440, n));
    return table(std::move(all));
  }();
  return rows;
}
SpritePtr crearChispa(SpriteLibrary& lib) {
  return lib.make("spark_sprite", sequences());
}
}  // namespace spark_sprite_anim

namespace wing_sprite_anim {
const TablePtr& sequences() {
  // Frames 6 to 8 are left out, which is why this is a list and not a range.
  static const TablePtr rows = table({list("normal", {2, 3, 4, 5, 9, 10}, 860, 0)});
  return rows;
}
WingPair crearAlas(SpriteLibrary& lib, double spacing, double scale, double x, double y) {
  WingPair wings{lib.make("wing_sprite", sequences()), lib.make("wing_sprite", sequences())};
  // x is the middle between the wings: with x 360 and spacing 100 they stand at 310 and 410.
  wings.left->x = x - spacing / 2;
  wings.right->x = x + spacing / 2;
  for (const SpritePtr& wing : {wings.left, wings.right}) {
    wing->y = y;
    wing->xScale = scale;
    wing->yScale = scale;
  }
  // A negative horizontal scale mirrors the picture, so one sheet serves both sides. It has to
  // come after the loop, which gives both wings the positive scale. Code that later resizes the
  // right wing must keep the minus sign.
  wings.right->xScale = -scale;
  return wings;
}
}  // namespace wing_sprite_anim

namespace wizard_sprite_anim {
const TablePtr& sequences() {
  static const TablePtr rows = table({range("idle", 1, 25, 3440, 0)});
  return rows;
}
SpritePtr crearMago(SpriteLibrary& lib) {
  return lib.make("wizard_sprite", sequences());
}
}  // namespace wizard_sprite_anim

// The cats come first, one entry for each variant with the same table, then the other sheets. The
// giant cats are not listed. Names are written out again here, so a sheet renamed in its own
// function has to be renamed in its entry too.
std::vector<CatalogueEntry> catalogue() {
  std::vector<CatalogueEntry> all;
  for (int v = 1; v <= kCatVariants; ++v) {
    all.push_back(
        {"cats_sprite_anim", "cat" + std::to_string(v) + "_sprite", cats_sprite_anim::sequences()});
  }
  all.push_back({"click_sprite_anim", "click_sprite", click_sprite_anim::sequences()});
  all.push_back({"jet_sprite_anim", "jet_sprite", jet_sprite_anim::sequences()});
  // The mouse sheet appears twice, once for each of its tables, so a sheet name alone does not
  // identify an entry.
  all.push_back({"mouse_sprite_anim", "mouse_sprite", mouse_sprite_anim::mouseSequences()});
  all.push_back({"mouse_sprite_anim", "mouse_sprite", mouse_sprite_anim::trapSequences()});
  all.push_back({"owl_sprite_anim", "owl_sprite", owl_sprite_anim::sequences()});
  all.push_back({"bird_sprite_anim", "bird_sprite", bird_sprite_anim::sequences()});
  all.push_back({"butterfly_orange_anim", "butterfly_orange", butterfly_orange_anim::sequences()});
  all.push_back({"mouth_sprite_anim", "mouth_sprite", mouth_sprite_anim::sequences()});
  all.push_back({"mushroom_anim", "mushroom", mushroom_anim::sequences()});
  all.push_back({"mushroom_red_anim", "mushroom_red_sprite", mushroom_red_anim::sequences()});
  all.push_back({"sheep_sprite_anim", "sheep_sprite", sheep_sprite_anim::sequences()});
  all.push_back({"flame_sprite_anim", "flame_sprite", flame_sprite_anim::sequences()});
  all.push_back(
      {"helicopter_sprite_anim", "helicopter_sprite", helicopter_sprite_anim::sequences()});
  all.push_back({"plunge_sprite_anim", "plunge_sprite", plunge_sprite_anim::sequences()});
  all.push_back({"smoke_sprite_anim", "smoke_sprite", smoke_sprite_anim::sequences()});
  all.push_back({"spark_sprite_anim", "spark_sprite", spark_sprite_anim::sequences()});
  all.push_back({"wing_sprite_anim", "wing_sprite", wing_sprite_anim::sequences()});
  all.push_back({"wizard_sprite_anim", "wizard_sprite", wizard_sprite_anim::sequences()});
  return all;
}

}  // namespace tobbelkin::sprites
