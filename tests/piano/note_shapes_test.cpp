// The notes' shapes as a child who cannot tell the colours apart meets them: every key,
// every staff head and the guided marker wear their note's shape (a sharp its dot), and
// a grown-up can switch them off; the next key's light moves, not only its colour.
#include "common/parent_area.h"
#include "engine/testing/find.h"
#include "scenes/piano/guided_lesson.h"
#include "scenes/piano/note_shapes.h"
#include "tests/piano/piano_fixture.h"

namespace tobbelkin::piano {
namespace {

class NoteShapes : public PianoFixture {
 protected:
  std::vector<engine::DisplayObject*> shapesNamed(const std::string& name) {
    return engine::testing::findAll(app->engine().stage(), [&](const engine::DisplayObject& o) {
      return o.name == name && !o.removed() && o.alpha > 0;
    });
  }
  // The shapes drawn within `margin` of (x, y).
  int shapesAt(const std::string& nota, double x, double y, double margin) {
    int n = 0;
    for (auto* o : shapesNamed(noteShapeName(nota))) {
      const engine::Bounds b = o->contentBounds();
      n += std::abs((b.xMin + b.xMax) / 2 - x) < margin && std::abs((b.yMin + b.yMax) / 2 - y) < margin;
    }
    return n;
  }
  void switchShapesOff() {
    ParentSettings settings = parentSettings(app->ctx());
    settings.noteShapes = false;
    applyParentSettings(app->ctx(), settings);
    documents = app->documents();
  }
};

TEST_F(NoteShapes, EveryKeyWearsItsNotesShapeInBothModes) {
  for (const char* modo : {kModoLibre, kModoGuiado}) {
    SCOPED_TRACE(modo);
    enter(modo);
    for (const KeySpec& key : keys) {
      SCOPED_TRACE(key.nota);
      EXPECT_EQ(shapesAt(key.nota, key.x, key.y, key.height / 2), 1);
    }
    EXPECT_EQ(shapesNamed("note shape C#").size(), 2u) << "two C sharps, each with its dot";
  }
}

TEST_F(NoteShapes, EveryHeadAndTheMarkerWearTheirShape) {
  enter(kModoGuiado);
  const std::vector<std::string> song = scene().guided()->lesson().notasCancion();
  for (int i = 0; i < 4; ++i) {
    const int next = matchingKeys(keys, scene().guided()->lesson().expected()).back();
    app->advance(400);
    const auto marker = scene().guided()->markerShape();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->name, noteShapeName(keys[next - 1].nota));
    EXPECT_NEAR(marker->x, keys[next - 1].x, 0.5) << "on the marker over its key";
    press(next);
  }
  app->advance(1000);
  const auto& heads = scene().staff().heads();
  ASSERT_EQ(heads.size(), 4u);
  for (const auto& head : heads) {
    SCOPED_TRACE(head->name);
    ASSERT_TRUE(head->shape);
    EXPECT_EQ(head->shape->name, noteShapeName(head->name));
    EXPECT_NEAR(head->shape->x, head->face->x, 0.5);
    EXPECT_GT(head->shape->y, head->face->y) << "under its head";
  }
}

TEST_F(NoteShapes, AGrownUpCanSwitchThemOff) {
  enter(kModoGuiado);
  switchShapesOff();
  enter(kModoGuiado);
  press(1);
  app->advance(1000);
  for (char letter : std::string("CDEFGAB"))
    EXPECT_TRUE(shapesNamed(noteShapeName(std::string(1, letter))).empty()) << letter;
  EXPECT_TRUE(shapesNamed("note shape C#").empty());
  EXPECT_FALSE(scene().guided()->markerShape());
  EXPECT_FALSE(scene().staff().heads().back()->shape);
}

// The light swells and shrinks as it brightens and dims (looked up anew at each step: the
// first song's phrase moves it from key to key).
TEST_F(NoteShapes, TheNextKeysLightMovesAsWellAsGlows) {
  enter(kModoGuiado);
  double smallest = 9, largest = 0;
  for (int t = 0; t < 1800; t += 50) {
    app->advance(50);
    auto* glow = engine::testing::findFirst(app->engine().stage(), [](const engine::DisplayObject& o) {
      return o.name == "next key glow" && !o.removed();
    });
    ASSERT_NE(glow, nullptr);
    smallest = std::min(smallest, glow->xScale);
    largest = std::max(largest, glow->xScale);
  }
  EXPECT_GE(largest - smallest, 0.05);
}

}  // namespace
}  // namespace tobbelkin::piano
