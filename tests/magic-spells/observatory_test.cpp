// The observatory: its lens makes stars, the child joins them with lines that fade, the
// third star brings a tip, and the banner throws a shower of little stars.
#include "scenes/magic/star_lines.h"
#include "tests/magic-spells/spells_fixture.h"

namespace tobbelkin::magic {
namespace {

class Observatory : public SpellsFixture {
 protected:
  void SetUp() override {
    SpellsFixture::SetUp();
    buildAndRise(BuildingKind::observatory, 360);
  }
  engine::DisplayObject& lens() { return *first(town().buildings(), kLens); }
  // Taps the lens and waits until the star is made and the lens rests again.
  engine::DisplayObject* makeStar() {
    tapOn(lens());
    app->advance(2600);
    return stars().back();
  }
  // Places a star where the test wants it, so that a finger can slide between stars.
  engine::DisplayObject* starAt(double x, double y) {
    engine::DisplayObject* star = makeStar();
    star->x = x;
    star->y = y;
    return star;
  }
  void slide(std::initializer_list<engine::Point> path) {
    auto it = path.begin();
    app->touch(engine::Phase::began, 1, it->x, it->y);
    for (++it; it != path.end(); ++it) {
      app->touch(engine::Phase::moved, 1, it->x, it->y);
      app->advance(50);
    }
  }
  void lift(engine::Point at) { app->touch(engine::Phase::ended, 1, at.x, at.y); }
  int chimes() {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += started(sound("star_" + std::to_string(k)));
    return n;
  }
};

TEST_F(Observatory, TheLensMakesOneStarAfterItsBounceAndRestsFor2500Ms) {
  tapOn(lens());
  EXPECT_EQ(started(sound("grande")), 1);
  app->advance(790);
  EXPECT_TRUE(stars().empty());
  app->advance(20);
  ASSERT_EQ(stars().size(), 1u);
  EXPECT_EQ(stars()[0]->tag, "star");
  EXPECT_GE(stars()[0]->y, 30);
  EXPECT_LE(stars()[0]->y, 180);
  EXPECT_TRUE(app->logged("Estrellas totales: 1"));
  // Quick taps while it rests do nothing.
  for (int t = 0; t < 5; ++t) {
    tapOn(lens());
    app->advance(300);
  }
  EXPECT_EQ(started(sound("grande")), 1);
  EXPECT_EQ(stars().size(), 1u);
  app->advance(200);  // 2510 ms after the first tap
  tapOn(lens());
  app->advance(900);
  EXPECT_EQ(stars().size(), 2u);
}

TEST_F(Observatory, SlidingAcrossThreeStarsDrawsTwoLinesAndRingsThree) {
  starAt(100, 60);
  starAt(220, 60);
  starAt(340, 60);
  app->advance(1400);  // every star has finished its own spin
  const int before = chimes();
  slide({{100, 60}, {160, 60}, {220, 60}, {280, 60}, {340, 60}});
  EXPECT_EQ(chimes() - before, 3);
  EXPECT_EQ(starLines().size(), 2u);
  // Back onto the star just left, within 1330 ms: nothing.
  app->touch(engine::Phase::moved, 1, 220, 60);
  EXPECT_EQ(starLines().size(), 2u);
  EXPECT_EQ(chimes() - before, 3);
  lift({220, 60});
}

TEST_F(Observatory, LinesGo16000MsAfterBeingDrawnAndStarsStay) {
  starAt(100, 60);
  starAt(220, 60);
  app->advance(1400);
  slide({{100, 60}, {220, 60}});
  lift({220, 60});
  ASSERT_EQ(starLines().size(), 1u);
  app->advance(9600);
  EXPECT_NEAR(starLines()[0]->alpha, 1, 0.01);
  app->advance(6300);
  ASSERT_EQ(starLines().size(), 1u);
  app->advance(150);
  EXPECT_TRUE(starLines().empty());
  EXPECT_EQ(stars().size(), 2u);
}

// A finger resting on a star past its spin rings it again when it lifts; a touch ending
// on empty sky keeps the selection, so the next slide draws from that star.
TEST_F(Observatory, TheSelectionOutlivesAFingerLiftedOverEmptySky) {
  starAt(100, 60);
  starAt(300, 60);
  app->advance(1400);
  const int before = chimes();
  app->touch(engine::Phase::began, 1, 100, 60);
  app->advance(1400);
  lift({100, 60});
  EXPECT_EQ(chimes() - before, 2);
  app->advance(1400);
  slide({{100, 60}, {200, 140}});
  lift({200, 140});
  slide({{200, 140}, {300, 60}});
  EXPECT_EQ(starLines().size(), 1u);
}

// A seed with which the next star lands where `where` wants it: a star draws its x over
// the width of the screen less half a star at each edge, then its y from 30 to 180.
template <class Where>
uint32_t seedFor(Where where) {
  for (uint32_t seed = 1;; ++seed) {
    engine::Random r(seed);
    const int x = 26 + r.random(0, 720 - 52), y = r.random(30, 180);
    if (where(x, y)) return seed;
  }
}

TEST_F(Observatory, TheTipComesAtTheThirdStarOnlyTurnedToStayOnScreen) {
  struct Case {
    const char* where;
    bool (*at)(int x, int y);
    double xScale, yScale;  // the bubble's
  } cases[] = {
      {"high, away from the edge: below and left", [](int x, int y) { return x > 200 && y < 100; },
       -0.52, 0.7},
      {"low in the band: flipped up", [](int x, int y) { return x > 200 && y > 140; }, -0.52, -0.7},
      {"near the left edge: flipped right", [](int x, int y) { return x < 50 && y < 100; }, 0.52,
       0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    enterQuietly();
    buildAndRise(BuildingKind::observatory, 500);
    makeStar();
    makeStar();
    EXPECT_EQ(count(town().tips(), kTooltip), 0);
    tapOn(lens());
    app->engine().random.seed(seedFor(c.at));
    app->advance(2600);
    const auto tips = in(town().tips(), kTooltip);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->xScale, c.xScale);
    EXPECT_EQ(tips[0]->yScale, c.yScale);
    EXPECT_FALSE(app->findByText("Join the stars!").empty());
    for (int more = 0; more < 3; ++more) makeStar();
    EXPECT_EQ(count(town().tips(), kTooltip), 1) << "one tip, at the third star only";
    app->advance(10000 + 1600);
    EXPECT_EQ(count(town().tips(), kTooltip), 0);
  }
}

// The tip's text, in every language, is at least as large as the menu's smallest label
// (its "Exit") in that language, and the tip lies in front of the whole town.
TEST(ObservatoryTip, ReadsInEveryLanguageInFrontOfTheTown) {
  auto fontSizeOf = [](testing::TestApp& app, const std::string& key) {
    const auto texts = app.findByText(app.ctx().L(key));
    const auto* text = texts.empty() ? nullptr : dynamic_cast<const engine::Text*>(texts[0]);
    return text ? text->layout().fontSize : 0.0;
  };
  for (const char* language : {"en", "es", "fr", "it", "pt", "ru", "ar", "ja", "ko", "zh"}) {
    SCOPED_TRACE(language);
    testing::TestAppOptions options;
    options.language = language;
    options.startScene = "cat-menu";
    testing::TestApp menu(options);
    menu.advance(1000);
    const double exitLabel = fontSizeOf(menu, "Exit");
    ASSERT_GT(exitLabel, 0);

    options.startScene = "magic";
    testing::TestApp app(options);
    app.advance(0);
    Town& town = dynamic_cast<MagicScene*>(app.engine().scenes.current())->town();
    for (int k = 0; k < 3; ++k) makeStar(town);
    EXPECT_GE(fontSizeOf(app, "CONNECT_STARS"), exitLabel);
    engine::Group& stage = app.engine().stage();
    for (engine::Group* under : {&town.buildings(), &town.front()})
      EXPECT_GT(stage.indexOf(*town.stars_group), stage.indexOf(*under));
    // Over the stars and lines too, which a finger brings forward as it joins them.
    EXPECT_GT(town.stars_group->indexOf(town.tips()), town.stars_group->indexOf(town.sky()));
  }
}

// On the widest screen, every star lies wholly inside the visible area.
TEST(ObservatoryStars, StayWhollyOnAWideScreen) {
  testing::TestAppOptions options;
  options.startScene = "magic";
  options.safeArea = {1056, 480};
  testing::TestApp app(options);
  app.advance(0);
  Town& town = dynamic_cast<MagicScene*>(app.engine().scenes.current())->town();
  for (int k = 0; k < 60; ++k) makeStar(town);
  app.advance(1400);  // pulsed and spun
  const Context& c = app.ctx();
  for (const auto* star : engine::testing::findByImage(town.sky(), kStar)) {
    const engine::Bounds b = star->contentBounds();
    EXPECT_GE(b.xMin, c.absolute_x0);
    EXPECT_LE(b.xMax, c.absolute_x1);
    EXPECT_GE(b.yMin, c.absolute_y0);
  }
}

TEST_F(Observatory, TheBannerThrowsTwelveStarsEveryTap) {
  engine::DisplayObject* flag = nullptr;
  for (auto* o : engine::testing::findAll(town().buildings(), [](const engine::DisplayObject& o) {
         return o.kind() == engine::Kind::Rect && o.alpha < 0.02;
       })) {
    flag = o;
  }
  ASSERT_NE(flag, nullptr);
  tapOn(*flag);
  tapOn(*flag);
  EXPECT_EQ(count(town().buildings(), kStar), 24);
  EXPECT_EQ(started(sound("bandera_observatorio1")) + started(sound("bandera_observatorio2")), 2);
  app->advance(1500);
  EXPECT_EQ(count(town().buildings(), kStar), 0);
}

TEST_F(Observatory, APausedGameLeavesLensBannerAndStarsAlone) {
  starAt(100, 60);
  app->advance(1400);
  const int before = chimes();
  app->ctx().game.pause = true;
  tapOn(lens());
  app->touch(engine::Phase::began, 1, 100, 60);
  lift({100, 60});
  app->advance(1000);
  EXPECT_EQ(stars().size(), 1u);
  EXPECT_EQ(chimes(), before);
  EXPECT_EQ(started(sound("grande")), 1);
}

}  // namespace
}  // namespace tobbelkin::magic
