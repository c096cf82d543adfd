// Every row of every sequence table, in table order: frames, time, loop count, direction.
#include <gtest/gtest.h>

#include "assets/sprites/animations.h"

namespace tobbelkin::sprites {
namespace {

using engine::LoopDirection;

// Compares the sequence tables of the sprite modules with rows written out by hand. cases() pairs
// each table with its expected rows, built with small helpers that spell the frame lists out in
// full, and the first test walks both side by side. A table may keep a sequence as a range or as a
// list; both are compared as the list of frames they play. The second test then looks at the range
// form itself. A Row is one expected sequence in expanded form.
struct Row {
  std::string name;
  std::vector<int> frames;
  // The time covers one pass over all frames, in milliseconds; a loop count of 0 plays without
  // end.
  int time, loopCount;
  // Left out in rows that play forward; the butterfly's "idle" is the one row that sets it.
  LoopDirection direction = LoopDirection::forward;
};

// Both ends are included and the order follows the arguments: span(121, 112) counts down through
// ten frames, and equal ends give a single frame.
std::vector<int> span(int first, int last) {
  std::vector<int> v;
  for (int f = first; first <= last ? f <= last : f >= last; f += first <= last ? 1 : -1)
    v.push_back(f);
  return v;
}
// One `first` and then `times` copies of `then`: hold(1, 3, 7) is eight frames, so in a 5600 ms
// sequence the first picture shows for 700 ms and the other for 4900.
std::vector<int> hold(int first, int then, int times) {
  std::vector<int> v{first};
  // The count comes before the value in insert, the reverse of this function's parameters.
  v.insert(v.end(), times, then);
  return v;
}
// Takes `a` by value and extends the copy, so the caller's vector is untouched and `b` may be that
// same vector.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Row once(std::string name, int frame) {
  // Two steps of 500 ms show the same picture; the frame stands twice because lists are compared
  // entry by entry.
  return {std::move(name), {frame, frame}, 1000, 1};
}

// The spark's endless crackle, then "normal-1" .. "normal-10", each playing n passes.
std::vector<Row> sparkRows() {
  std::vector<Row> rows{{"normal", span(1, 4), 440, 0}};
  // The time stays that of one pass: "normal-10" runs ten passes of 440 ms, 4400 ms in all.
  for (int n = 1; n <= 10; ++n) rows.push_back({"normal-" + std::to_string(n), span(1, 4), 440, n});
  return rows;
}

struct TableCase {
  const char* module;
  TablePtr table;
  std::vector<Row> rows;
};

// Rows must stand in the table's own order, as they are matched by index. Repeated frames set the
// pace: "clean-infinite" plays 17 to 36 and then 36 another 37 times, 57 frames in 9850 ms, and
// the butterfly's "idle" has frame 1 in 49 of its 51 entries. The mouse module has two tables and
// so two cases. The sheep's "walk" is a finite 1500 passes, not an endless loop.
std::vector<TableCase> cases() {
  return {
      {"cats_sprite_anim",
       cats_sprite_anim::sequences(),
       {{"beg", span(1, 16), 2050, 1},
        {"clean", span(17, 36), 3850, 1},
        {"jump", span(37, 48), 1250, 1},
        {"jump2", span(40, 48), 1050, 1},
        {"back", span(49, 68), 1280, 1},
        {"run", span(69, 76), 800, 0},
        {"scratch", span(77, 86), 850, 1},
        {"sit-transition", span(87, 91), 850, 1},
        {"sit-transition2", {91, 90, 89, 88, 87}, 1050, 1},
        {"sit", span(92, 111), 2250, 0},
        {"sleep-transition2", span(112, 121), 1110, 1},
        {"sleep-transition", span(121, 112), 1110, 1},
        {"sleep", span(122, 137), 2050, 0},
        {"walk", span(138, 145), 1200, 0},
        {"clean-infinite", concat(span(17, 36), std::vector<int>(37, 36)), 9850, 0},
        {"back-infinite", span(49, 68), 1280, 0},
        {"scratch-infinite", span(77, 86), 850, 0},
        {"beg-infinite", {5, 6, 7, 8, 9, 10}, 1250, 0},
        {"beg-transition", {1, 2, 3, 4}, 860, 1},
        {"beg-transition2", {11, 12, 13, 14, 15, 16}, 860, 1},
        {"falling", {43, 44}, 520, 0},
        {"paso", span(138, 145), 2400, 1},
        {"paso1", span(138, 141), 1100, 1},
        {"paso2", span(142, 145), 1100, 1}}},
      {"click_sprite_anim",
       click_sprite_anim::sequences(),
       {{"normal", span(1, 14), 940, 1}, {"loop", span(15, 24), 1240, 0}}},
      {"jet_sprite_anim", jet_sprite_anim::sequences(), {{"normal", span(1, 6), 460, 0}}},
      {"mouse_sprite_anim (mouse)",
       mouse_sprite_anim::mouseSequences(),
       {{"idle", span(1, 20), 1960, 0},
        {"jump", span(21, 30), 960, 1},
        {"jump2", span(31, 40), 960, 1},
        {"run", span(41, 50), 500, 0},
        {"sniff", span(51, 60), 1660, 1},
        {"walk", span(61, 70), 960, 0},
        {"dizzy", span(71, 80), 960, 0}}},
      {"mouse_sprite_anim (trap)",
       mouse_sprite_anim::trapSequences(),
       {{"normal", span(81, 90), 640, 1}}},
      {"owl_sprite_anim",
       owl_sprite_anim::sequences(),
       {{"rotate", span(51, 60), 1000, 1},
        {"idle", span(11, 30), 4000, 0},
        {"flap", span(1, 10), 900, 1},
        {"flap-2", span(1, 10), 900, 3},
        {"sleep", span(31, 50), 4100, 0}}},
      {"bird_sprite_anim", bird_sprite_anim::sequences(), {{"normal", span(1, 8), 960, 0}}},
      {"butterfly_orange_anim",
       butterfly_orange_anim::sequences(),
       {{"vuelo", span(1, 16), 450, 0},
        {"idle", concat(std::vector<int>(49, 1), {2, 16}), 4350, 0, LoopDirection::bounce}}},
      {"mouth_sprite_anim",
       mouth_sprite_anim::sequences(),
       {{"ojos-hombre1", hold(1, 3, 7), 5600, 0},
        {"ojos-hombre2", hold(4, 6, 7), 5600, 0},
        {"ojos-hombre3", hold(7, 9, 28), 5600, 0},
        {"ojos-hombre4", hold(10, 12, 28), 5640, 0},
        once("pupila-hombre", 15),
        {"ojos-mujer1", hold(16, 17, 16), 6800, 0},
        {"ojos-mujer2", hold(19, 20, 16), 6800, 0},
        once("pupila-mujer", 22),
        once("ah-j-k-mujer", 23),
        once("e-c-g-mujer", 24),
        once("f-v-mujer", 25),
        once("l-n-d-mujer", 27),
        once("m-b-p-mujer", 29),
        once("t-s-mujer", 28),
        once("w-r-o-u-q-mujer", 26),
        once("gran-sonrisa-mujer", 30),
        once("cerra-sonrisa-mujer", 31),
        once("fruncida-mujer", 32),
        once("ah-j-k-hombre", 33),
        once("e-c-g-hombre", 34),
        once("f-v-hombre", 35),
        once("l-n-d-hombre", 36),
        once("m-b-p-hombre", 37),
        once("t-s-hombre", 38),
        once("w-r-o-u-q-hombre", 39),
        once("gran-sonrisa-hombre", 41),
        once("hacia-abajo-hombre", 42),
        once("colmmillos-hombre", 43),
        once("paleta-hombre", 44),
        once("semi-abierto-hombre", 45),
        once("sonrisa-hombre", 46),
        once("dientes-hombre", 47),
        once("arriba-hombre", 48),
        once("confuso-hombre", 49)}},
      {"mushroom_anim",
       mushroom_anim::sequences(),
       {{"blue", {1, 2, 3, 4, 2, 1}, 540, 1},
        {"pink", {5, 6, 7, 8, 6, 5}, 540, 1},
        {"purple", {9, 10, 11, 12, 10, 9}, 540, 1},
        {"red", {13, 14, 15, 16, 14, 13}, 540, 1},
        {"yellow", {17, 18, 19, 20, 18, 17}, 540, 1}}},
      {"mushroom_red_anim",
       mushroom_red_anim::sequences(),
       {{"sat", {1}, 600, 1},
        {"explore", span(2, 21), 2200, 1},
        {"standing", span(22, 32), 1100, 1},
        {"walk", span(33, 40), 1200, 0}}},
      {"sheep_sprite_anim",
       sheep_sprite_anim::sequences(),
       {{"eating", span(1, 20), 1800, 3},
        {"eating_transition", span(21, 30), 1000, 1},
        {"jump", {31, 32, 33, 34, 34, 35, 32, 31}, 1200, 1},
        {"eating_transition2", span(36, 45), 1000, 1},
        {"walk", span(46, 60), 1800, 1500}}},
      {"flame_sprite_anim",
       flame_sprite_anim::sequences(),
       {{"green", span(1, 4), 360, 0},
        {"purple", span(5, 8), 360, 0},
        {"yellow", span(9, 12), 360, 0}}},
      {"helicopter_sprite_anim",
       helicopter_sprite_anim::sequences(),
       {{"normal", span(1, 3), 360, 0}}},
      {"plunge_sprite_anim",
       plunge_sprite_anim::sequences(),
       {{"in", {1, 2}, 200, 1}, {"out", {2, 1, 3}, 300, 1}}},
      {"smoke_sprite_anim", smoke_sprite_anim::sequences(), {{"normal", span(1, 26), 2840, 0}}},
      {"spark_sprite_anim", spark_sprite_anim::sequences(), sparkRows()},
      {"wing_sprite_anim",
       wing_sprite_anim::sequences(),
       {{"normal", {2, 3, 4, 5, 9, 10}, 860, 0}}},
      {"wizard_sprite_anim", wizard_sprite_anim::sequences(), {{"idle", span(1, 25), 3440, 0}}},
  };
}

TEST(SequenceTables, EveryRowAsTheCatalogueGivesIt) {
  for (const TableCase& c : cases()) {
    SCOPED_TRACE(c.module);
    // Fatal, because the loop below indexes the table by the number of expected rows.
    ASSERT_EQ(c.table->size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const engine::Sequence& got = (*c.table)[i];
      const Row& want = c.rows[i];
      SCOPED_TRACE(want.name);
      EXPECT_EQ(got.name, want.name);
      // frameList() gives the frames one by one, so a sequence kept as start and count compares
      // equal to a written list.
      EXPECT_EQ(got.frameList(), want.frames);
      EXPECT_EQ(got.time, want.time);
      EXPECT_EQ(got.loopCount, want.loopCount);
      EXPECT_EQ(got.loopDirection, want.direction);
    }
  }
}

// Ranges are written as start and count where the catalogue gives a range.
TEST(SequenceTables, RangesUseStartAndCount) {
  // Picked by place in the table: the fourth cat row is "jump2", so a row added before it shifts
  // this index.
  const auto& jump2 = (*cats_sprite_anim::sequences())[3];
  EXPECT_EQ(jump2.start, 40);
  EXPECT_EQ(jump2.count, 9);
  EXPECT_TRUE(jump2.frames.empty());
  // A single frame is also kept as a range, with a count of 1.
  const auto& sat = (*mushroom_red_anim::sequences())[0];
  EXPECT_EQ(sat.start, 1);
  EXPECT_EQ(sat.count, 1);
}

}  // namespace
}  // namespace tobbelkin::sprites
