// Every picture of the menu, its pop-ups, the dialogs and the piano's and the Galaxy's
// buttons lies whole inside the visible area, on every screen shape from 4:3 to 2.2:1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/core/shapes.h"
#include "tests/shell/shell_app.h"

namespace tobbelkin::testing {
namespace {

struct Shape {
  const char* name;
  engine::Size safeArea;  // in content units
};
constexpr Shape kShapes[] = {
    {"4:3", {720, 540}}, {"3:2", {720, 480}}, {"16:9", {853, 480}}, {"2.2:1", {1056, 480}}};

bool isPicture(const engine::DisplayObject& o) {
  switch (o.kind()) {
    case engine::Kind::Image:
    case engine::Kind::RoundedRect:
    case engine::Kind::Circle:
    case engine::Kind::Sprite:
      return true;
    default:
      return false;  // dimmers and covers (rects twice the screen), texts, groups
  }
}

engine::Bounds drawnBounds(const engine::DisplayObject& o) {
  engine::Bounds b = o.contentBounds();
  if (auto* shape = dynamic_cast<const engine::Shape*>(&o)) {
    const double half = shape->strokeWidth() / 2;  // a frame is drawn astride the edge
    b = {b.xMin - half, b.yMin - half, b.xMax + half, b.yMax + half};
  }
  return b;
}

using Which = std::function<bool(const engine::DisplayObject&)>;

// The shown pictures under `root` that `which` picks and that reach past the visible area.
std::string outside(TestApp& app, const engine::DisplayObject& root, const Which& which) {
  const auto& c = app.ctx();
  std::ostringstream out;
  for (auto* o : engine::testing::findAll(root, [&](const engine::DisplayObject& o) {
         return isPicture(o) && which(o) && engine::testing::isShown(o);
       })) {
    const engine::Bounds b = drawnBounds(*o);
    if (b.xMin >= c.absolute_x0 - 0.5 && b.xMax <= c.absolute_x1 + 0.5 &&
        b.yMin >= c.absolute_y0 - 0.5 && b.yMax <= c.absolute_y1 + 0.5)
      continue;
    out << "\n  " << engine::kindName(o->kind()) << " "
        << (o->kind() == engine::Kind::Image ? static_cast<engine::Image*>(o)->path() : o->name)
        << " at " << o->x << "," << o->y << ": " << b.xMin << ".." << b.xMax << " x " << b.yMin
        << ".." << b.yMax;
  }
  return out.str();
}

bool any(const engine::DisplayObject&) {
  return true;
}
// The piano's buttons; its creatures walk in from beyond the edges on purpose.
bool isButton(const engine::DisplayObject& o) {
  return o.kind() == engine::Kind::Image && (o.hasTapListeners() || o.hasTouchListeners());
}

// The corner buttons of the menu, where they stand on this screen.
void tapSettings(TestApp& a) {
  a.tap(a.ctx().absolute_x1 - 50 - 70, a.ctx().absolute_y1 - 50);
}
void tapExit(TestApp& a) {
  a.tap(a.ctx().absolute_x1 - 50, a.ctx().absolute_y1 - 50);
}

// The dialogs' layers: they hold the touches that begin on them.
std::vector<engine::DisplayObject*> dialogLayers(TestApp& app) {
  return engine::testing::findAll(app.engine().stage(), [](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Group && static_cast<const engine::Group&>(o).holdsTouches;
  });
}

TEST(VisibleArea, TheMenuItsPopUpsAndDialogsLieInsideOnEveryShape) {
  const struct {
    const char* what;
    int launch;  // the prompt shows from the third launch
    std::function<void(TestApp&)> open;
  } screens[] = {
      {"menu", 1, [](TestApp&) {}},
      {"games", 1, [](TestApp& a) { a.tap(at::gamesX, at::itemsY); }},
      {"settings", 1, tapSettings},
      {"languages", 1, [](TestApp& a) { tapSettings(a), a.tap(at::flagX, at::settingsRowY); }},
      {"quit", 1, tapExit},
      {"rating prompt", 3, [](TestApp&) {}},
      {"parental gate", 3, [](TestApp& a) { a.tap(at::rateX, at::rateY); }},
  };
  for (const auto& shape : kShapes) {
    for (const auto& s : screens) {
      TestAppOptions options;
      options.safeArea = shape.safeArea;
      auto app = menuLaunch(s.launch, options);
      app->advance(400);
      s.open(*app);
      // The landscape in items_group scrolls past the edges on purpose.
      EXPECT_EQ(outside(*app, *app->ctx().interfaz_group, any), "")
          << s.what << " at " << shape.name;
      for (auto* layer : dialogLayers(*app))
        EXPECT_EQ(outside(*app, *layer, any), "") << s.what << " at " << shape.name;
    }
  }
}

// Pairs of the piano's buttons closer than a finger's edge (4 units) to each other; the
// faces of one button (cat and piano, the two octaves, the help button and its mark) share
// a centre and do not count.
std::string crowded(TestApp& app) {
  std::ostringstream out;
  auto buttons = engine::testing::findAll(app.engine().stage(), [](const engine::DisplayObject& o) {
    return isButton(o) && engine::testing::isShown(o);
  });
  for (size_t i = 0; i < buttons.size(); ++i) {
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::Bounds a = drawnBounds(*buttons[i]), b = drawnBounds(*buttons[j]);
      const bool sameCentre =
          std::abs(a.center().x - b.center().x) < 1 && std::abs(a.center().y - b.center().y) < 1;
      constexpr double gap = 4;
      if (sameCentre || a.xMax + gap <= b.xMin || b.xMax + gap <= a.xMin ||
          a.yMax + gap <= b.yMin || b.yMax + gap <= a.yMin)
        continue;
      out << "\n  " << static_cast<engine::Image*>(buttons[i])->path() << " and "
          << static_cast<engine::Image*>(buttons[j])->path();
    }
  }
  return out.str();
}

TEST(VisibleArea, ThePianosButtonsAndItsExitDialogLieInsideOnEveryShape) {
  for (const auto& shape : kShapes) {
    for (const char* modo : {"pentagrama", "guiado"}) {
      TestAppOptions options;
      options.safeArea = shape.safeArea;
      options.startScene = "piano";
      options.modo = modo;
      TestApp app(options);
      app.advance(400);
      EXPECT_EQ(outside(app, app.engine().stage(), isButton), "") << modo << " at " << shape.name;
      EXPECT_EQ(crowded(app), "") << modo << " at " << shape.name;
      app.key("back");
      ASSERT_FALSE(app.findByImage("assets/img/ok.png").empty());
      for (auto* layer : dialogLayers(app))
        EXPECT_EQ(outside(app, *layer, any), "") << "exit dialog, " << modo << " at " << shape.name;
    }
  }
}

TEST(VisibleArea, TheGalaxysButtonsAndItsExitDialogLieInsideOnEveryShape) {
  for (const auto& shape : kShapes) {
    TestAppOptions options;
    options.safeArea = shape.safeArea;
    options.startScene = "galaxy";
    TestApp app(options);
    app.advance(400);
    // Its stars and planets drift in from beyond the right edge on purpose.
    const std::string buttons = outside(app, *app.ctx().interfaz_group, isButton);
    EXPECT_EQ(buttons, "") << shape.name;
    EXPECT_EQ(engine::testing::findAll(*app.ctx().interfaz_group, isButton).size(), 2u);
    app.key("back");
    ASSERT_FALSE(app.findByImage("assets/img/ok.png").empty());
    for (auto* layer : dialogLayers(app))
      EXPECT_EQ(outside(app, *layer, any), "") << "exit dialog at " << shape.name;
  }
}

}  // namespace
}  // namespace tobbelkin::testing
