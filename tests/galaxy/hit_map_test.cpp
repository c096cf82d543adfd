// The Galaxy as a child's finger finds it: a grid of taps over everything drawn in front of
// the empty sky (stars, the five planets, the jet cat in flight, the buttons), each tap on
// a fresh visit at the same moment. Almost every drawn point answers, and no tap starts
// two answers (a star and the planet beneath it, two stars, a button and a star).
#include <cairo.h>

#include <map>
#include <memory>
#include <sstream>

#include "tests/assets/resource_dir.h"
#include "tests/galaxy/galaxy_fixture.h"

namespace tobbelkin::galaxy {
namespace {

constexpr double kGrid = 10;  // content units between taps

struct Shape {
  const char* name;
  engine::Size safeArea;  // in content units
};
constexpr Shape kShapes[] = {{"4:3", {720, 540}}, {"2.2:1", {1056, 480}}};

// The pictures' pixels, read once.
class Pictures {
 public:
  // The alpha (0 to 255) of a picture's pixel; 0 outside it.
  int alpha(const std::string& path, double px, double py) {
    cairo_surface_t* s = load(path);
    if (!s || px < 0 || py < 0) return 0;
    const int x = int(px), y = int(py);
    if (x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return 0;
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return int(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
  }
  int width(const std::string& path) {
    cairo_surface_t* s = load(path);
    return s ? cairo_image_surface_get_width(s) : 0;
  }

 private:
  struct Free {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  cairo_surface_t* load(const std::string& path) {
    auto it = loaded_.find(path);
    if (it == loaded_.end()) {
      const std::string file = (assets::resourceDir() / path).string();
      cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
      if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        s = nullptr;
      }
      it = loaded_.emplace(path, std::unique_ptr<cairo_surface_t, Free>(s)).first;
    }
    return it->second.get();
  }
  std::map<std::string, std::unique_ptr<cairo_surface_t, Free>> loaded_;
};

// Whether an image or a sprite shows an opaque pixel at a content point.
bool drawnAt(Pictures& pictures, const engine::DisplayObject& o, engine::Point p) {
  const engine::Point local = o.contentToLocal(p);
  const engine::Size size = o.size();
  const double u = local.x + o.anchorX * size.width, v = local.y + o.anchorY * size.height;
  if (o.kind() == engine::Kind::Image)
    return pictures.alpha(static_cast<const engine::Image&>(o).path(), u, v) >= 128;
  if (o.kind() != engine::Kind::Sprite) return false;
  const auto& sprite = static_cast<const engine::Sprite&>(o);
  const engine::Frame* frame = sprite.currentFrame();
  if (!frame) return false;
  const double fx = u - frame->sourceX.value_or(0), fy = v - frame->sourceY.value_or(0);
  if (fx < 0 || fy < 0 || fx >= frame->width || fy >= frame->height) return false;
  const engine::ImageSheet& sheet = sprite.sheet();
  const double scale = sheet.sheetContentWidth > 0
                           ? pictures.width(sheet.image) / double(sheet.sheetContentWidth)
                           : 1.0;
  return pictures.alpha(sheet.image, (frame->x + fx) * scale, (frame->y + fy) * scale) >= 128;
}

class HitMapTest : public GalaxyFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The moment every tap lands in: the sky as it comes, a planet of each kind, and the
  // jet cat halfway across.
  void arrive() {
    testing::TestAppOptions options;
    options.safeArea = GetParam().safeArea;
    enter(options);
    const Context& c = ctx();
    const double w = c.absolute_x1 - c.absolute_x0;
    const double places[][2] = {{0.18, 0.30}, {0.40, 0.75}, {0.62, 0.35}, {0.85, 0.70}};
    for (int kind = 2; kind <= 5; ++kind)
      planetAt(c.absolute_x0 + places[kind - 2][0] * w, 480 * places[kind - 2][1], kind);
    tapOn(planetAt(c.absolute_x0 + 0.5 * w, 120, 1));
    app->advance(2600);  // the alert is gone, the jet cat halfway
  }

  // What the frame shows in front of the sky: the things a child would touch.
  std::vector<const engine::DisplayObject*> foreground() {
    std::vector<const engine::DisplayObject*> found;
    for (const auto& layer : app->engine().stage().children()) {
      if (layer.get() == visit().bg_group.get() || layer.get() == visit().streaks.get()) continue;
      for (auto* o : engine::testing::findAll(*layer, [](const engine::DisplayObject& o) {
             return (o.kind() == engine::Kind::Image || o.kind() == engine::Kind::Sprite) &&
                    engine::testing::isShown(o);
           }))
        found.push_back(o);
    }
    return found;
  }

  // The answers a tap at p starts: sounds beyond those the moment has anyway, and the
  // exit dialog.
  int answersTo(engine::Point p, const std::vector<std::string>& anyway) {
    arrive();
    clearSounds();
    app->tap(p.x, p.y);
    app->advance(30);
    int answers = int(app->soundsStarted().size()) - int(anyway.size());
    if (ctx().game.pause) ++answers;
    return answers;
  }
};

TEST_P(HitMapTest, AlmostEveryDrawnPointAnswersAndNoTapStartsTwoAnswers) {
  Pictures pictures;
  arrive();
  clearSounds();
  app->advance(30);
  const std::vector<std::string> anyway = app->soundsStarted();  // the jet cat's tune
  arrive();
  const auto drawn = foreground();
  const Context& c = ctx();
  std::vector<engine::Point> points;
  for (double y = c.absolute_y0 + kGrid / 2; y < c.absolute_y1; y += kGrid)
    for (double x = c.absolute_x0 + kGrid / 2; x < c.absolute_x1; x += kGrid)
      for (const auto* o : drawn)
        if (drawnAt(pictures, *o, {x, y})) {
          points.push_back({x, y});
          break;
        }
  ASSERT_GT(points.size(), 100u);
  int silent = 0;
  std::ostringstream doubles;
  for (const engine::Point p : points) {
    const int answers = answersTo(p, anyway);
    silent += answers == 0;
    if (answers > 1) doubles << " (" << p.x << "," << p.y << ")";
  }
  const double share = double(silent) / double(points.size());
  EXPECT_LE(share, 0.15) << silent << " of " << points.size() << " drawn points give no answer";
  EXPECT_EQ(doubles.str(), "") << "taps that start two answers";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HitMapTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
  return std::string(info.param.name == std::string("4:3") ? "FourThree" : "Wide");
});

}  // namespace
}  // namespace tobbelkin::galaxy
