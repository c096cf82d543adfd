#include "tests/reliability/monkey.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/testing/test_app.h"
#include "engine/core/random.h"
#include "engine/testing/find.h"
#include "scenes/piano/keyboard_layout.h"

namespace tobbelkin::reliability {
namespace {

using engine::Phase;
using testing::TestApp;
using testing::TestAppOptions;

// A scene may hold a few thousand objects (a town, a sky of stars); growth past these
// means something is left behind at every touch.
constexpr size_t kMaxObjects = 6000;
constexpr size_t kMaxTimers = 1500;
constexpr int64_t kCheckEveryMs = 10000;
// Wandered off (through the exit dialog, the menu), the monkey is brought back to its
// scene after this long, so each scene gets most of its time.
constexpr int64_t kAwayMs = 15000;
constexpr int kFingers = 6;

class Monkey {
 public:
  Monkey(TestApp& app, std::string home, engine::Random& random, MonkeyReport& report)
      : app_(app), home_(std::move(home)), random_(random), report_(report) {}

  // Plays until the app's clock has moved on by `ms`; returns a failure, or "".
  std::string play(int64_t ms) {
    const int64_t end = app_.engine().clock.now() + ms, start = app_.engine().clock.now();
    int64_t nextCheck = start + kCheckEveryMs;
    int64_t awaySince = -1;
    while (app_.engine().clock.now() < end) {
      const int64_t before = app_.engine().clock.now();
      const bool home = app_.scene() == home_;
      act();
      ++report_.actions;
      const int64_t now = app_.engine().clock.now();
      if (home) report_.homeMs += now - before;
      if (home || awaySince < 0) awaySince = home ? -1 : now;
      if (awaySince >= 0 && now - awaySince > kAwayMs) {
        app_.engine().scenes.gotoScene(home_);
        awaySince = -1;
      }
      if (now >= nextCheck) {
        nextCheck += kCheckEveryMs;
        if (auto failure = checkBounds(); !failure.empty()) return failure;
      }
    }
    report_.simulatedMs += app_.engine().clock.now() - start;
    return checkBounds();
  }

 private:
  int pick(int a, int b) { return random_.random(a, b); }
  double x() { return pick(static_cast<int>(app_.ctx().absolute_x0) - 30,
                           static_cast<int>(app_.ctx().absolute_x1) + 30); }
  double y() { return pick(-30, 510); }
  // A point anywhere, y drawn before x: one draw a statement, as a call's arguments are
  // taken in the compiler's order and one seed must make one run on every processor.
  engine::Point somewhere() {
    const double py = y();
    return {x(), py};
  }

  void act() {
    const int roll = pick(1, 100);
    if (roll <= 30) {
      const engine::Point p = somewhere();
      app_.tap(p.x, p.y);
    } else if (roll <= 50) {
      // Any phase of any finger, in any order: moved without began, ended twice.
      static constexpr Phase kPhases[] = {Phase::began, Phase::moved, Phase::ended,
                                          Phase::cancelled};
      const engine::Point p = somewhere();
      const int finger = pick(0, kFingers - 1);
      app_.touch(kPhases[pick(0, 3)], finger, p.x, p.y);
    } else if (roll <= 62) {
      severalFingers();
    } else if (roll <= 72) {
      slide();
    } else if (roll <= 75) {
      app_.key("back", true);
      app_.key("back", false);
    } else if (roll <= 77) {
      app_.engine().input.suspend();
      app_.advance(pick(0, 3000));
      app_.engine().input.resume();
    } else if (roll <= 78) {
      const char* keys[] = {"m", "k", "space", "escape"};
      const char* key = keys[pick(0, 3)];
      app_.key(key, true);
      app_.key(key, false);
    } else {
      app_.advance(pick(30, 1500));
      return;
    }
    app_.advance(pick(0, 200));
  }

  // Two to four fingers down, moved, lifted or cancelled in a random order.
  void severalFingers() {
    std::vector<int> fingers;
    for (int n = pick(2, 4); n > 0; --n) {
      const int id = pick(0, kFingers - 1);
      fingers.push_back(id);
      const engine::Point p = somewhere();
      app_.touch(Phase::began, id, p.x, p.y);
      app_.advance(pick(0, 40));
    }
    for (int moves = pick(0, 6); moves > 0; --moves) {
      const engine::Point p = somewhere();
      app_.touch(Phase::moved, fingers[pick(0, static_cast<int>(fingers.size()) - 1)], p.x, p.y);
    }
    while (!fingers.empty()) {
      const size_t i = pick(0, static_cast<int>(fingers.size()) - 1);
      const engine::Point p = somewhere();
      app_.touch(pick(0, 4) == 0 ? Phase::cancelled : Phase::ended, fingers[i], p.x, p.y);
      fingers.erase(fingers.begin() + static_cast<long>(i));
      app_.advance(pick(0, 60));
    }
  }

  // One finger sliding across the screen, a frame at a time.
  void slide() {
    const int id = pick(0, kFingers - 1);
    double px = x(), py = y();
    const double dx = pick(-40, 40), dy = pick(-25, 25);
    app_.touch(Phase::began, id, px, py);
    for (int steps = pick(3, 20); steps > 0; --steps) {
      app_.advance(33);
      px += dx, py += dy;
      app_.touch(Phase::moved, id, px, py);
    }
    app_.touch(pick(0, 5) == 0 ? Phase::cancelled : Phase::ended, id, px, py);
  }

  std::string checkBounds() {
    const size_t objects =
        engine::testing::findAll(app_.engine().stage(), [](const engine::DisplayObject&) {
          return true;
        }).size();
    const size_t timers = app_.engine().timers.activeCount();
    const size_t registered = app_.ctx().table_timers.size();
    report_.peakObjects = std::max(report_.peakObjects, objects);
    report_.peakTimers = std::max(report_.peakTimers, timers);
    report_.peakRegistered = std::max(report_.peakRegistered, registered);
    if (objects > kMaxObjects)
      return "the display tree grew to " + std::to_string(objects) + " objects in " + app_.scene();
    if (timers > kMaxTimers)
      return std::to_string(timers) + " timers were running in " + app_.scene();
    if (registered > kMaxTimers)
      return std::to_string(registered) + " timers were registered for the clean-up in " +
             app_.scene();
    return "";
  }

  TestApp& app_;
  const std::string home_;
  engine::Random& random_;
  MonkeyReport& report_;
};

// After the monkey, the app still answers: on the piano in free play (entered by name, the
// one step a child would take by taps), a tap on a key starts a sound.
std::string answersATap(TestApp& app) {
  app.advance(2000);
  if (app.scene() == "piano") {  // perhaps in guided learning, which hears only its key
    app.engine().scenes.gotoScene("cat-menu");
    app.advance(1000);
  }
  app.ctx().game.modo = "pentagrama";
  app.engine().scenes.gotoScene("piano");
  app.advance(1000);
  if (app.scene() != "piano") return "the piano could not be entered from " + app.scene();
  const auto& c = app.ctx();
  const auto keys = piano::keyboardLayout({c.absolute_x0, c.absolute_x1, c.absolute_y0, c.absolute_y1});
  const size_t before = app.soundsStarted().size();
  app.tap(keys.front().x, keys.front().bottom() - 20);
  if (app.soundsStarted().size() == before) return "a tap on the piano's first key was not heard";
  return "";
}

}  // namespace

std::vector<std::string> registeredScenes() {
  TestApp app;
  return app.engine().scenes.names();
}

MonkeyReport runMonkey(const MonkeyPlan& plan) {
  MonkeyReport report;
  engine::Random random(plan.seed);
  std::map<std::string, std::string> documents;
  for (int64_t left = plan.simulatedMs; left > 0 && report.failure.empty(); left -= plan.launchMs) {
    TestAppOptions options;
    options.documents = documents;
    options.startScene = plan.scene;
    options.modo = random.random(0, 1) ? "guiado" : "pentagrama";
    options.boot = false;
    TestApp app(options);
    app.engine().random.seed(plan.seed + static_cast<uint32_t>(report.launches));
    app.bootApp();
    ++report.launches;
    Monkey monkey(app, plan.scene, random, report);
    report.failure = monkey.play(std::min(left, plan.launchMs));
    if (report.failure.empty()) report.failure = answersATap(app);
    const nlohmann::json saved = app.savedRecord();
    if (report.failure.empty() && !(saved.is_object() && saved["starts"] == report.launches))
      report.failure = "the save file did not count launch " + std::to_string(report.launches);
    report.linksOpened += static_cast<int>(app.platform.device.urlsOpened.size());
    report.soundsStarted += app.soundsStarted().size();
    for (const std::string& line : app.trace("scene"))
      report.scenesVisited.insert(line.substr(line.rfind(' ') + 1));
    documents = app.documents();
  }
  return report;
}

}  // namespace tobbelkin::reliability
