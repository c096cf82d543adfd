// Where the town stands: a quick child catches potions and plungers at the screen's edges
// and builds until the line has sunk to its lowest; every building and prop stays whole
// on the picture, on a 4:3 and a 2.2:1 screen, and none hides a wizard or a boiler.
#include <set>
#include <string>
#include <vector>

#include "scenes/magic/buildings.h"
#include "scenes/magic/props.h"
#include "scenes/magic/visitors.h"
#include "tests/magic/magic_fixture.h"

namespace tobbelkin::magic {
namespace {

constexpr const char* kSmoke = "assets/sprites/smoke_sprite.png";  // rises off the top
constexpr const char* kWizard = "assets/sprites/wizard_sprite.png";

struct Screen {
  const char* name;
  engine::Size safeArea;  // in content units
};
const Screen kScreens[] = {{"4:3", {720, 540}}, {"2.2:1", {1056, 480}}};

class Placement : public MagicFixture {
 protected:
  void SetUp() override {}
  void enterOn(const Screen& screen, double line) {
    testing::TestAppOptions options;
    options.startScene = "magic";
    options.safeArea = screen.safeArea;
    options.simulator = true;
    app = std::make_unique<testing::TestApp>(options);
    app->ctx().perRun<TownRun>().lineaEdificios = line;
    app->advance(0);
    for (engine::TimerId id : app->ctx().table_timers) app->engine().timers.cancel(id);
  }
  // Every picture of the town that lies outside the visible area, by name.
  std::vector<std::string> outside() {
    const Context& c = app->ctx();
    std::vector<std::string> out;
    for (const auto& child : town().buildings().children()) {
      const auto* image = dynamic_cast<const engine::Image*>(child.get());
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      const std::string picture = image ? image->path() : sprite ? sprite->sheet().image : "";
      if (picture.empty() || picture == kSmoke) continue;
      const engine::Bounds b = child->contentBounds();
      constexpr double kSlack = 0.5;
      if (b.xMin < c.absolute_x0 - kSlack || b.xMax > c.absolute_x1 + kSlack ||
          b.yMin < c.absolute_y0 - kSlack || b.yMax > c.absolute_y1 + kSlack) {
        out.push_back(picture + " at " + std::to_string(int(b.xMin)) + ".." +
                      std::to_string(int(b.xMax)) + ", " + std::to_string(int(b.yMin)) + ".." +
                      std::to_string(int(b.yMax)));
      }
    }
    return out;
  }
};

TEST_F(Placement, EveryBuildingAndPropStandsWhollyOnThePictureAtEveryLine) {
  const BuildingKind kinds[] = {BuildingKind::house, BuildingKind::stormTower,
                                BuildingKind::flameTower, BuildingKind::boiler,
                                BuildingKind::observatory};
  for (const Screen& screen : kScreens) {
    for (const double line : {TownRun::kFirstLine, 365.0, TownRun::kLastLine}) {
      for (const double side : {-1.0, 0.0, 1.0}) {
        enterOn(screen, line);
        // Caught as it came in: 20 units beyond the edge, or in the middle.
        const double x = side < 0   ? app->ctx().absolute_x0 - 20
                         : side > 0 ? app->ctx().absolute_x1 + 20
                                    : app->ctx().centerX();
        SCOPED_TRACE(std::string(screen.name) + " line " + std::to_string(int(line)) + " x " +
                     std::to_string(int(x)));
        for (const BuildingKind kind : kinds) {
          SCOPED_TRACE(int(kind));
          enterOn(screen, line);
          build(town(), kind, x);
          app->advance(6000);  // risen, with its smoke and flames
          EXPECT_EQ(outside(), std::vector<std::string>{});
        }
        for (void (*prop)(Town&, double) : {buildCauldron, buildBooks, buildMouseTrap}) {
          enterOn(screen, line);
          prop(town(), x);
          app->advance(1000);
          // Tapped: the mouse that waits beyond the edge comes to the trap's cheese.
          tapOn(*town().buildings().child(0));
          app->advance(2600);
          EXPECT_EQ(outside(), std::vector<std::string>{});
        }
      }
    }
  }
}

// A helicopter cat caught as it is about to fly out lands with its paws on the picture and
// paces to and fro without leaving it, even at the lowest line on the widest screen.
TEST_F(Placement, ACatCaughtAtTheEdgeLandsAndWalksOnThePicture) {
  std::set<int> directions;
  for (int tries = 0; tries < 40 && directions.size() < 2; ++tries) {
    enterOn(kScreens[1], TownRun::kLastLine);
    app->engine().random.seed(tries + 1);  // a new direction, sitting or walking
    for (const auto& child : std::vector(town().front().children()))
      if (child.get() != town().cloud.get()) child->removeSelf();
    spawnVisitor(town(), VisitorKind::helicopterCat);
    auto* cat = dynamic_cast<engine::Sprite*>(town().front().children().back().get());
    const Context& c = app->ctx();
    const int d = cat->x > c.absolute_x1 ? 1 : -1;
    // Caught as it is about to fly out on the far side: its walk goes on that way.
    while (d > 0 ? cat->contentBounds().xMin > c.absolute_x0 + 10
                 : cat->contentBounds().xMax < c.absolute_x1 - 10)
      app->advance(33);
    tapOn(*cat);
    app->advance(1340);
    if (cat->sequence() != "walk") continue;
    directions.insert(d);
    SCOPED_TRACE(d);
    for (int t = 0; t <= 9000; t += 500) {
      const engine::Bounds b = cat->contentBounds();
      EXPECT_GE(b.xMin, c.absolute_x0 - 1);
      EXPECT_LE(b.xMax, c.absolute_x1 + 1);
      EXPECT_LE(b.yMax - 4, c.absolute_y1) << "its paws";
      app->advance(500);
    }
  }
  EXPECT_EQ(directions.size(), 2u);
}

TEST_F(Placement, ABuildingNextToABoilerOrAWizardStandsBesideIt) {
  enterOn(kScreens[1], TownRun::kFirstLine);
  build(town(), BuildingKind::boiler, 360);
  build(town(), BuildingKind::flameTower, 700);
  app->advance(3000);
  engine::DisplayObject* boiler = newest(town().buildings(), kBoiler);
  engine::DisplayObject* wizard = newest(town().buildings(), kWizard);
  for (const double x : {360.0, 380.0, 700.0}) {
    SCOPED_TRACE(x);
    build(town(), BuildingKind::house, x);
    app->advance(3000);
    const engine::Bounds house = newest(town().buildings(), kHouse)->contentBounds();
    for (const engine::DisplayObject* spot : {boiler, wizard}) {
      const engine::Point c = centreOf(*spot);
      EXPECT_FALSE(house.xMin < c.x && c.x < house.xMax) << "the house hides it";
    }
  }
  tapOn(*boiler);
  EXPECT_EQ(started("assets/audio/magic/chimenea.mp3"), 1);
  tapOn(*wizard);
  EXPECT_TRUE(app->logged("tocando mago gatozilla 0"));
}

TEST_F(Placement, WithNoRoomBesideItABuildingStandsBehindTheWizard) {
  enterOn(kScreens[0], TownRun::kFirstLine);  // 720 wide: four flame towers fill it
  for (const double x : {80.0, 260.0, 440.0, 620.0}) build(town(), BuildingKind::flameTower, x);
  app->advance(3000);
  std::vector<engine::DisplayObject*> wizards = in(town().buildings(), kWizard);
  ASSERT_EQ(wizards.size(), 4u);
  build(town(), BuildingKind::house, 260);
  app->advance(3000);
  engine::DisplayObject* house = newest(town().buildings(), kHouse);
  for (engine::DisplayObject* w : wizards) {
    EXPECT_LT(town().buildings().indexOf(*house), town().buildings().indexOf(*w));
  }
  tapOn(*wizards[1]);
  EXPECT_TRUE(app->logged("tocando mago gatozilla 0"));
}

}  // namespace
}  // namespace tobbelkin::magic
