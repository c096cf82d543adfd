/*
 * Builds the table of expected frames, with one builder function per sheet or family of sheets.
 * The builders append frames through a few helpers, and a frame's number is simply its 1-based
 * place in that list. The sharing calls and the cat sequence table refer to frames by that number,
 * so inserting, removing or reordering a frame shifts those that follow it. The whole table is
 * built on the first request and then searched by name.
 */
#include "assets/sprites/sheet_layout.h"

#include <cassert>
#include <cstdio>

namespace tobbelkin::sprites {
namespace {

// "<prefix><number, zero-padded to digits><suffix>" for first..last.
void addNumbered(SheetLayout& sheet, const std::string& prefix, int first, int last, int digits,
                 PixelSize size, const std::string& suffix = "") {
  for (int i = first; i <= last; ++i) {
    char number[16];
    // The digits argument is a minimum width: 3 turns 7 into 007, while 1 leaves 14 as it is. The
    // buffer has room for any number at the widths used here.
    std::snprintf(number, sizeof number, "%0*d", digits, i);
    sheet.frames.push_back({prefix + number + suffix, size});
  }
}

// Poses in frame order, each "<prefix><pose>_01" .. "_<count>".
void addPoses(SheetLayout& sheet, const std::string& prefix,
              std::initializer_list<std::pair<const char*, int>> poses, PixelSize size) {
  for (const auto& [pose, count] : poses)
    addNumbered(sheet, prefix + pose + "_", 1, count, 2, size);
}

void add(SheetLayout& sheet, const std::string& name, PixelSize size, bool trimmed = true) {
  sheet.frames.push_back({name, size, trimmed});
}

// Both numbers are 1-based, hence the subtraction for the vector index. The frame must already
// have been added, since the index is not checked; it keeps its own name and size.
void share(SheetLayout& sheet, int frame, int withFrame) {
  sheet.frames[frame - 1].sharedWith = withFrame;
}

SheetLayout catSheet(int variant) {
  SheetLayout s{"cat" + std::to_string(variant) + "_sprite", std::nullopt, {}};
  // Frame numbers per pose are fixed by the shared cat sequence table.
  addPoses(s, "cat_",
           {{"beg", 16},
            {"clean", 20},
            {"jump", 12},
            {"back", 20},
            {"run", 8},
            {"scratch", 10},
            {"sit_transition", 5},
            {"sit", 20},
            {"sleep_transition", 10},
            {"sleep", 16},
            {"walk", 8}},
           kCatFrame);
  return s;
}

SheetLayout giantCatSheet(int variant) {
  SheetLayout s{"cat" + std::to_string(variant) + "_giant_sprite", std::nullopt, {}};
  const PixelSize big{kCatFrame.width * kGiantCatZoom, kCatFrame.height * kGiantCatZoom};
  // The walk comes first here: frames 1 to 8 stand for cat frames 138 to 145, and 9 to 14 for cat
  // frames 5 to 10. Each is 1024 by 1024 pixels untrimmed.
  addNumbered(s, "giant_walk_", 1, 8, 2, big);
  addNumbered(s, "giant_beg_", 1, 6, 2, big);
  return s;
}

SheetLayout clickSheet() {
  SheetLayout s{"click_sprite", PixelSize{701, 501}, {}};
  constexpr PixelSize frame{213, 213};
  addNumbered(s, "", 1, 14, 1, frame);
  // These follow the fourteen above as frames 15 to 24, so l1, l2 and l3 are the ones shared
  // below.
  addNumbered(s, "l", 1, 10, 1, frame);
  // The loading loop starts on three frames of the burst.
  share(s, 15, 7);
  share(s, 16, 8);
  share(s, 17, 9);
  return s;
}

SheetLayout jetSheet() {
  SheetLayout s{"jet_sprite", PixelSize{825, 1480}, {}};
  // Six untrimmed frames cover 1,257,984 pixels, more than the picture's 1,221,000, so they fit
  // only with their empty borders cut away.
  addNumbered(s, "jet_red_", 1, 6, 2, PixelSize{273, 768});
  return s;
}

SheetLayout mouseSheet() {
  SheetLayout s{"mouse_sprite", std::nullopt, {}};
  addPoses(s, "mouse_",
           {{"idle", 20},
            {"jump", 10},
            {"jump2", 10},
            {"run", 10},
            {"sniff", 10},
            {"walk", 10},
            {"dizzy", 10}},
           kMouseFrame);
  addPoses(s, "", {{"trap", 10}}, kMouseFrame);
  return s;
}

SheetLayout owlSheet() {
  SheetLayout s{"owl_sprite", std::nullopt, {}};
  addPoses(s, "owl_", {{"flap", 10}, {"idle", 20}, {"sleep", 20}, {"rotate", 10}}, kOwlFrame);
  return s;
}

SheetLayout birdSheet() {
  SheetLayout s{"bird_sprite", PixelSize{996, 380}, {}};
  // Names count from 00 but frame numbers from 1: flying_bird__00 is frame 1 and flying_bird__07
  // is frame 8.
  addNumbered(s, "flying_bird__", 0, 7, 2, PixelSize{384, 348});
  return s;
}

SheetLayout butterflySheet() {
  SheetLayout s{"butterfly_orange", PixelSize{504, 454}, {}};
  addNumbered(s, "", 0, 15, 2, PixelSize{166, 229}, "_butterfly_orange");
  return s;
}

SheetLayout mouthSheet() {
  SheetLayout s{"mouth_sprite", PixelSize{953, 911}, {}};
  constexpr PixelSize eyes{193, 135};
  for (int set = 1; set <= 4; ++set) {
    const std::string base = "eyes/eyes_" + std::to_string(set);
    add(s, base + "_closed", eyes);
    add(s, base + "_open_no_pupils", eyes);
    add(s, base + "_open_with_pupils", eyes);
  }
  add(s, "eyes/eyes_5_open_no_pupils", eyes);
  add(s, "eyes/eyes_5_open_with_pupils", eyes);
  add(s, "eyes/pupil", {18, 20}, false);
  for (int set = 1; set <= 2; ++set) {
    const std::string base = "female_eyes/female_eyes_" + std::to_string(set);
    add(s, base + "_closed", eyes);
    add(s, base + "_open", eyes);
    add(s, base + "_open_no_pupil", {150, 72}, false);
  }
  add(s, "female_eyes/pupil", {18, 20}, false);
  share(s, 22, 15);
  // Speech shapes, in the frame order the sequences name them.
  for (const char* shape : {"ah_j_k", "e_c_g", "f_v", "w_r_o_u_q", "l_n_d", "t_s", "m_b_p"}) {
    add(s, std::string("female_mouth_animation_shapes/") + shape, {173, 152});
  }
  add(s, "female_mouths/big_smile", {124, 72}, false);
  add(s, "female_mouths/closed_smile", {112, 48}, false);
  add(s, "female_mouths/pursed", {72, 56}, false);
  // The order differs from the female shapes: w_r_o_u_q is fourth there and seventh here, and rest
  // is added. A fixed offset therefore does not lead from one set's frame numbers to the other's.
  for (const char* shape :
       {"ah_j_k", "e_c_g", "f_v", "l_n_d", "m_b_p", "t_s", "w_r_o_u_q", "rest"}) {
    add(s, std::string("mouth_animation_shapes/") + shape, {189, 133});
  }
  for (const char* mouth : {"big_smile", "corners_down", "fangs", "goofy_teeth", "open_side",
                            "smile", "toothy_grin", "up", "wobbly"}) {
    add(s, std::string("mouths/") + mouth, {136, 84}, false);
  }
  return s;
}

SheetLayout mushroomSheet() {
  SheetLayout s{"mushroom", PixelSize{1864, 1000}, {}};
  for (const char* colour : {"blue", "pink", "purple", "red", "yellow"}) {
    const std::string c = colour;
    addNumbered(s, "keyframes/" + c + "/bouncing_mushroom_" + c + "_", 1, 4, 2,
                PixelSize{314, 430});
  }
  return s;
}

SheetLayout redMushroomSheet() {
  SheetLayout s{"mushroom_red_sprite", PixelSize{1862, 1376}, {}};
  constexpr PixelSize frame{608, 433};
  // The single inert frame is number 1, which puts the look-around at 2 to 21, the wake-up at 22
  // to 32 and the walk at 33 to 40. The shares below count on these numbers.
  add(s, "__red_mushroom_inert_000", frame);
  addNumbered(s, "__red_mushroom_inert_check_surrounding_", 0, 19, 3, frame);
  addNumbered(s, "__red_mushroom_inert_wake_up_", 0, 10, 3, frame);
  addNumbered(s, "__red_mushroom_walk_", 0, 7, 3, frame);
  // Resting, the ends of the look-around and its pause reuse one another's pictures.
  share(s, 22, 1);
  share(s, 21, 2);
  share(s, 8, 7);
  share(s, 9, 7);
  share(s, 24, 23);
  return s;
}

SheetLayout sheepSheet() {
  SheetLayout s{"sheep_sprite", std::nullopt, {}};
  addPoses(s, "sheep_", {{"eat", 20}, {"eat_up", 10}, {"jump", 5}, {"eat_down", 10}, {"walk", 15}},
           kSheepFrame);
  return s;
}

// Magic Town's sprites. Every frame is trimmed; a puff that swells and shrinks back, and a
// wing that passes the same angle going up and coming down, reuse one picture.
SheetLayout flameSheet() {
  SheetLayout s{"flame_sprite", PixelSize{308, 202}, {}};
  for (const char* colour : {"green", "purple", "yellow"}) {
    addNumbered(s, std::string(colour) + "_flame_", 1, 4, 2, PixelSize{56, 100});
  }
  return s;
}

SheetLayout helicopterSheet() {
  SheetLayout s{"helicopter_sprite", PixelSize{563, 118}, {}};
  addNumbered(s, "chopper_", 1, 3, 2, PixelSize{213, 116});
  return s;
}

SheetLayout plungeSheet() {
  SheetLayout s{"plunge_sprite", PixelSize{243, 233}, {}};
  addNumbered(s, "red_plunger_frame_", 1, 3, 2, PixelSize{87, 239});
  return s;
}

SheetLayout smokeSheet() {
  SheetLayout s{"smoke_sprite", PixelSize{448, 868}, {}};
  addNumbered(s, "smoke_whisp_", 1, 26, 2, PixelSize{90, 300});
  // The pairs lie evenly around frame 13: 26 - 2 = 24 reuses frame 2, and 26 - 10 = 16 reuses
  // frame 10. Frames 3 and 8 are left out, so 23 and 18 keep rectangles of their own.
  for (int frame : {2, 4, 5, 6, 7, 9, 10}) share(s, 26 - frame, frame);
  return s;
}

SheetLayout sparkSheet() {
  SheetLayout s{"spark_sprite", PixelSize{802, 362}, {}};
  addNumbered(s, "spark_", 1, 4, 2, PixelSize{453, 227});
  return s;
}

SheetLayout wingSheet() {
  SheetLayout s{"wing_sprite", PixelSize{248, 689}, {}};
  addNumbered(s, "wing_", 1, 13, 2, PixelSize{158, 335});
  // Three of the pairs add up to 13 (2 and 11, 5 and 8, 6 and 7); the fourth joins the neighbours
  // 12 and 13.
  share(s, 11, 2);
  share(s, 8, 5);
  share(s, 7, 6);
  share(s, 13, 12);
  return s;
}

SheetLayout wizardSheet() {
  SheetLayout s{"wizard_sprite", PixelSize{977, 1368}, {}};
  addNumbered(s, "__purple_alchemist_idle_", 0, 24, 3, PixelSize{209, 272});
  return s;
}

std::vector<SheetLayout> makeLayouts() {
  std::vector<SheetLayout> all;
  for (int v = 1; v <= kCatVariants; ++v) all.push_back(catSheet(v));
  for (int v = 1; v <= kCatVariants; ++v) all.push_back(giantCatSheet(v));
  all.push_back(clickSheet());
  all.push_back(jetSheet());
  all.push_back(mouseSheet());
  all.push_back(owlSheet());
  all.push_back(birdSheet());
  all.push_back(butterflySheet());
  all.push_back(mouthSheet());
  all.push_back(mushroomSheet());
  all.push_back(redMushroomSheet());
  all.push_back(sheepSheet());
  for (SheetLayout (*magic)() :
       {flameSheet, helicopterSheet, plungeSheet, smokeSheet, sparkSheet, wingSheet, wizardSheet}) {
    all.push_back(magic());
  }
  return all;
}

}  // namespace

const std::vector<SheetLayout>& sheetLayouts() {
  // Immutable after first use: built once, never written again.
  static const std::vector<SheetLayout> layouts = makeLayouts();
  return layouts;
}

// Compares the names one by one. The reference stays valid because the table is never changed
// after it is built. Where assert is compiled out, an unknown name yields the first sheet,
// cat1_sprite.
const SheetLayout& sheetLayout(std::string_view name) {
  for (const SheetLayout& layout : sheetLayouts()) {
    if (layout.name == name) return layout;
  }
  assert(false && "no sprite sheet of that name");
  return sheetLayouts().front();
}

}  // namespace tobbelkin::sprites
