// Every text of the shell's screens and the piano's labels lies inside its box, measured
// from the ink of the text as the real shaper lays it out, in every language and on
// screens from 4:3 to 2.2:1. A text's box is the smallest panel, badge, button or key
// beneath its centre, and the box it was laid out in; nothing may cross the screen.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/gate_question.h"
#include "common/parental_gate.h"

#include "app/testing/test_app.h"
#include "common/parent_area.h"
#include "common/parental_gate.h"
#include "common/play_timer.h"
#include "engine/core/shapes.h"
#include "engine/core/snapshot.h"
#include "engine/sdl/assets/text_shaper.h"
#include "engine/testing/fake_metrics.h"
#include "engine/testing/find.h"
#include "tests/assets/resource_dir.h"

namespace tobbelkin::testing {
namespace {

using engine::Affine;
using engine::Bounds;
using engine::DisplayObject;
using engine::Point;

// Pictures sized from their files as in every behaviour test, texts laid out by Pango.
class RealTexts : public engine::testing::FakeMetrics {
 public:
  engine::TextLayout textLayout(const engine::TextStyle& style) override {
    return shaper_.layout(style);
  }

 private:
  engine::sdl::TextShaper shaper_{assets::resourceDir().string(), [](const std::string&) {}};
};

struct Screen {
  const char* name;
  engine::Size safeArea;  // in content units
};
// "de" has no table of its own: the default one, in the default font.
const char* const kLanguages[] = {"ar", "de", "en", "es", "fr", "it",
                                  "ja", "ko", "pt", "ru", "zh"};
const Screen kScreens[] = {{"4x3", {720, 540}},
                           {"3x2", {720, 480}},
                           {"16x9", {480 * 16.0 / 9, 480}},
                           {"22x10", {480 * 2.2, 480}}};

// The smallest a text may be drawn, in content units (30 px on a 1024 x 768 screen).
constexpr double kReadableFloor = 21;

// A shown object with its map to content units (a snapshot's group is in its frame).
struct Placed {
  const DisplayObject* object;
  Affine toContent;
};

void collect(const DisplayObject& o, const Affine& parent, std::vector<Placed>& out) {
  if (o.removed() || !o.isVisible || o.alpha <= 0) return;
  const Affine m = parent * o.localTransform();
  out.push_back({&o, m});
  const engine::Group* group = o.kind() == engine::Kind::Group
                                   ? static_cast<const engine::Group*>(&o)
                               : o.kind() == engine::Kind::Snapshot
                                   ? &static_cast<const engine::Snapshot&>(o).group()
                                   : nullptr;
  if (!group) return;
  for (const auto& child : group->children()) collect(*child, m, out);
}

// A filled rectangle: a panel, badge, button or key (a menu item's frame is an outline).
bool isFrame(const DisplayObject& o) {
  if (o.kind() != engine::Kind::Rect && o.kind() != engine::Kind::RoundedRect) return false;
  return static_cast<const engine::Shape&>(o).fill().kind != engine::Paint::Kind::none;
}

std::vector<Point> corners(const Bounds& b) {
  return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}};
}

// Whether `inner`, in the frame `innerToContent` maps from, lies in `outer` of the frame
// `outerToContent` maps from, to within half a unit.
bool inside(const Bounds& inner, const Affine& innerToContent, const Bounds& outer,
            const Affine& outerToContent) {
  const Affine toOuter = outerToContent.inverse() * innerToContent;
  for (Point p : corners(inner)) {
    const Point q = toOuter.apply(p);
    if (q.x < outer.xMin - 0.5 || q.x > outer.xMax + 0.5 || q.y < outer.yMin - 0.5 ||
        q.y > outer.yMax + 0.5)
      return false;
  }
  return true;
}

std::string describe(const Bounds& b) {
  std::ostringstream s;
  s << "[" << b.xMin << ", " << b.yMin << " .. " << b.xMax << ", " << b.yMax << "]";
  return s.str();
}

class TextBoxes : public ::testing::TestWithParam<std::tuple<const char*, Screen>> {
 protected:
  RealTexts metrics;
  std::unique_ptr<TestApp> app;
  std::string where;

  void SetUp() override {
    const auto& [language, screen] = GetParam();
    TestAppOptions options;
    options.language = language;
    options.safeArea = screen.safeArea;
    options.startScene = "cat-menu";
    options.metrics = &metrics;
    app = std::make_unique<TestApp>(options);
    for (int launch = 2; launch <= 3; ++launch) {  // the rating prompt shows from the third
      auto next = app->relaunchOptions();
      app = std::make_unique<TestApp>(next);
    }
    where = std::string(language) + " " + screen.name;
  }

  Context& ctx() { return app->ctx(); }
  Bounds screenBounds() {
    return {ctx().absolute_x0, ctx().absolute_y0, ctx().absolute_x1, ctx().absolute_y1};
  }

  // Checks every shown text that `wanted` accepts; returns how many were checked.
  int expectInsideTheirBoxes(const std::string& stage,
                             const std::function<bool(const engine::Text&)>& wanted =
                                 [](const engine::Text&) { return true; }) {
    std::vector<Placed> shown;
    collect(app->engine().stage(), Affine{}, shown);
    int checked = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].object->kind() != engine::Kind::Text) continue;
      const auto& text = static_cast<const engine::Text&>(*shown[i].object);
      if (text.text().empty() || !wanted(text)) continue;
      ++checked;
      // Readable everywhere: no text of a nominal size below the floor (or below the
      // language's own smaller size).
      if (text.style().maxFontSize > 0) {
        const double floor = std::min(kReadableFloor, text.style().maxFontSize + ctx().font_size_offset);
        EXPECT_GE(text.layout().fontSize, floor - 0.01) << where << ", " << stage << ": \"" << text.text() << "\" too small: " << text.layout().fontSize << " of " << text.style().maxFontSize << " box " << text.style().width << "x" << text.style().height;
      }
      const std::string what = where + ", " + stage + ": \"" + text.text() + "\"";
      const Bounds ink = text.inkBounds();
      if (ink.isEmpty()) {
        ADD_FAILURE() << what << " has no ink";
        continue;
      }
      const Affine& m = shown[i].toContent;
      EXPECT_TRUE(inside(ink, m, screenBounds(), Affine{})) << what << " crosses the screen";
      // The box it was laid out in.
      const engine::TextStyle& style = text.style();
      if (style.width > 0) {
        const double h = style.height > 0 ? style.height : text.size().height;
        const Bounds box{-style.width / 2, -h / 2, style.width / 2, h / 2};
        const Bounds local{ink.xMin, ink.yMin - (text.anchorY - 0.5) * text.size().height,
                           ink.xMax, ink.yMax - (text.anchorY - 0.5) * text.size().height};
        EXPECT_TRUE(inside(local, Affine{}, box, Affine{}))
            << what << " ink " << describe(ink) << " outside its box " << describe(box);
        if (style.maxLines > 0) {
          EXPECT_LE(text.layout().lines, style.maxLines) << what;
        }
      }
      // The topmost frame beneath its centre, drawn before it (a dimmer is no frame).
      const Point centre = m.apply(Point{0, 0});
      const Placed* frame = nullptr;
      for (size_t j = i; j-- > 0 && !frame;) {
        const DisplayObject& o = *shown[j].object;
        if (isFrame(o) && o.localBounds().contains(shown[j].toContent.inverse().apply(centre)))
          frame = &shown[j];
      }
      if (frame && frame->object->width() < 720) {
        EXPECT_TRUE(inside(ink, m, frame->object->localBounds(), frame->toContent))
            << what << " ink " << describe(ink) << " crosses its frame ("
            << frame->object->width() << " x " << frame->object->height() << ")";
      }
    }
    return checked;
  }

  void tap(double x, double y) {
    app->tap(x, y);
    app->advance(50);
  }
};

TEST_P(TextBoxes, EveryTextLiesInsideItsBox) {
  const double cx = 360, cy = 240;
  ASSERT_GE(expectInsideTheirBoxes("rating prompt"), 4 + 4);
  tap(cx + 195, cy + 130);  // rate: the parental gate
  ASSERT_GE(expectInsideTheirBoxes("parental gate"), 1);
  tap(parentalGateCloseIcon(ctx()).x, parentalGateCloseIcon(ctx()).y);
  tap(cx - 195, cy + 130);  // not now
  app->advance(300);

  expectInsideTheirBoxes("menu");
  tap(596, 198);  // GAMES
  ASSERT_GE(expectInsideTheirBoxes("games"), 3 + 4);
  tap(cx + 350, cy - 159);  // the close icon of the 722 x 340 frame
  app->advance(200);

  const double cornerX = ctx().absolute_x1 - 50, cornerY = ctx().absolute_y1 - 50;
  tap(cornerX - 70 + 20, cornerY);  // settings
  ASSERT_GE(expectInsideTheirBoxes("settings"), 3);
  tap(cx + 160, cy - 44 + 86);  // the music switch: "OFF"
  const auto off = app->findByText("OFF");
  ASSERT_EQ(off.size(), 1u) << where;
  EXPECT_EQ(static_cast<engine::Text*>(off[0])->layout().lines, 1) << where;
  expectInsideTheirBoxes("settings, music off");
  tap(cx - 160, cy - 44 + 86);  // the flag: the language pop-up above
  expectInsideTheirBoxes("languages");
  tap(cx + 289, cy - 124);  // close both
  app->advance(200);

  tap(cornerX - 70 + 20, cornerY);  // settings, then their grown-ups' button
  tap(cx, cy - 124 + 80 + 86 + 58);
  ASSERT_TRUE(app->answerParentalGate());
  ASSERT_TRUE(parentAreaOpen(ctx())) << where;
  ASSERT_GE(expectInsideTheirBoxes("parent area"), 8 + 6 + 3 + 1);
  tap(ParentAreaLayout::kControlsX, ParentAreaLayout::rowY(ParentAreaLayout::afresh));
  const std::string confirm = ctx().L("AFRESH_CONFIRM");
  EXPECT_EQ(expectInsideTheirBoxes("start afresh",
                                   [&](const engine::Text& t) { return t.text() == confirm; }),
            1);
  tap(cx + 120, cy + 65);  // not now
  // The songs folder in a deep data folder: two lines of path, shortened in the middle.
  std::string deep = "/home/grandparents-of-the-family/Documents and Settings";
  for (int i = 0; i < 6; ++i) deep += "/a-rather-long-folder-name-" + std::to_string(i);
  app->platform.files.setDocumentsDirShown(deep);
  tap(ParentAreaLayout::kSongFolderX, ParentAreaLayout::rowY(ParentAreaLayout::afresh));
  ASSERT_GE(expectInsideTheirBoxes("songs folder"), 5);
  tap(cx, cy + 132);  // OK
  tap(cx + 350 - 11, cy - 230 + 11);  // close the area
  app->advance(200);

  tap(cornerX, cornerY);  // quit
  ASSERT_GE(expectInsideTheirBoxes("quit"), 1);
  tap(cx + 140, cy + 116);  // cancel
  app->advance(200);

  tap(124, 198);  // Learn: the piano in guided learning
  app->advance(1000);
  ASSERT_EQ(app->scene(), "piano") << where;
  const auto isLabel = [](const engine::Text& t) { return t.tag == "note_name"; };
  EXPECT_EQ(expectInsideTheirBoxes("piano", isLabel), 14) << where;
  tap(ctx().absolute_x0 + 90, ctx().absolute_y0 + 25);  // help off: the next-note box
  auto* name = engine::testing::findFirst(
      app->engine().stage(), [](const DisplayObject& o) { return o.name == "next_note"; });
  ASSERT_NE(name, nullptr);
  for (const char* note : {"C", "C#", "La#", "Sib", "Sol#", "Fa#", "Re", "G#"}) {
    static_cast<engine::Text*>(name)->setText(note);
    EXPECT_EQ(expectInsideTheirBoxes("next-note box", [](const engine::Text& t) {
                return t.name == "next_note";
              }),
              1);
  }
  app->key("back");  // the exit dialog
  const std::string question = ctx().L("ExitMenu");
  EXPECT_EQ(expectInsideTheirBoxes("exit dialog",
                                   [&](const engine::Text& t) { return t.text() == question; }),
            1);

  app->engine().scenes.gotoScene(kRestScene);
  app->advance(3000);
  ASSERT_GE(expectInsideTheirBoxes("rest"), 2) << where;
}

// However often the gate opens, with whichever question, the question stands at one size
// (it jumped between one small line and two large ones in Arabic), and inside its box.
TEST_P(TextBoxes, TheGateAsksEveryQuestionAtOneSize) {
  app->advance(1500);
  std::set<double> sizes;
  std::set<std::string> asked;
  for (int opening = 0; opening < 24; ++opening) {
    ASSERT_TRUE(openParentalGate(ctx(), [](GateOutcome) {})) << where;
    const std::string question =
        gateQuestionText([this](const std::string& k) { return ctx().L(k); },
                         *parentalGateQuestion(ctx()));
    asked.insert(question);
    const auto shown = app->findByText(question);
    ASSERT_EQ(shown.size(), 1u) << where << ": " << question;
    sizes.insert(static_cast<engine::Text*>(shown[0])->layout().fontSize);
    expectInsideTheirBoxes("gate question",
                           [&](const engine::Text& t) { return t.text() == question; });
    closeParentalGate(ctx());
    app->advance(300);
  }
  EXPECT_GE(asked.size(), 8u) << where << ": the questions did not vary";
  EXPECT_EQ(sizes.size(), 1u) << where << ": " << *sizes.begin() << " to " << *sizes.rbegin();
}

std::string caseName(const ::testing::TestParamInfo<TextBoxes::ParamType>& info) {
  return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, TextBoxes,
                         ::testing::Combine(::testing::ValuesIn(kLanguages),
                                            ::testing::ValuesIn(kScreens)),
                         caseName);

}  // namespace
}  // namespace tobbelkin::testing
