// The room as a child meets it: a grid of taps over the visible picture, on a 4:3 and a
// 2.2:1 screen, by day and at night. A point is part of the drawn picture where a room
// picture draws a thing there (not the bare wall or floor: the room's generator writes
// that map beside the pictures) or a prop or a creature shows its own pixels. Each point
// is asked of a freshly entered room, as one finger down and up: how many answers
// (sounds) start. Points under the same listening objects, front to back, for touches and
// for taps, are answered alike, so one fresh room per such group stands for all of them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/group.h"
#include "engine/core/image.h"
#include "engine/testing/memory_files.h"
#include "tests/purrbox/purrbox_fixture.h"

namespace tobbelkin::purrbox {
namespace {

// A picture's opacity, read from the built resource folder.
class Opacity {
 public:
  explicit Opacity(const std::string& path) {
    const std::string file = engine::testing::MemoryFiles::defaultResourceDir() + "/" + path;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      width_ = cairo_image_surface_get_width(s);
      height_ = cairo_image_surface_get_height(s);
      const int stride = cairo_image_surface_get_stride(s);
      const unsigned char* data = cairo_image_surface_get_data(s);
      alpha_.resize(size_t(width_) * height_);
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
          alpha_[size_t(y) * width_ + x] =
              reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24;
    }
    cairo_surface_destroy(s);
  }
  bool loaded() const { return width_ > 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Whether the pixel is more opaque than not; outside the picture: no.
  bool solid(double px, double py) const {
    const int x = int(px), y = int(py);
    if (px < 0 || py < 0 || x >= width_ || y >= height_) return false;
    return alpha_[size_t(y) * width_ + x] >= 128;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> alpha_;
};

const Opacity& opacityOf(const std::string& path) {
  static std::map<std::string, std::unique_ptr<Opacity>> cache;
  auto& slot = cache[path];
  if (!slot) slot = std::make_unique<Opacity>(path);
  return *slot;
}

bool shown(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = &o; p; p = p->parent())
    if (!p->isVisible || p->alpha <= 0.05) return false;
  return true;
}

// Whether a prop picture or a sprite shows its own pixels at a content point.
bool showsPixel(const engine::DisplayObject& o, engine::Point at) {
  const engine::Point local = o.contentToLocal(at);
  if (o.kind() == engine::Kind::Image) {
    const auto& image = static_cast<const engine::Image&>(o);
    const Opacity& alpha = opacityOf(image.path());
    const engine::Bounds box = image.localBounds();
    return alpha.loaded() && box.contains(local) &&
           alpha.solid((local.x - box.xMin) * alpha.width() / box.width(),
                       (local.y - box.yMin) * alpha.height() / box.height());
  }
  if (o.kind() == engine::Kind::Sprite) {
    const auto& sprite = static_cast<const engine::Sprite&>(o);
    const engine::Frame* frame = sprite.currentFrame();
    const engine::Bounds drawn = drawnPart(sprite);
    if (!frame || !drawn.contains(local)) return false;
    const Opacity& alpha = opacityOf(sprite.sheet().image);
    const double k = double(alpha.width()) / sprite.sheet().sheetContentWidth;
    return alpha.solid((frame->x + local.x - drawn.xMin) * k,
                       (frame->y + local.y - drawn.yMin) * k);
  }
  return false;
}

struct Screen {
  const char* name;
  engine::Size safeArea;
};

struct Figures {
  int drawn = 0, silent = 0;
  std::vector<std::string> silentThings, doubled;
  double silentShare() const { return drawn ? double(silent) / drawn : 0; }
};

class HitMap : public RoomFixture {
 protected:
  void SetUp() override {}

  void enterOn(const Screen& screen, bool night) {
    testing::TestAppOptions options;
    options.safeArea = screen.safeArea;
    enter(options);
    if (night) {
      switchLight();
      app->advance(3000);
      app->platform.audio.clearLog();
    }
  }

  bool drawnAt(engine::Point p) {
    const Opacity& things = opacityOf("test-data/purrbox_things.png");
    EXPECT_TRUE(things.loaded()) << "the room's map of things is missing (were the assets built?)";
    if (things.solid((p.x - kB.x) / kRoomScale + things.width() / 2.0,
                     (p.y - kB.y) / kRoomScale + things.height() / 2.0))
      return true;
    bool found = false;
    walk(*app->ctx().items_group, [&](const engine::DisplayObject& o) {
      if (found || !shown(o)) return;
      const auto* image =
          o.kind() == engine::Kind::Image ? static_cast<const engine::Image*>(&o) : nullptr;
      if (image && (image->path().rfind("assets/img/purrbox_", 0) == 0 ||
                    image->path() == "assets/img/luz_tv.png"))
        return;  // the room layers (read above) and the lights
      found = showsPixel(o, p);
    });
    return found;
  }
  bool underInterface(engine::Point p) {
    bool covered = false;
    walk(*app->ctx().interfaz_group, [&](const engine::DisplayObject& o) {
      covered =
          covered || (shown(o) && o.kind() != engine::Kind::Group && o.contentBounds().contains(p));
    });
    return covered;
  }
  template <class Fn>
  static void walk(const engine::Group& group, const Fn& fn) {
    for (const auto& child : group.children()) {
      if (child->kind() == engine::Kind::Group)
        walk(static_cast<const engine::Group&>(*child), fn);
      else
        fn(*child);
    }
  }
  // What a finger at the point reaches: the listening objects, front to back.
  std::string reach(engine::Point p) {
    std::string key;
    for (bool taps : {false, true}) {
      for (engine::DisplayObject* o : app->engine().input.hitTest(p.x, p.y, taps))
        key += std::to_string(o->id()) + ",";
      key += "|";
    }
    return key;
  }
  // A fresh room, one finger down and up at the point: the sounds it starts.
  std::vector<std::string> answers(const Screen& screen, bool night, engine::Point p) {
    enterOn(screen, night);
    app->tap(p.x, p.y);
    return app->soundsStarted();
  }

  Figures map(const Screen& screen, bool night, double step) {
    enterOn(screen, night);
    struct Group {
      engine::Point first;
      int drawn = 0;
    };
    std::map<std::string, Group> groups;
    const Context& ctx = app->ctx();
    for (double y = ctx.absolute_y0 + step / 2; y < ctx.absolute_y1; y += step)
      for (double x = ctx.absolute_x0 + step / 2; x < ctx.absolute_x1; x += step) {
        const engine::Point p{x, y};
        if (underInterface(p) || !drawnAt(p)) continue;
        auto [it, fresh] = groups.try_emplace(reach(p), Group{p});
        ++it->second.drawn;
      }
    Figures figures;
    for (const auto& [key, group] : groups) {
      const auto sounds = answers(screen, night, group.first);
      figures.drawn += group.drawn;
      const std::string where =
          std::to_string(int(group.first.x)) + "," + std::to_string(int(group.first.y));
      if (sounds.empty()) {
        figures.silent += group.drawn;
        figures.silentThings.push_back(where + " (" + std::to_string(group.drawn) + " points)");
      }
      if (sounds.size() > 1)
        figures.doubled.push_back(where + ": " + sounds[0] + " + " + sounds[1]);
    }
    return figures;
  }
};

TEST_F(HitMap, AlmostAllTheDrawnPictureAnswersAndNoTapStartsTwoAnswers) {
  const Screen screens[] = {{"4:3", {720, 540}}, {"2.2:1", {1056, 480}}};
  for (const Screen& screen : screens) {
    for (bool night : {false, true}) {
      SCOPED_TRACE(std::string(screen.name) + (night ? " at night" : " by day"));
      const Figures f = map(screen, night, 5);
      ASSERT_GT(f.drawn, 1000);
      EXPECT_LE(f.silentShare(), 0.15)
          << "silent where drawn: " << ::testing::PrintToString(f.silentThings);
      EXPECT_TRUE(f.doubled.empty()) << ::testing::PrintToString(f.doubled);
      std::printf("%s%s: %.1f %% of the drawn picture gives no answer\n", screen.name,
                  night ? " at night" : " by day", 100 * f.silentShare());
    }
  }
}

}  // namespace
}  // namespace tobbelkin::purrbox
