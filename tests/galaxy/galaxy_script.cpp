// Writes the binary's script for a visit to the Galaxy on a screen of W x H pixels: a
// finger slides along a path of five stars, each planet kind is tapped once as it drifts
// by, and the speed button is pressed; a picture after each. It plays the visit itself on
// the app's harness with the binary's default seed, so every touch lands where the star
// or planet is at that moment of the binary's run too:
//   galaxy_script W H OUTDIR > visit.script
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/testing/find.h"
#include "scenes/galaxy/galaxy_scene.h"

namespace {

using namespace tobbelkin;
using engine::DisplayObject;
using engine::Point;

class Visit {
 public:
  Visit(double width, double height, std::string outDir) : out_(std::move(outDir)) {
    const double scale = std::min(width / 720, height / 480);
    testing::TestAppOptions options;
    options.startScene = "galaxy";
    options.safeArea = {width / scale, height / scale};
    app_ = std::make_unique<testing::TestApp>(options);
  }

  ~Visit() { flushWait(); }

  // Waits in a row are written as one.
  void wait(int ms) {
    app_->advance(ms);
    pendingWait_ += ms;
  }
  void touch(const char* phase, Point p) {
    app_->touch(phaseOf(phase), 1, p.x, p.y);
    line("touch " + std::string(phase) + " 1 " + number(p.x) + " " + number(p.y));
  }
  void tap(Point p) {
    app_->tap(p.x, p.y);
    line("tap " + number(p.x) + " " + number(p.y));
  }
  void shot(const std::string& name) { line("shot " + out_ + "/" + name + ".png"); }
  void comment(const std::string& text) { line("# " + text); }
  void quit() { line("quit"); }

  // Slides from star to star, a move every frame, each leg aimed at where the next star
  // is now.
  void slideAlong(const std::vector<DisplayObject*>& path) {
    touch("began", centre(*path.front()));
    for (size_t i = 1; i < path.size(); ++i) {
      const Point from = centre(*path[i - 1]);
      for (int step = 1; step <= 8; ++step) {
        wait(33);
        const Point to = centre(*path[i]);
        const double t = step / 8.0;
        touch("moved", {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
    }
    touch("ended", centre(*path.back()));
  }

  // Five resting stars well inside the screen, left to right.
  std::vector<DisplayObject*> pathOfFive() {
    std::vector<DisplayObject*> found;
    for (DisplayObject* star : engine::testing::findByTag(layer(), "star"))
      if (wellInside(centre(*star), 60)) found.push_back(star);
    std::sort(found.begin(), found.end(),
              [](auto* a, auto* b) { return centre(*a).x < centre(*b).x; });
    // Spread along the screen: every n-th of those found.
    std::vector<DisplayObject*> path;
    for (size_t i = 0; i < 5 && !found.empty(); ++i)
      path.push_back(found[std::min(found.size() - 1, i * found.size() / 5)]);
    return path;
  }

  // A planet of a kind not yet tapped, wholly on the screen, and a point of it that no
  // star in front covers.
  struct Target {
    DisplayObject* planet = nullptr;
    Point at{};
  };
  Target nextPlanet(const std::set<int>& tapped, bool ringsToo) {
    for (int kind = 1; kind <= galaxy::kPlanetKinds; ++kind) {
      if (tapped.count(kind) || (kind == 2 && !ringsToo)) continue;
      for (DisplayObject* p : engine::testing::findByName(layer(), "planet" + std::to_string(kind)))
        if (wellInside(centre(*p), 80))
          if (auto at = uncovered(*p)) return {p, *at};
    }
    return {};
  }

  // The point nearest the planet's centre where it is the frontmost thing that listens.
  std::optional<Point> uncovered(DisplayObject& planet) {
    const Point c = centre(planet);
    for (double r = 0; r < 30; r += 5)
      for (double a = 0; a<360; a += r> 0 ? 30 : 360) {
        const Point p{c.x + r * std::cos(a * M_PI / 180), c.y + r * std::sin(a * M_PI / 180)};
        auto touches = app_->engine().input.hitTest(p.x, p.y);
        auto taps = app_->engine().input.hitTest(p.x, p.y, true);
        if (!touches.empty() && touches[0] == &planet && !taps.empty() && taps[0] == &planet)
          return p;
      }
    return std::nullopt;
  }

  engine::DisplayObject& speedButton() {
    return *engine::testing::findByName(*app_->ctx().interfaz_group, "speed").at(0);
  }
  static Point centre(const DisplayObject& o) { return o.contentBounds().center(); }

 private:
  engine::Group& layer() { return *app_->ctx().items_group; }
  bool wellInside(Point p, double margin) {
    const Context& c = app_->ctx();
    return p.x > c.absolute_x0 + margin + 60 && p.x < c.absolute_x1 - margin - 60 &&
           p.y > c.absolute_y0 + margin && p.y < c.absolute_y1 - margin;
  }
  static engine::Phase phaseOf(const std::string& name) {
    return name == "began"   ? engine::Phase::began
           : name == "moved" ? engine::Phase::moved
                             : engine::Phase::ended;
  }

  void flushWait() {
    if (pendingWait_ > 0) std::printf("wait %d\n", pendingWait_);
    pendingWait_ = 0;
  }
  void line(const std::string& text) {
    flushWait();
    std::printf("%s\n", text.c_str());
  }
  static std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
  }

  std::string out_;
  std::unique_ptr<testing::TestApp> app_;
  int pendingWait_ = 0;
};

const char* const kPictures[] = {"", "jet_cat", "rings", "big_stars", "new_star", "meteors"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT OUTDIR\n", argv[0]);
    return 2;
  }
  Visit visit(std::atof(argv[1]), std::atof(argv[2]), argv[3]);
  visit.comment("A visit to the Galaxy: a path of five stars, each planet once, a boost.");
  visit.wait(2600);  // the alert has faded
  visit.shot("sky");
  visit.slideAlong(visit.pathOfFive());
  visit.wait(300);
  visit.shot("path");
  // Planets drift in now and then: each kind is tapped once as it passes, the one that
  // stops the sky last, as a stopped sky brings no more.
  std::set<int> tapped;
  for (int waited = 0; tapped.size() < 5 && waited < 40 * 60 * 1000; waited += 500) {
    if (const auto target = visit.nextPlanet(tapped, tapped.size() == 4); target.planet) {
      const int kind = target.planet->name.back() - '0';
      visit.comment("planet" + std::to_string(kind));
      visit.tap(target.at);
      tapped.insert(kind);
      visit.wait(1500);
      visit.shot(kPictures[kind]);
    }
    visit.wait(500);
  }
  visit.comment("The speed button.");
  visit.tap(Visit::centre(visit.speedButton()));
  visit.wait(400);
  visit.shot("boost_start");
  visit.wait(2600);
  visit.shot("boost");
  visit.wait(500);
  visit.quit();
  return tapped.size() == 5 ? 0 : 1;
}
