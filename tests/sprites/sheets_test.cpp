// Each sheet as the packer built it: frame count, picture size, untrimmed sizes, frame
// names and shared rectangles, read the way the app reads them (through the library).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "assets/sprites/sprite_library.h"
#include "engine/testing/test_platform.h"

namespace tobbelkin::sprites {
namespace {

using engine::Frame;

// Checks the packed image sheets as the library loads them. cases() lists what is expected of each
// sheet, and one test compares that with the loaded frames, the frame names and the size in the
// picture's own PNG header. Two more go over the packer's layouts and check geometry: bounds,
// overlap and art touching its untrimmed edge. The last ones check that a library loads a sheet
// once and that unusable data gives plain frames. Frame numbers count from 1, so the frames vector
// is read at n - 1.
struct Size2 {
  int w, h;
};

// Frames first..last (1-based) share this untrimmed size; `stored` frames have none.
struct Untrimmed {
  int first, last;
  Size2 size;
  bool stored = false;  // stored whole, without source fields
};

// An empty picture, size list or name list checks nothing, but an empty `shared` in a sheet with
// an exact count still asserts that no two frames share a rectangle.
struct SheetCase {
  std::string sheet;
  int frames;
  // Makes `frames` a lower bound and turns off the count of distinct rectangles.
  bool atLeast = false;
  std::optional<Size2> picture;
  std::vector<Untrimmed> untrimmed;
  std::vector<std::pair<int, std::string>> names;     // frame number, name
  // Each pair must stand for one saved rectangle, since the number of pairs is subtracted from the
  // number of frames: three frames on one rectangle are two pairs, as {7, 8} and {7, 9} in the red
  // mushroom, not three.
  std::vector<std::pair<int, int>> shared;            // frames with one rectangle
  std::vector<std::pair<int, int>> storedWhole = {};  // frame ranges without source fields
  std::vector<std::pair<std::pair<int, int>, std::string>> prefixes = {};  // name starts
};

// Names consecutive frames whose own numbers may start elsewhere: numbered(22,
// "__red_mushroom_inert_wake_up_", 0, 10, 3) gives frame 22 the ending 000 and frame 32 the ending
// 010. Both bounds are included.
std::vector<std::pair<int, std::string>> numbered(int firstFrame, const std::string& prefix,
                                                  int from, int to, int digits,
                                                  const std::string& suffix = "") {
  std::vector<std::pair<int, std::string>> out;
  for (int i = from; i <= to; ++i) {
    char n[8];
    // The star takes the minimum width from `digits`, padded with zeros; a width of 1 pads
    // nothing, so 9 and 10 come out as "9" and "10".
    std::snprintf(n, sizeof n, "%0*d", digits, i);
    out.push_back({firstFrame + i - from, prefix + n + suffix});
  }
  return out;
}

// Keeps the order of the parts. T is deduced from the parts that are vectors, so a bare braced
// list can stand among them, as the red mushroom's first name does.
template <class T>
std::vector<T> join(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<SheetCase> cases() {
  std::vector<SheetCase> all;
  for (int v = 1; v <= 8; ++v) {
    // 145 is the highest frame the cat sequences play, so the sheet needs at least that many.
    all.push_back(
        {"cat" + std::to_string(v) + "_sprite", 145, true, {}, {{1, 145, {256, 256}}}, {}, {}});
  }
  all.push_back({"click_sprite",
                 24,
                 false,
                 Size2{701, 501},
                 {{1, 24, {213, 213}}},
                 join({numbered(1, "", 1, 14, 1), numbered(15, "l", 1, 10, 1)}),
                 {{15, 7}, {16, 8}, {17, 9}}});
  all.push_back({"jet_sprite",
                 6,
                 false,
                 Size2{825, 1480},
                 {{1, 6, {273, 768}}},
                 numbered(1, "jet_red_", 1, 6, 2),
                 {}});
  // One sheet for both mouse tables: the mouse plays frames 1 to 80 and the trap 81 to 90.
  all.push_back({"mouse_sprite", 90, true, {}, {{1, 90, {200, 180}}}, {}, {}});
  all.push_back({"owl_sprite", 60, true, {}, {{1, 60, {240, 260}}}, {}, {}});
  all.push_back({"bird_sprite",
                 8,
                 false,
                 Size2{996, 380},
                 {{1, 8, {384, 348}}},
                 numbered(1, "flying_bird__", 0, 7, 2),
                 {}});
  all.push_back({"butterfly_orange",
                 16,
                 false,
                 Size2{504, 454},
                 {{1, 16, {166, 229}}},
                 numbered(1, "", 0, 15, 2, "_butterfly_orange"),
                 {}});
  all.push_back({"mushroom",
                 20,
                 false,
                 Size2{1864, 1000},
                 {{1, 20, {314, 430}}},
                 join({numbered(1, "keyframes/blue/bouncing_mushroom_blue_", 1, 4, 2),
                       numbered(5, "keyframes/pink/bouncing_mushroom_pink_", 1, 4, 2),
                       numbered(9, "keyframes/purple/bouncing_mushroom_purple_", 1, 4, 2),
                       numbered(13, "keyframes/red/bouncing_mushroom_red_", 1, 4, 2),
                       numbered(17, "keyframes/yellow/bouncing_mushroom_yellow_", 1, 4, 2)}),
                 {}});
  // Frames 7, 8 and 9 share one rectangle, given as two pairs; the five pairs leave 35 distinct
  // rectangles for 40 frames.
  all.push_back({"mushroom_red_sprite",
                 40,
                 false,
                 Size2{1862, 1376},
                 {{1, 40, {608, 433}}},
                 join({{{1, "__red_mushroom_inert_000"}},
                       numbered(2, "__red_mushroom_inert_check_surrounding_", 0, 19, 3),
                       numbered(22, "__red_mushroom_inert_wake_up_", 0, 10, 3),
                       numbered(33, "__red_mushroom_walk_", 0, 7, 3)}),
                 {{1, 22}, {2, 21}, {7, 8}, {7, 9}, {23, 24}}});
  // The two pupils, frames 15 and 22, are stored whole at 18 by 20 and share a rectangle. Frames
  // 30 to 32 and 41 to 49 are stored whole too but have no size listed, so beside their names just
  // the absence of trimming is checked.
  all.push_back(
      {"mouth_sprite",
       49,
       false,
       Size2{953, 911},
       {{1, 14, {193, 135}},
        {15, 15, {18, 20}, true},
        {22, 22, {18, 20}, true},
        {23, 29, {173, 152}},
        {33, 40, {189, 133}}},
       {{1, "eyes/eyes_1_closed"},
        {2, "eyes/eyes_1_open_no_pupils"},
        {3, "eyes/eyes_1_open_with_pupils"},
        {12, "eyes/eyes_4_open_with_pupils"},
        {13, "eyes/eyes_5_open_no_pupils"},
        {14, "eyes/eyes_5_open_with_pupils"},
        {15, "eyes/pupil"},
        {16, "female_eyes/female_eyes_1_closed"},
        {21, "female_eyes/female_eyes_2_open_no_pupil"},
        {22, "female_eyes/pupil"},
        {30, "female_mouths/big_smile"},
        {31, "female_mouths/closed_smile"},
        {32, "female_mouths/pursed"},
        {41, "mouths/big_smile"},
        {42, "mouths/corners_down"},
        {43, "mouths/fangs"},
        {44, "mouths/goofy_teeth"},
        {45, "mouths/open_side"},
        {46, "mouths/smile"},
        {47, "mouths/toothy_grin"},
        {48, "mouths/up"},
        {49, "mouths/wobbly"}},
       {{15, 22}},
       {{15, 15}, {22, 22}, {30, 32}, {41, 49}},
       {{{23, 29}, "female_mouth_animation_shapes/"}, {{33, 40}, "mouth_animation_shapes/"}}});
  all.push_back({"sheep_sprite", 60, true, {}, {{1, 60, {300, 260}}}, {}, {}});
  all.push_back({"flame_sprite",
                 12,
                 false,
                 Size2{308, 202},
                 {{1, 12, {56, 100}}},
                 join({numbered(1, "green_flame_", 1, 4, 2), numbered(5, "purple_flame_", 1, 4, 2),
                       numbered(9, "yellow_flame_", 1, 4, 2)}),
                 {}});
  all.push_back({"helicopter_sprite",
                 3,
                 false,
                 Size2{563, 118},
                 {{1, 3, {213, 116}}},
                 numbered(1, "chopper_", 1, 3, 2),
                 {}});
  all.push_back({"plunge_sprite",
                 3,
                 false,
                 Size2{243, 233},
                 {{1, 3, {87, 239}}},
                 numbered(1, "red_plunger_frame_", 1, 3, 2),
                 {}});
  // The numbers in each pair add up to 26, so these rectangles come back in reverse order in the
  // later half; 19 distinct ones remain.
  all.push_back({"smoke_sprite",
                 26,
                 false,
                 Size2{448, 868},
                 {{1, 26, {90, 300}}},
                 numbered(1, "smoke_whisp_", 1, 26, 2),
                 {{2, 24}, {4, 22}, {5, 21}, {6, 20}, {7, 19}, {9, 17}, {10, 16}}});
  all.push_back({"spark_sprite",
                 4,
                 false,
                 Size2{802, 362},
                 {{1, 4, {453, 227}}},
                 numbered(1, "spark_", 1, 4, 2),
                 {}});
  all.push_back({"wing_sprite",
                 13,
                 false,
                 Size2{248, 689},
                 {{1, 13, {158, 335}}},
                 numbered(1, "wing_", 1, 13, 2),
                 {{2, 11}, {5, 8}, {6, 7}, {12, 13}}});
  all.push_back({"wizard_sprite",
                 25,
                 false,
                 Size2{977, 1368},
                 {{1, 25, {209, 272}}},
                 numbered(1, "__purple_alchemist_idle_", 0, 24, 3),
                 {}});
  return all;
}

// The width and height recorded in a PNG's header.
std::optional<Size2> pngSize(const std::string& bytes) {
  // The size ends at byte 24: an eight-byte signature, the first chunk's length and type, then
  // width and height at four bytes each. The first signature byte is not a letter, so the
  // comparison starts at the second.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
  // Most significant byte first: 00 00 02 BD is 2 * 256 + 189 = 701. The casts keep bytes of 0x80
  // and above from being sign-extended where char is signed.
  auto be = [&](size_t at) {
    return int((uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
               (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]));
  };
  return Size2{be(16), be(20)};
}

bool sameRect(const Frame& a, const Frame& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Shared frames are one record: rectangle and place in the untrimmed frame.
bool sameRecord(const Frame& a, const Frame& b) {
  // The source fields are optional; two frames stored whole, such as the mouth sheet's pupils,
  // match because both have none.
  return sameRect(a, b) && a.sourceX == b.sourceX && a.sourceY == b.sourceY &&
         a.sourceWidth == b.sourceWidth && a.sourceHeight == b.sourceHeight;
}

class Sheets : public ::testing::Test {
 protected:
  engine::testing::TestPlatform platform;
  SpriteLibrary library{platform.engine};
};

TEST_F(Sheets, EachSheetHoldsWhatTheCatalogueGives) {
  for (const SheetCase& c : cases()) {
    SCOPED_TRACE(c.sheet);
    const SheetDefinition& def = library.sheet(c.sheet);
    // Checked first because a sheet that fell back on plain frames also answers with frames and
    // names.
    ASSERT_TRUE(def.fromData()) << "no packed data for " << c.sheet;
    const engine::ImageSheet& sheet = def.getSheet();
    if (c.atLeast) {
      EXPECT_GE(sheet.frames.size(), size_t(c.frames));
    } else {
      EXPECT_EQ(sheet.frames.size(), size_t(c.frames));
    }
    EXPECT_EQ(sheet.image, "assets/sprites/" + c.sheet + ".png");

    // The picture's own size is the one the frames refer to.
    const auto png = platform.files.readResource(sheet.image);
    ASSERT_TRUE(png);
    const auto size = pngSize(*png);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->w, sheet.sheetContentWidth);
    EXPECT_EQ(size->h, sheet.sheetContentHeight);
    if (c.picture) {
      EXPECT_EQ(sheet.sheetContentWidth, c.picture->w);
      EXPECT_EQ(sheet.sheetContentHeight, c.picture->h);
    }

    for (const Untrimmed& u : c.untrimmed) {
      for (int n = u.first; n <= u.last; ++n) {
        const Frame& f = sheet.frames[n - 1];
        SCOPED_TRACE("frame " + std::to_string(n));
        if (u.stored) {
          EXPECT_FALSE(f.trimmed());
          EXPECT_EQ(f.width, u.size.w);
          EXPECT_EQ(f.height, u.size.h);
        } else {
          ASSERT_TRUE(f.trimmed());
          EXPECT_EQ(*f.sourceWidth, u.size.w);
          EXPECT_EQ(*f.sourceHeight, u.size.h);
        }
      }
    }
    for (const auto& [number, name] : c.names) {
      EXPECT_EQ(def.getFrameIndex(name), number) << name;
    }
    for (const auto& [a, b] : c.shared) {
      EXPECT_TRUE(sameRecord(sheet.frames[a - 1], sheet.frames[b - 1])) << a << " and " << b;
    }
    if (!c.atLeast) {  // and no frames share but those
      std::set<std::tuple<int, int, int, int>> distinct;
      for (const Frame& f : sheet.frames) distinct.insert({f.x, f.y, f.width, f.height});
      EXPECT_EQ(distinct.size(), sheet.frames.size() - c.shared.size());
    }
    for (const auto& [first, last] : c.storedWhole) {
      for (int n = first; n <= last; ++n) EXPECT_FALSE(sheet.frames[n - 1].trimmed()) << n;
    }
    const auto& layout = sheetLayout(c.sheet);
    for (const auto& [range, prefix] : c.prefixes) {
      for (int n = range.first; n <= range.second; ++n) {
        // rfind from position 0 can match only at the start, which makes it a starts-with test.
        EXPECT_EQ(layout.frames[n - 1].name.rfind(prefix, 0), 0u) << n;
        EXPECT_EQ(def.getFrameIndex(layout.frames[n - 1].name), n);
      }
    }
    EXPECT_EQ(def.getFrameIndex("no such frame"), std::nullopt);
  }
}

// Every frame lies inside its picture, inside its untrimmed frame, and no two frames
// overlap unless they share one rectangle.
TEST_F(Sheets, FramesLieInsideThePictureWithoutOverlapping) {
  for (const SheetLayout& layout : sheetLayouts()) {
    SCOPED_TRACE(layout.name);
    const engine::ImageSheet& sheet = library.sheet(layout.name).getSheet();
    // A set, so frames that share a rectangle count once and are not taken for an overlap.
    std::set<std::tuple<int, int, int, int>> rects;
    for (const Frame& f : sheet.frames) {
      EXPECT_GE(f.x, 0);
      EXPECT_GE(f.y, 0);
      EXPECT_LE(f.x + f.width, sheet.sheetContentWidth);
      EXPECT_LE(f.y + f.height, sheet.sheetContentHeight);
      if (f.trimmed()) {
        EXPECT_LE(*f.sourceX + f.width, *f.sourceWidth);
        EXPECT_LE(*f.sourceY + f.height, *f.sourceHeight);
      }
      rects.insert({f.x, f.y, f.width, f.height});
    }
    std::vector<std::tuple<int, int, int, int>> unique(rects.begin(), rects.end());
    for (size_t i = 0; i < unique.size(); ++i) {
      for (size_t j = i + 1; j < unique.size(); ++j) {
        const auto [ax, ay, aw, ah] = unique[i];
        const auto [bx, by, bw, bh] = unique[j];
        // One clear side is enough, and touching edges are allowed: with ax = 0 and aw = 10, a
        // neighbour at bx = 10 is apart, while one at 9 has to be clear on another side.
        const bool apart = ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay;
        EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
      }
    }
  }
}

// A trimmed frame that reaches its untrimmed frame's edge has its art cut off there (a tail
// or a wing drawn beyond the frame). The jet alone spans its frame from wing tip to wing tip.
TEST_F(Sheets, NoArtIsCutOffAtItsFrameEdge) {
  for (const SheetLayout& layout : sheetLayouts()) {
    if (layout.name == "jet_sprite") continue;
    SCOPED_TRACE(layout.name);
    const engine::ImageSheet& sheet = library.sheet(layout.name).getSheet();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
      const Frame& f = sheet.frames[i];
      if (!f.trimmed()) continue;
      // Strict on all four sides, so at least one empty pixel has to remain: in a frame 256 wide,
      // art 254 wide at 1 ends at 255 and passes, while art 255 wide at 1 reaches 256 and fails.
      const bool inside = *f.sourceX > 0 && *f.sourceY > 0 &&
                          *f.sourceX + f.width < *f.sourceWidth &&
                          *f.sourceY + f.height < *f.sourceHeight;
      EXPECT_TRUE(inside) << layout.frames[i].name;
    }
  }
}

TEST_F(Sheets, EachSheetIsLoadedOncePerLibrary) {
  const SheetDefinition& first = library.sheet("owl_sprite");
  EXPECT_EQ(&library.sheet("owl_sprite"), &first);
  EXPECT_EQ(library.sheet("owl_sprite").sheet(), first.sheet());
}

// Bad data does not stop the toy: a broken or mismatched data file is logged and the
// sheet falls back on plain untrimmed frames, so every sequence still has its frames.
TEST_F(Sheets, BrokenDataFallsBackOnPlainFrames) {
  struct Case {
    const char* what;
    // The texts fail at different points: the first is not in the format, the second is well
    // formed but has one frame where the jet needs six, and in the third a frame at 8 with width 5
    // reaches 13 in a picture of 10.
    std::string text;
  } broken[] = {
      {"not a sheet", "hello"},
      {"too few frames", "tobbelkin-sheet 1\npicture 10 10\nframe a 0 0 5 5 0 0 8 8\n"},
      {"frame outside", "tobbelkin-sheet 1\npicture 10 10\nframe a 8 8 5 5\n"},
  };
  for (const Case& c : broken) {
    SCOPED_TRACE(c.what);
    // Each case has a platform and library of its own, since a library keeps the sheets it has
    // loaded; the text is put in place before the sheet is asked for.
    engine::testing::TestPlatform p;
    p.files.setResource("assets/sprites/jet_sprite.sheet", c.text);
    SpriteLibrary lib(p.engine);
    const SheetDefinition& def = lib.sheet("jet_sprite");
    EXPECT_FALSE(def.fromData());
    ASSERT_EQ(def.getSheet().frames.size(), 6u);
    // The plain frame has the jet's full untrimmed width, and the frame names still find their
    // numbers.
    EXPECT_EQ(def.getSheet().frames[5].width, 273);
    EXPECT_EQ(def.getFrameIndex("jet_red_06"), 6);
  }
}

}  // namespace
}  // namespace tobbelkin::sprites
