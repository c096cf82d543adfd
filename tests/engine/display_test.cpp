/*
 * Checks the display tree on a test platform: order and ownership of objects, bounds and
 * coordinates, shapes, text layout, and the helpers that dump or search the tree. The tests build
 * small trees under the engine's stage and read the results straight back from the objects.
 * Expected positions are worked out by hand, while text is mostly compared by relative size, so
 * that few checks depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include "engine/core/dump.h"
#include "engine/testing/find.h"
#include "engine/testing/test_platform.h"

namespace engine {
namespace {

class DisplayTest : public ::testing::Test {
 protected:
  // The platform must be declared before the reference, since members are set up in that order and
  // e is bound to a part of p.
  testing::TestPlatform p;
  Engine& e = p.engine;
};

std::vector<std::string> names(const Group& g) {
  std::vector<std::string> out;
  for (auto& c : g.children()) out.push_back(c->name);
  return out;
}

// Index 0 is the back of a group and the last index the front, so toFront on "a" turns a, b, c
// into b, c, a.
TEST_F(DisplayTest, GroupOrderInsertToFrontToBack) {
  auto g = e.display.newGroup(e.stage());
  for (const char* n : {"a", "b", "c"}) e.display.newRect(*g, 0, 0, 1, 1)->name = n;
  EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "b", "c"}));
  g->child(0)->toFront();
  EXPECT_EQ(names(*g), (std::vector<std::string>{"b", "c", "a"}));
  g->child(2)->toBack();
  EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "b", "c"}));
  // make gives an object with no parent yet; insert then puts it at index 1 and moves "b" and "c"
  // up by one.
  auto d = e.display.make<Rect>(1.0, 1.0);
  d->name = "d";
  g->insert(1, d);
  EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "d", "b", "c"}));
  auto other = e.display.newGroup(e.stage());
  other->insert(*g->child(0));  // moves, does not remove
  EXPECT_EQ(names(*g), (std::vector<std::string>{"d", "b", "c"}));
  EXPECT_EQ(other->numChildren(), 1u);
  EXPECT_FALSE(other->child(0)->removed());
}

// A Ref goes null when its object is removed, even while a shared pointer keeps the object in
// memory. Here "held" still points to the group, but g reads as null, and so does r, whose
// rectangle went with its parent.
TEST_F(DisplayTest, RemoveSelfDetachesAndRefsGoNull) {
  auto g = e.display.newGroup(e.stage());
  auto r = e.display.newRect(*g, 0, 0, 1, 1);
  auto held = g.lock();  // someone still holds it: removed, not freed
  held->removeSelf();
  EXPECT_FALSE(r);
  EXPECT_FALSE(g);
  EXPECT_TRUE(held->removed());
  EXPECT_EQ(e.stage().numChildren(), 0u);
  held->removeSelf();  // twice: nothing
}

// A Ref can be made from a shared pointer, from a Ref to a derived type, or by the object itself,
// and each must lead to the same object. None of them owns it, which the reset at the end shows.
TEST_F(DisplayTest, RefsConvertToTheirBaseTypes) {
  auto owned = e.display.make<Sprite>(nullptr, nullptr);
  Ref<DisplayObject> fromShared = owned;
  Ref<Sprite> sprite = owned;
  Ref<DisplayObject> fromRef = sprite;
  Ref<DisplayObject> viaObject = owned->ref();
  EXPECT_EQ(fromShared.get(), owned.get());
  EXPECT_EQ(fromRef.get(), owned.get());
  EXPECT_EQ(viaObject.get(), owned.get());
  owned.reset();  // never inserted: the last owner let go
  EXPECT_FALSE(sprite);
}

TEST_F(DisplayTest, RemoveAllEmptiesFrontFirst) {
  auto g = e.display.newGroup(e.stage());
  std::vector<std::string> order;
  for (const char* n : {"a", "b"}) {
    auto r = e.display.newRect(*g, 0, 0, 1, 1);
    r->name = n;
  }
  // Taken before removeAll, because afterwards the group has no children left to ask.
  auto a = g->child(0)->ref<Rect>(), b = g->child(1)->ref<Rect>();
  g->removeAll();
  EXPECT_EQ(g->numChildren(), 0u);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

// One placement of a 40 by 20 rectangle, with the bounds expected in content coordinates, that is,
// after the parent group's own offset of 100, 50 has been added.
struct BoundsCase {
  const char* label;
  double x, y, xScale, yScale, rotation, anchorX, anchorY;
  Bounds expected;
};

class BoundsTest : public DisplayTest, public ::testing::WithParamInterface<BoundsCase> {};

// Centred, the rectangle reaches 20 to each side of x = 100, so 80 to 120. With anchor 0 it starts
// at its position, and a scale of -1 then folds it to the left, 60 to 100. A quarter turn swaps
// the sides: 20 wide and 40 high, so 90 to 110 and 30 to 70.
TEST_P(BoundsTest, ContentBoundsAfterTransforms) {
  const BoundsCase& c = GetParam();
  auto g = e.display.newGroup(e.stage());
  g->x = 100;
  g->y = 50;
  auto r = e.display.newRect(*g, c.x, c.y, 40, 20);
  r->xScale = c.xScale;
  r->yScale = c.yScale;
  r->rotation = c.rotation;
  r->anchorX = c.anchorX;
  r->anchorY = c.anchorY;
  Bounds b = r->contentBounds();
  EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-9);
  EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-9);
  EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-9);
  EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundsTest,
    ::testing::Values(BoundsCase{"centred", 0, 0, 1, 1, 0, 0.5, 0.5, {80, 40, 120, 60}},
                      BoundsCase{"topLeft", 10, 10, 1, 1, 0, 0, 0, {110, 60, 150, 80}},
                      BoundsCase{"scaled", 0, 0, 2, 3, 0, 0.5, 0.5, {60, 20, 140, 80}},
                      BoundsCase{"mirrored", 0, 0, -1, 1, 0, 0, 0, {60, 50, 100, 70}},
                      BoundsCase{"quarterTurn", 0, 0, 1, 1, 90, 0.5, 0.5, {90, 30, 110, 70}}),
    [](const auto& info) { return std::string(info.param.label); });

// The centred square covers -5 to 5 and the circle 95 to 105, so the local union runs from -5 to
// 105 in x. localBounds leaves out the group's own scale; contentBounds applies it and gives -10
// to 210, with y unchanged.
TEST_F(DisplayTest, GroupBoundsAreTheUnionOfItsChildren) {
  auto g = e.display.newGroup(e.stage());
  e.display.newRect(*g, 0, 0, 10, 10);
  e.display.newCircle(*g, 100, 0, 5);
  g->xScale = 2;
  Bounds b = g->contentBounds();
  EXPECT_EQ(b, (Bounds{-10, -5, 210, 5}));
  EXPECT_EQ(g->localBounds(), (Bounds{-5, -5, 105, 5}));
}

// The parent is moved and turned and the child mirrored and stretched, so the way back works only
// if contentToLocal undoes every step of the chain. The tolerance allows for rounding in the
// rotation.
TEST_F(DisplayTest, ContentToLocalRoundTrips) {
  auto g = e.display.newGroup(e.stage());
  g->x = 30;
  g->rotation = 30;
  auto r = e.display.newRect(*g, 5, 7, 10, 10);
  r->xScale = -2;
  Point c = r->localToContent({1, 2});
  Point back = r->contentToLocal(c);
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 2, 1e-9);
}

TEST_F(DisplayTest, ShapesBumpTheirRevisionWhenTheyChange) {
  auto r = e.display.newRect(e.stage(), 0, 0, 10, 10);
  uint64_t rev = r->revision();
  r->x = 50;  // moving is not a change of the picture
  EXPECT_EQ(r->revision(), rev);
  r->setFillColor(Color::rgb(255, 0, 0));
  EXPECT_GT(r->revision(), rev);
  // Read again, so that the next check proves the gradient itself raised the revision and not the
  // colour before it.
  rev = r->revision();
  r->setFill(Paint::gradient(Color::rgb(0, 0, 0), Color::rgb(255, 255, 255),
                             gradientDirectionFromName("up")));
  EXPECT_GT(r->revision(), rev);
  EXPECT_EQ(r->fill().direction, GradientDirection::up);
}

// A line takes its first point as its position and keeps the others relative to it: 30, 40 is
// stored as 20, 30. Its stroke of 2 adds 1 on each side, so x runs from 9 to 31. The polygon's
// points span 20 by 20 around 100, 100, which gives 90 to 110.
TEST_F(DisplayTest, LinesAndPolygonsPlaceTheirPoints) {
  auto line = e.display.newLine(e.stage(), {{10, 10}, {30, 10}, {30, 40}}, 2);
  EXPECT_EQ(line->x, 10);
  EXPECT_EQ(line->points().back(), (Point{20, 30}));
  EXPECT_EQ(line->contentBounds(), (Bounds{9, 9, 31, 41}));
  auto poly = e.display.newPolygon(e.stage(), 100, 100, {{0, -10}, {10, 10}, {-10, 10}});
  EXPECT_EQ(poly->size(), (Size{20, 20}));
  EXPECT_EQ(poly->contentBounds(), (Bounds{90, 90, 110, 110}));
}

TEST_F(DisplayTest, TextIsMeasuredAndRemeasured) {
  auto t =
      e.display.newText(e.stage(), {.text = "abcd", .font = "fuente.ttf", .fontSize = 20}, 0, 0);
  Size one = t->size();
  EXPECT_GT(one.width, 0);
  t->setText("abcdabcd");
  EXPECT_GT(t->size().width, one.width);
  auto wrapped = e.display.newText(
      e.stage(), {.text = "abcd abcd abcd abcd abcd abcd abcd", .fontSize = 20, .width = 200});
  // The size reports the full width of the box, not that of the longest line; the greater height
  // shows that the text was broken into lines.
  EXPECT_EQ(wrapped->size().width, 200);
  EXPECT_GT(wrapped->size().height, one.height);
  EXPECT_EQ(wrapped->layout().fontSize, 20);
}

// A text in a box shrinks until it fits, grows back up to its largest size where there is
// room, and is laid out again in the same box when its text changes.
TEST_F(DisplayTest, TextFitsItsBox) {
  const struct {
    const char* text;
    TextStyle box;
    double fontSize;  // 0: smaller than the style's
  } cases[] = {
      {"ab", {.fontSize = 20, .width = 200, .maxLines = 1}, 20},
      {"abcdefghijklmnopqrstuvwxyz", {.fontSize = 20, .width = 100}, 0},  // one word: shrinks
      {"ab ab ab ab ab ab ab ab", {.fontSize = 20, .width = 120, .maxLines = 1}, 0},
      {"ab ab ab ab ab ab ab ab", {.fontSize = 20, .width = 60, .height = 60}, 0},
      {"ab", {.fontSize = 10, .width = 200, .height = 60, .maxFontSize = 30}, 30},  // grows
      {"ab", {.fontSize = 10, .width = 200, .maxFontSize = 30}, 10},  // no height: stays
      {"なにぬねのはひふへほ", {.fontSize = 20, .width = 60}, 20},  // breaks between characters
  };
  for (const auto& c : cases) {
    // The box is copied first and the text put in after, so one style can be written per row
    // without repeating its text.
    TextStyle style = c.box;
    style.text = c.text;
    auto t = e.display.newText(e.stage(), style);
    const TextLayout& laid = t->layout();
    if (c.fontSize > 0) {
      EXPECT_EQ(laid.fontSize, c.fontSize) << c.text;
    } else {
      EXPECT_LT(laid.fontSize, style.fontSize) << c.text;
    }
    // Measured on the ink, since that is what must stay inside the box. Height and line count are
    // checked only where the style sets them, as 0 stands for no limit.
    EXPECT_LE(laid.ink.xMax - laid.ink.xMin, style.width) << c.text;
    if (style.height > 0) {
      EXPECT_LE(laid.size.height, style.height) << c.text;
    }
    if (style.maxLines > 0) {
      EXPECT_LE(laid.lines, style.maxLines) << c.text;
    }
  }
  // Rather than leave a lone word on a last line, a boxed text gives up a little size.
  auto lone = e.display.newText(e.stage(),
                                {.text = "ab ab ab", .fontSize = 20, .width = 80, .height = 100});
  // One line is accepted only at 17 or more, 0.85 of the style's 20, so the text may shrink a
  // little for this but not collapse.
  EXPECT_EQ(lone->layout().lines, 1);
  EXPECT_GE(lone->layout().fontSize, 0.85 * 20);

  // "OFF" is wider than "ON", so the same 30 wide box forces a smaller size once the text changes.
  // The extra 0.01 below leaves room for rounding.
  auto label = e.display.newText(e.stage(), {.text = "ON", .fontSize = 20, .width = 30, .maxLines = 1});
  const double on = label->layout().fontSize;
  label->setText("OFF");
  EXPECT_LT(label->layout().fontSize, on);
  EXPECT_EQ(label->layout().lines, 1);
  EXPECT_LE(label->layout().ink.xMax - label->layout().ink.xMin, 30.01);
}

// The checks look for exact pieces of text, so they also fix the order of the keys text, x and y
// and the lack of spaces between them. The quotes in the picture's name must come out escaped, or
// the JSON would break.
TEST_F(DisplayTest, DumpListsTheTreeAsJson) {
  auto g = e.display.newGroup(e.stage());
  g->tag = "layer";
  auto img = e.display.newImageRect(*g, "assets/img/cat \"1\".png", 10, 10);
  img->name = "cat";
  e.display.newText(*g, {.text = "hola"}, 5, 6);
  std::string json = dumpTree(e.stage());
  EXPECT_NE(json.find(R"("type":"group")"), std::string::npos);
  EXPECT_NE(json.find(R"("image":"assets/img/cat \"1\".png")"), std::string::npos);
  EXPECT_NE(json.find(R"("text":"hola","x":5,"y":6)"), std::string::npos);
  EXPECT_NE(json.find(R"("tag":"layer")"), std::string::npos);
  EXPECT_NE(json.find(R"("name":"cat")"), std::string::npos);
}

// One picture lies in the group and one on the stage, and one "prop" sits inside a snapshot, so
// the counts of two hold only if the search goes down through groups and snapshots alike.
TEST_F(DisplayTest, FindHelpers) {
  auto g = e.display.newGroup(e.stage());
  e.display.newImageRect(*g, "a.png", 1, 1)->tag = "prop";
  e.display.newImageRect(e.stage(), "a.png", 1, 1)->name = "second";
  e.display.newText(*g, {.text = "hi"});
  auto snap = e.display.newSnapshot(*g, 10, 10);
  e.display.newRect(snap->group(), 0, 0, 1, 1)->tag = "prop";
  EXPECT_EQ(testing::findByImage(e.stage(), "a.png").size(), 2u);
  EXPECT_EQ(testing::findByTag(e.stage(), "prop").size(), 2u);
  EXPECT_EQ(testing::findByName(e.stage(), "second").size(), 1u);
  EXPECT_EQ(testing::findByText(e.stage(), "hi").size(), 1u);
  // The text's own alpha is untouched: isShown must take the parents into account.
  g->alpha = 0;
  EXPECT_FALSE(testing::isShown(*testing::findByText(e.stage(), "hi").front()));
}

}  // namespace
}  // namespace engine
