// Every prop of the room lies whole inside the visible area on every screen shape from
// 4:3 to 2.2:1, and so does the chair wherever a finger pushes it along its band. (The
// room's furniture and curtains go on past the edges of a narrow screen on purpose, like
// the walls; the mouse waits beyond the right edge and the ball may roll out of sight.)
#include <sstream>

#include "tests/purrbox/purrbox_fixture.h"

namespace tobbelkin::purrbox {
namespace {

struct Shape {
  const char* name;
  engine::Size safeArea;
};
constexpr Shape kShapes[] = {
    {"4:3", {720, 540}}, {"3:2", {720, 480}}, {"16:9", {853, 480}}, {"2.2:1", {1056, 480}}};

class Placement : public RoomFixture {
 protected:
  void SetUp() override {}

  // The named boxes (content units) that reach past the visible area.
  std::string outside(const std::vector<std::pair<std::string, engine::Bounds>>& boxes) {
    const Context& c = app->ctx();
    std::ostringstream out;
    for (const auto& [name, b] : boxes)
      if (b.xMin < c.absolute_x0 || b.xMax > c.absolute_x1 || b.yMin < c.absolute_y0 ||
          b.yMax > c.absolute_y1)
        out << "\n  " << name << ": " << b.xMin << ".." << b.xMax << " x " << b.yMin << ".."
            << b.yMax;
    return out.str();
  }
  engine::Bounds shown(const engine::Sprite& sprite) {
    const engine::Bounds d = drawnPart(sprite);
    engine::Bounds b = engine::Bounds::empty();
    b.add(sprite.localToContent({d.xMin, d.yMin}));
    b.add(sprite.localToContent({d.xMax, d.yMax}));
    return b;
  }
};

TEST_F(Placement, EveryPropAndTheChairAlongItsWholeBandLieInsideOnEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    testing::TestAppOptions options;
    options.safeArea = shape.safeArea;
    enter(options);
    std::vector<std::pair<std::string, engine::Bounds>> boxes{
        {"vase", kVaseOutline.bounds()},        {"ball", kBallOutline.bounds()},
        {"phone", kPhoneOutline.bounds()},      {"glass", kGlassOutline.bounds()},
        {"box", kBoxOutline.bounds()},          {"flower", kFlowerOutline.bounds()},
        {"wool", kWoolOutline.bounds()},        {"chair", kChairOutline.bounds()},
        {"owl", shown(*scene().light().owl())}, {"trap", shown(*scene().mouseTrip().trap())},
    };
    // The hot spots lie over what they stand for; the clock's reaches up under the pelmet
    // with the clock's case, so its face and pendulum stand for it.
    for (const char* spot : {"switch", "lamp", "tv", "picture", "scratch", "pot", "pot2"})
      boxes.push_back({spot, byName(spot).contentBounds()});
    for (const char* part : {"assets/img/minutero.png", "assets/img/purrbox_manecilla.png"})
      boxes.push_back({part, byImage(part).contentBounds()});
    // The props the room pictures draw whole: the tall plant, the lamp, the television.
    for (const Thing& thing : roomThings())
      if (thing.answer == Answer::pot2 || thing.answer == Answer::lamp ||
          thing.answer == Answer::television)
        boxes.push_back({thing.name, thing.outline.bounds()});
    EXPECT_EQ(outside(boxes), "");
    // The melody bar's arrows leave the television free.
    engine::Bounds set = engine::Bounds::empty();
    for (const Thing& thing : roomThings())
      if (thing.answer == Answer::television) set = thing.outline.bounds();
    for (const char* arrow : {"ant", "sig"}) {
      const engine::Bounds a = byName(arrow).contentBounds();
      EXPECT_TRUE(a.xMin > set.xMax || a.xMax < set.xMin || a.yMin > set.yMax || a.yMax < set.yMin)
          << arrow << " covers the television";
    }

    // The chair pushed as far right as it goes: still whole.
    engine::Image& chair = *scene().props().chair();
    const double y = chair.y;
    app->touch(engine::Phase::began, 1, chair.x, y);
    for (double x = chair.x + 2; x < kChairBandRight + 20; x += 2)
      app->touch(engine::Phase::moved, 1, std::min(x, chair.x + 10), y);
    app->touch(engine::Phase::ended, 1, chair.x, y);
    engine::Bounds pushed = kChairOutline.bounds();
    pushed.xMin += chair.x - kChair.x;
    pushed.xMax += chair.x - kChair.x;
    EXPECT_GT(chair.x, kChair.x) << "the chair did not move";
    EXPECT_EQ(outside({{"chair at the band's right end", pushed}}), "");
  }
}

}  // namespace
}  // namespace tobbelkin::purrbox
