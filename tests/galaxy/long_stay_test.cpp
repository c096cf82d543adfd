// A long stay in the Galaxy, as a tablet left on: an hour with nobody touching, an hour
// of a child's play, and a long while in a stopped sky. Whatever drifted off the sky for
// good leaves the tree, so the tree, the timers and tweens, and what a frame draws stay
// under fixed bounds however long the stay.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "tests/galaxy/galaxy_fixture.h"

namespace tobbelkin::galaxy {
namespace {

constexpr int kMinute = 60 * 1000;

// The most seen of each count over a stretch of the stay.
struct Peaks {
  size_t layer = 0, tree = 0, drawn = 0, timers = 0, tweens = 0, registered = 0;
};

class LongStayTest : public GalaxyFixture {
 protected:
  void SetUp() override {
    enter();
    random.seed(7);
  }

  // What a frame draws: shown objects that reach into the screen.
  size_t drawn() {
    const Context& c = ctx();
    return engine::testing::findAll(
               app->engine().stage(),
               [&](const engine::DisplayObject& o) {
                 if (o.kind() == engine::Kind::Group || !engine::testing::isShown(o)) return false;
                 const engine::Bounds b = o.contentBounds();
                 return b.xMax > c.absolute_x0 && b.xMin < c.absolute_x1 &&
                        b.yMax > c.absolute_y0 && b.yMin < c.absolute_y1;
               })
        .size();
  }
  void measure(Peaks& peaks) {
    engine::Engine& e = app->engine();
    auto raise = [](size_t& peak, size_t now) { peak = std::max(peak, now); };
    raise(peaks.layer, layer().numChildren());
    raise(peaks.tree, engine::testing::findAll(e.stage(), [](const auto&) { return true; }).size());
    raise(peaks.drawn, drawn());
    raise(peaks.timers, e.timers.activeCount());
    raise(peaks.tweens, e.tweens.activeCount());
    raise(peaks.registered, ctx().table_timers.size());
  }
  // `minutes` of the sky: `act` runs every two simulated seconds, and the counts are
  // taken every ten.
  Peaks stay(int minutes, const std::function<void()>& act = {}) {
    Peaks peaks;
    for (int s = 0; s < minutes * 30; ++s) {
      if (act) act();
      app->advance(2000);
      if (s % 5 == 4) measure(peaks);
    }
    EXPECT_EQ(app->scene(), "galaxy");
    return peaks;
  }

  int draw(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
  // Well inside the screen, and not under the exit button (its dialog is tested on its
  // own).
  bool onScreen(const engine::DisplayObject& o, double margin = 30) {
    const engine::Point p = centre(o);
    if (p.x < ctx().absolute_x0 + 100 && p.y < ctx().absolute_y0 + 100) return false;
    return p.x > ctx().absolute_x0 + margin && p.x < ctx().absolute_x1 - margin &&
           p.y > ctx().absolute_y0 + margin && p.y < ctx().absolute_y1 - margin;
  }
  std::vector<engine::DisplayObject*> starsInView() {
    auto found = stars();
    std::erase_if(found, [&](auto* s) { return !onScreen(*s); });
    return found;
  }
  std::vector<engine::DisplayObject*> planetsInView() {
    auto found = engine::testing::findAll(
        layer(), [](const engine::DisplayObject& o) { return o.name.rfind("planet", 0) == 0; });
    std::erase_if(found, [&](auto* p) { return !onScreen(*p); });
    return found;
  }

  // A finger slides over a few stars of those in view.
  void slideOverStars() {
    auto inView = starsInView();
    if (inView.size() < 2) return;
    auto any = [&] { return inView[size_t(draw(0, int(inView.size()) - 1))]; };
    touch(engine::Phase::began, *any());
    for (int k = draw(1, 4); k > 0; --k) touch(engine::Phase::moved, *any());
    touch(engine::Phase::ended, *any());
  }
  // One thing a child does: slide over a few stars, tap a planet, the speed button or
  // anywhere in the sky.
  void play() {
    const int what = draw(0, 9);
    auto planets = planetsInView();
    if (what < 4) {
      slideOverStars();
    } else if (what < 7 && !planets.empty()) {
      tapOn(*planets[size_t(draw(0, int(planets.size()) - 1))]);
    } else if (what == 7) {
      tapOn(*engine::testing::findByName(*ctx().interfaz_group, "speed").at(0));
    } else {
      // One draw a statement (a call's arguments come in the compiler's order).
      const int y = draw(int(ctx().absolute_y0), int(ctx().absolute_y1));
      app->tap(draw(int(ctx().absolute_x0) + 100, int(ctx().absolute_x1)), y);
    }
  }

  std::mt19937 random;
};

// An hour of each in the test command; TOBBELKIN_GALAXY_HOURS=10 for the long run of
// docs/galaxy.md.
int hours() {
  const char* set = std::getenv("TOBBELKIN_GALAXY_HOURS");
  return set && std::atoi(set) > 0 ? std::atoi(set) : 1;
}

TEST_F(LongStayTest, AnHourIdleAnHourOfPlayAndAStoppedSkyStayWithinBounds) {
  const Peaks idle = stay(60 * hours());
  const Peaks played = stay(60 * hours(), [&] { play(); });
  // The sky stopped, and a child making stars and drawing lines in it for a long while:
  // nothing drifts off.
  clearSounds();
  app->advance(kBoostOverMs);  // a boost under way would set the sky moving again
  tapOn(planetAt(600, 300, 2));
  ASSERT_EQ(visit().speed(), 0);
  auto sunny = planetAt(200, 300, 4).ref();
  const Peaks stopped = stay(20, [&] {
    if (auto* planet = sunny.get()) tapOn(*planet);
    slideOverStars();
  });
  EXPECT_EQ(visit().speed(), 0);
  for (const Peaks* p : {&idle, &played, &stopped}) {
    const char* what = p == &idle ? "idle" : p == &played ? "play" : "stopped";
    SCOPED_TRACE(what);
    RecordProperty(std::string(what) + "_peak_layer", int(p->layer));
    RecordProperty(std::string(what) + "_peak_tree", int(p->tree));
    RecordProperty(std::string(what) + "_peak_drawn", int(p->drawn));
    RecordProperty(std::string(what) + "_peak_timers", int(p->timers));
    // An hour adds some 550 stars to a sky that keeps them all; these are a visit's own
    // sizes, with room for the busiest minute of play (a boost's 100 streaks, a shower's
    // 42 meteors).
    EXPECT_LE(p->layer, kMostStars + kMostLines + 20);
    EXPECT_LE(p->tree, 700u);
    EXPECT_LE(p->drawn, 450u);
    EXPECT_LE(p->timers, 40u);
    EXPECT_LE(p->tweens, 900u);
    EXPECT_LE(p->registered, 16u);  // the registry lets done timers go once it has doubled
  }
}

}  // namespace
}  // namespace tobbelkin::galaxy
